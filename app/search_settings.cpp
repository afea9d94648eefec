// The Search tab's part of the settings document.
#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>

#include "app/search_tab.h"
#include "settings/settings_values.h"

namespace cw {

void SearchTab::collect_search_settings(SettingsValues& values) const
{
    values.filter_direct = filter_direct->isChecked();
    values.filter_base = filter_base->isChecked();
    values.filter_raid = filter_raid->isChecked();
    values.filter_recycler = filter_recycler->isChecked();
    values.filter_damage = filter_damage->isChecked();
    values.cheapest_allow_hv = cheapest_allow_hv->isChecked();
    values.eco_raid_enabled = eco_raid_enabled->isChecked();
    values.amount_value = amount_input->value();
    values.recent_searches.clear();
    for (const QString& entry : recent_searches_)
        values.recent_searches.push_back(entry.toStdString());
    values.search_text = input->text().trimmed().toStdString();
}

// Each box that changes runs its own handler (the live query); the saves those ask for are
// skipped because the restore is under way.
void SearchTab::restore_search_options(const SettingsValues& values)
{
    filter_direct->setChecked(values.filter_direct);
    filter_base->setChecked(values.filter_base);
    filter_raid->setChecked(values.filter_raid);
    filter_recycler->setChecked(values.filter_recycler);
    filter_damage->setChecked(values.filter_damage);
    cheapest_allow_hv->setChecked(values.cheapest_allow_hv);
    eco_raid_enabled->setChecked(values.eco_raid_enabled);
}

void SearchTab::restore_search_amount(const SettingsValues& values)
{
    amount_input->setValue(std::max(AMOUNT_MIN, values.amount_value));
}

void SearchTab::restore_recent_searches(const SettingsValues& values)
{
    // The list keeps its stored length; the limit of ten applies to the next search.
    recent_searches_.clear();
    for (const std::string& entry : values.recent_searches)
        recent_searches_ << QString::fromStdString(entry);
    refresh_recent_ui();
}

void SearchTab::restore_search_text(const SettingsValues& values)
{
    if (values.search_text)
        input->setText(QString::fromStdString(*values.search_text));
}

}  // namespace cw
