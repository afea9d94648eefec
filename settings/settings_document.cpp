// The settings document: collecting the live state into it and restoring it, key by key in
// the order of the document's key table. Each concern adds its keys to both in that order.
#include "app/app.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <algorithm>
#include <array>

#include "app/switch_label.h"
#include "calc/resource_folder.h"
#include "settings/settings_values.h"

namespace cw {
namespace {

using Json = nlohmann::ordered_json;
namespace values = settings_values;

constexpr int min_background_opacity = 20;
constexpr int max_background_opacity = 100;
constexpr double lightweight_window_opacity = 0.985;

// The brand image is not a choice: the document always names the shipped one.
QString shipped_brand_image_path()
{
    return QString::fromStdString(resource_path("background.png"));
}

QString read_text(const Json& document, const char* key, const QString& fallback)
{
    return QString::fromStdString(values::read_string(document, key, fallback.toStdString()));
}

// Selects the entry with exactly this text; the list keeps its entry when it has none.
void select_entry(QComboBox* list, const QString& text)
{
    if (!list)
        return;
    const int index = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        list->setCurrentIndex(index);
}

void set_text(QLabel* label, const QString& text)
{
    if (label)
        label->setText(text);
}

void set_text(QPushButton* button, const QString& text)
{
    if (button)
        button->setText(text);
}

// Sets the flags while a restore runs and clears them on every way out.
class RestoringScope {
public:
    explicit RestoringScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~RestoringScope() { flag_ = false; }
    RestoringScope(const RestoringScope&) = delete;
    RestoringScope& operator=(const RestoringScope&) = delete;

private:
    bool& flag_;
};

void restore_window_position(App& app, const Json& settings)
{
    const Json* position = values::member(settings, "main_window_pos");
    if (!position || !position->is_array() || position->size() != 2)
        return;
    if (const auto xy = values::read_whole_numbers<2>(*position))
        app.move((*xy)[0], (*xy)[1]);
}

void restore_theme(App& app, const Json& settings)
{
    app.theme_name = read_text(settings, "theme_name", QString::fromUtf8(DEFAULT_THEME_NAME));
    select_entry(app.theme_combo, app.theme_name);
}

void restore_size_preset(App& app, const Json& settings)
{
    app.size_preset = read_text(settings, "size_preset", QStringLiteral("Medium"));
    select_entry(app.size_combo, app.size_preset);
    app.apply_size_preset(app.size_preset, false);
}

QColor read_solid_background_color(const Json& settings)
{
    const Json* stored = values::member(settings, "solid_background_color");
    const auto rgb = stored ? values::read_whole_numbers<3>(*stored) : std::nullopt;
    if (!rgb)
        return QColor(0, 0, 0);
    const auto in_range = [](int channel) { return channel >= 0 && channel <= 255; };
    if (!std::all_of(rgb->begin(), rgb->end(), in_range))
        return QColor(0, 0, 0);
    return QColor((*rgb)[0], (*rgb)[1], (*rgb)[2]);
}

void restore_background(App& app, const Json& settings)
{
    app.bg_alpha = 0;
    app.brand_image_opacity = values::read_int(settings, "brand_image_opacity", 100);
    app.brand_image_path = shipped_brand_image_path();
    const Json* solid = values::member(settings, "use_solid_background");
    app.use_solid_background = solid && values::truth_value(*solid);
    app.solid_background_color = read_solid_background_color(settings);
    app.load_brand_pixmap_from_available_sources();
    if (app.bg_opacity_slider) {
        // The slider's handler takes over the limited value only when the slider moves.
        app.bg_opacity_slider->setValue(
            std::clamp(app.brand_image_opacity, min_background_opacity, max_background_opacity));
    }
    set_text(app.bg_opacity_value, QString::number(app.brand_image_opacity) + u'%');
    app.update_solid_background_ui();
}

void restore_border_and_lightweight_mode(App& app, const Json& settings)
{
    app.rgb_enabled = values::read_bool(settings, "rgb_enabled", true);
    app.lightweight_mode = values::read_bool(settings, "lightweight_mode", false);
    set_text(app.lightweight_toggle, switch_label(QStringLiteral("Lightweight Mode"), app.lightweight_mode));
    const bool border_runs = app.rgb_enabled && !app.lightweight_mode;
    set_text(app.rgb_button, switch_label(QStringLiteral("RGB Border"), border_runs));
    if (border_runs && !app.rgb_timer->isActive())
        app.rgb_timer->start();
    else if (!border_runs)
        app.rgb_timer->stop();
    app.setWindowOpacity(app.lightweight_mode ? lightweight_window_opacity : 1.0);
}

void restore_pin_and_always_on_top(App& app, const Json& settings)
{
    app.locked_position = values::read_bool(settings, "locked_position", false);
    set_text(app.pin_button, switch_label(QStringLiteral("Pin"), app.locked_position));
    app.always_on_top = values::read_bool(settings, "always_on_top", true);
    if (app.always_on_top_checkbox)
        app.always_on_top_checkbox->setChecked(app.always_on_top);
    app.update_window_flags();
}

}  // namespace

Json App::collect_settings() const
{
    Json document = Json::object();
    document["main_window_pos"] = {pos().x(), pos().y()};
    // 2-8: filters, "Include HV", "Eco Raid" (search tab)
    // 9-15: crosshair overlay
    document["theme_name"] = theme_name.toStdString();
    document["size_preset"] = size_preset.toStdString();
    document["bg_alpha"] = 0;
    document["brand_image_opacity"] = brand_image_opacity;
    document["brand_image_scale"] = 100;
    document["brand_image_path"] = shipped_brand_image_path().toStdString();
    document["use_solid_background"] = use_solid_background;
    document["solid_background_color"] = {solid_background_color.red(), solid_background_color.green(),
                                          solid_background_color.blue()};
    // 24: amount_value (search tab)
    document["rgb_enabled"] = rgb_enabled;
    document["lightweight_mode"] = lightweight_mode;
    document["locked_position"] = locked_position;
    document["always_on_top"] = always_on_top;
    // 29: recent_searches (search tab)
    // 30-31: notes_visible, notes (sticky notes)
    // 32-34: countdown timer
    // 35: search_text (search tab)
    // 36: stats_overlay (stats box)
    return document;
}

void App::restore_settings()
{
    {
        // Saves asked for by the handlers that setting the widgets runs are skipped meanwhile.
        const RestoringScope restoring(is_restoring);
        clear_all_notes();
        update_notes_count();
        restore_window_position(*this, settings);
        // 3: filters, "Include HV", "Eco Raid" (search tab)
        restore_theme(*this, settings);
        restore_size_preset(*this, settings);
        restore_background(*this, settings);
        // 12: amount (search tab)
        restore_border_and_lightweight_mode(*this, settings);
        restore_pin_and_always_on_top(*this, settings);
        // 16-22: crosshair overlay and tab
        // 23: recent searches (search tab)
        // 24: stats box
        // 25: notes
        // 26: countdown timer
        // 27: search text (search tab)
        update_notes_count();
        update_header_icon();
        apply_styles();
    }
    // Reached only when every step succeeded.
    persist_settings();
}

void App::export_settings() {}
void App::import_settings() {}

}  // namespace cw
