#include "app/search_settings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>

#include "app/app.h"
#include "settings/settings_values.h"

namespace cw {

void collect_search_options(const App& app, nlohmann::ordered_json& document)
{
    document["filter_direct"] = app.filter_direct->isChecked();
    document["filter_base"] = app.filter_base->isChecked();
    document["filter_raid"] = app.filter_raid->isChecked();
    document["filter_recycler"] = app.filter_recycler->isChecked();
    document["filter_damage"] = app.filter_damage->isChecked();
    document["cheapest_allow_hv"] = app.cheapest_allow_hv->isChecked();
    document["eco_raid_enabled"] = app.eco_raid_enabled->isChecked();
}

void collect_search_amount(const App& app, nlohmann::ordered_json& document)
{
    document["amount_value"] = app.amount_input->value();
}

void collect_search_text(const App& app, nlohmann::ordered_json& document)
{
    document["search_text"] = app.input->text().trimmed().toStdString();
}

void restore_search_options(App& app, const SettingsValues& values)
{
    app.filter_direct->setChecked(values.filter_direct);
    app.filter_base->setChecked(values.filter_base);
    app.filter_raid->setChecked(values.filter_raid);
    app.filter_recycler->setChecked(values.filter_recycler);
    app.filter_damage->setChecked(values.filter_damage);
    app.cheapest_allow_hv->setChecked(values.cheapest_allow_hv);
    app.eco_raid_enabled->setChecked(values.eco_raid_enabled);
}

void restore_search_amount(App& app, const SettingsValues& values)
{
    app.amount_input->setValue(std::max(AMOUNT_MIN, values.amount_value));
}

void restore_search_text(App& app, const SettingsValues& values)
{
    if (values.search_text)
        app.input->setText(QString::fromStdString(*values.search_text));
}

}  // namespace cw
