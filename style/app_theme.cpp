// The main window's theme, RGB border and lightweight mode.
#include <QPushButton>
#include <QTimer>

#include "app/app.h"
#include "overlays/stats_overlay.h"
#include "overlays/notes_tab.h"
#include "style/border_color.h"

namespace cw {
namespace {

constexpr double lightweight_window_opacity = 0.985;

// The switches live on the Settings tab, which may not be built (tests of other tabs).
void set_label(QPushButton* button, const QString& text)
{
    if (button)
        button->setText(text);
}

void start_rgb_timer(QTimer& timer)
{
    if (!timer.isActive())
        timer.start(RGB_STEP_INTERVAL_MS);
}

}  // namespace

void App::change_theme(const QString& name)
{
    if (!find_theme(name.toStdString()))
        return;
    appearance.theme_name = name;
    // Notes, the stats box and the result cards take the theme at their next re-theming.
    apply_styles();
    persist_settings();
}

void App::toggle_rgb_mode()
{
    appearance.rgb_enabled = !appearance.rgb_enabled;
    set_label(rgb_button, rgb_border_label(appearance.rgb_enabled));
    if (appearance.border_animates())
        start_rgb_timer(*rgb_timer);
    else
        rgb_timer->stop();
    update();
    persist_settings();
}

void App::toggle_lightweight_mode()
{
    appearance.lightweight_mode = !appearance.lightweight_mode;
    if (appearance.lightweight_mode) {
        // Lightweight mode switches the animation off for good; leaving it does not restore it.
        appearance.rgb_enabled = false;
        rgb_timer->stop();
        setWindowOpacity(lightweight_window_opacity);
    } else {
        // Runs even with the border switched off: its steps then do nothing.
        start_rgb_timer(*rgb_timer);
        setWindowOpacity(1.0);
    }
    set_label(lightweight_toggle, lightweight_mode_label(appearance.lightweight_mode));
    set_label(rgb_button, rgb_border_label(appearance.rgb_enabled));
    apply_styles();
    notes_tab->update_note_themes();
    update_stats_overlay_theme();
    update();
    persist_settings();
}

void App::advance_rgb_border()
{
    if (!appearance.border_animates())
        return;
    appearance.rgb_hue = (appearance.rgb_hue + RGB_HUE_STEP) % 360;
    // Only the border changes colour: repainting the ring spares the background and every widget.
    update(border_ring_region());
    notes_tab->update_note_themes();
    update_stats_overlay_theme();
}

void App::update_stats_overlay_theme()
{
    if (stats_overlay)
        stats_overlay->apply_theme(appearance.current_theme(), appearance.rgb_enabled, appearance.rgb_hue,
                                   appearance.lightweight_mode);
}

}  // namespace cw
