// The main window's look: the RGB border's steps, the style sheet, and what the Settings
// tab's switches redo in the window.
#include <QTimer>

#include "app/app.h"
#include "app/search_tab.h"
#include "overlays/notes_tab.h"
#include "overlays/stats_overlay.h"
#include "settings/settings_tab.h"
#include "style/border_color.h"
#include "style/style_sheet.h"

namespace cw {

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
    stats_overlay->apply_appearance(appearance);
}

// Rebuilt in full on each call: it runs only on construction, restore, theme change and a
// switch of lightweight mode, never per border step.
void App::apply_styles()
{
    styled_backdrop = current_backdrop();
    setStyleSheet(build_style_sheet(appearance.current_theme(), appearance.bg_alpha, appearance.lightweight_mode,
                                    styled_backdrop));
    search_tab->apply_suggestion_theme();
    settings_tab->update_solid_background_ui();
    update();
}

void App::set_border_animation(bool running)
{
    if (!running)
        rgb_timer->stop();
    else if (!rgb_timer->isActive())
        rgb_timer->start(RGB_STEP_INTERVAL_MS);
}

void App::set_look_opacity(double opacity)
{
    setWindowOpacity(opacity);
}

void App::update_overlay_themes()
{
    notes_tab->update_note_themes();
    update_stats_overlay_theme();
}

// A solid fill (or lightweight mode) is opaque: only the brand image turns see-through.
int App::current_backdrop() const
{
    if (appearance.use_solid_background || appearance.lightweight_mode)
        return 0;
    return legibility_backdrop(appearance.brand_image_opacity);
}

void App::repaint_look()
{
    // The opacity slider and the solid switch change how much the widgets need behind them.
    if (current_backdrop() != styled_backdrop)
        apply_styles();
    update();
}

}  // namespace cw
