#include "app/search_settings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>

#include "app/search_tab.h"
#include "settings/settings_values.h"

namespace cw {

void collect_search_settings(const SearchTab& tab, SettingsValues& values)
{
    values.filter_direct = tab.filter_direct->isChecked();
    values.filter_base = tab.filter_base->isChecked();
    values.filter_raid = tab.filter_raid->isChecked();
    values.filter_recycler = tab.filter_recycler->isChecked();
    values.filter_damage = tab.filter_damage->isChecked();
    values.cheapest_allow_hv = tab.cheapest_allow_hv->isChecked();
    values.eco_raid_enabled = tab.eco_raid_enabled->isChecked();
    values.amount_value = tab.amount_input->value();
    values.recent_searches.clear();
    for (const QString& entry : tab.recent_searches())
        values.recent_searches.push_back(entry.toStdString());
    values.search_text = tab.input->text().trimmed().toStdString();
}

void restore_search_options(SearchTab& tab, const SettingsValues& values)
{
    tab.filter_direct->setChecked(values.filter_direct);
    tab.filter_base->setChecked(values.filter_base);
    tab.filter_raid->setChecked(values.filter_raid);
    tab.filter_recycler->setChecked(values.filter_recycler);
    tab.filter_damage->setChecked(values.filter_damage);
    tab.cheapest_allow_hv->setChecked(values.cheapest_allow_hv);
    tab.eco_raid_enabled->setChecked(values.eco_raid_enabled);
}

void restore_search_amount(SearchTab& tab, const SettingsValues& values)
{
    tab.amount_input->setValue(std::max(AMOUNT_MIN, values.amount_value));
}

void restore_search_text(SearchTab& tab, const SettingsValues& values)
{
    if (values.search_text)
        tab.input->setText(QString::fromStdString(*values.search_text));
}

}  // namespace cw
