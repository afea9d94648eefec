// The settings document: collecting the live state into it and restoring it, key by key in
// the order of the document's key table (SETTINGS_KEYS). The keys of the search tab and of
// the crosshair are read and written by their own concerns, at their places in that order.
#include "app/app.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <algorithm>

#include "app/search_settings.h"
#include "app/search_tab.h"
#include "app/window_controls.h"
#include "calc/resource_folder.h"
#include "style/brand_images.h"
#include "overlays/crosshair_settings.h"
#include "overlays/notes_tab.h"
#include "overlays/overlay_settings.h"
#include "settings/settings_tab.h"
#include "settings/settings_values.h"
#include "style/border_color.h"

namespace cw {
namespace {

using Json = nlohmann::ordered_json;

// The brand image is not a choice: the document always names the shipped one.
QString shipped_brand_image_path()
{
    return QString::fromStdString(resource_path(BRAND_IMAGE_FILE));
}

// Sets the flag while a restore runs and clears it on every way out.
class RestoringScope {
public:
    explicit RestoringScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~RestoringScope() { flag_ = false; }
    RestoringScope(const RestoringScope&) = delete;
    RestoringScope& operator=(const RestoringScope&) = delete;

private:
    bool& flag_;
};

void restore_window_position(App& app, const SettingsValues& values)
{
    if (values.main_window_pos)
        app.move((*values.main_window_pos)[0], (*values.main_window_pos)[1]);
}

void restore_theme(App& app, const SettingsValues& values)
{
    app.settings_tab->restore_theme(QString::fromStdString(values.theme_name));
}

void restore_size_preset(App& app, const SettingsValues& values)
{
    // A name that is no preset stays the stored name and resizes nothing.
    app.size_preset = QString::fromStdString(values.size_preset);
    app.settings_tab->select_size_preset(app.size_preset);
    app.apply_size_preset(app.size_preset, false);
}

void restore_background(App& app, const SettingsValues& values)
{
    const auto& [red, green, blue] = values.solid_background_color;
    app.settings_tab->restore_background(values.brand_image_opacity, values.use_solid_background,
                                         QColor(red, green, blue));
    app.brand_image_path = shipped_brand_image_path();
    app.load_brand_pixmap_from_available_sources();
}

void restore_border_and_lightweight_mode(App& app, const SettingsValues& values)
{
    app.settings_tab->restore_border(values.rgb_enabled, values.lightweight_mode);
}

void restore_pin_and_always_on_top(App& app, const SettingsValues& values)
{
    app.locked_position = values.locked_position;
    app.pin_button->setText(pin_button_text(app.locked_position));
    app.always_on_top = values.always_on_top;
    app.settings_tab->restore_always_on_top(app.always_on_top);
    app.update_window_flags();
}

void restore_recent_searches(App& app, const SettingsValues& values)
{
    // The list keeps its stored length; the limit of ten applies to the next search.
    QStringList entries;
    for (const std::string& entry : values.recent_searches)
        entries << QString::fromStdString(entry);
    app.search_tab->restore_recent_searches(entries);
}

}  // namespace

Json App::collect_settings() const
{
    SettingsValues values;
    values.main_window_pos = std::array<int, 2>{pos().x(), pos().y()};
    collect_search_settings(*search_tab, values);
    collect_crosshair_settings(crosshair_overlay, values);
    values.theme_name = appearance.theme_name.toStdString();
    values.size_preset = size_preset.toStdString();
    values.brand_image_opacity = appearance.brand_image_opacity;
    values.use_solid_background = appearance.use_solid_background;
    const QColor& solid = appearance.solid_background_color;
    values.solid_background_color = {solid.red(), solid.green(), solid.blue()};
    values.rgb_enabled = appearance.rgb_enabled;
    values.lightweight_mode = appearance.lightweight_mode;
    values.locked_position = locked_position;
    values.always_on_top = always_on_top;
    collect_notes_settings(*this, values);
    collect_timer_settings(*this, values);
    collect_stats_settings(*this, values);
    return settings_document(values);
}

void App::restore_settings()
{
    {
        // Saves asked for by the handlers that setting the widgets runs are skipped meanwhile.
        const RestoringScope restoring(is_restoring);
        // A value of the wrong type takes its key's default; an import has checked them already.
        const SettingsValues values = read_settings_values(settings, SettingsReadMode::lenient);
        notes_tab->clear_all_notes();
        notes_tab->update_notes_count();
        restore_window_position(*this, values);
        restore_search_options(*search_tab, values);
        restore_theme(*this, values);
        restore_size_preset(*this, values);
        restore_background(*this, values);
        restore_search_amount(*search_tab, values);
        restore_border_and_lightweight_mode(*this, values);
        restore_pin_and_always_on_top(*this, values);
        restore_crosshair_settings(*crosshair_tab, values);
        restore_recent_searches(*this, values);
        restore_stats_settings(*this, values);
        restore_notes_settings(*this, values);
        restore_timer_settings(*this, values);
        restore_search_text(*search_tab, values);
        notes_tab->update_notes_count();
        update_header_icon();
        apply_styles();
    }
    // Reached only when every step succeeded.
    persist_settings();
}

}  // namespace cw
