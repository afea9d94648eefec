#pragma once

#include "app/app.h"
#include "overlays/notes_tab.h"
#include "style/border_color.h"

namespace cw::bench {

// The three parts of one RGB border step, each as the step itself runs it, so the benchmark
// can time them apart.

// The new hue and the main window's repaint request.
inline void step_main_window(App& window)
{
    window.appearance.rgb_hue = (window.appearance.rgb_hue + RGB_HUE_STEP) % 360;
    window.update(window.border_ring_region());
}

inline void step_notes(App& window) { window.notes_tab->update_note_themes(); }

inline void step_stats_box(App& window) { window.update_stats_overlay_theme(); }

}  // namespace cw::bench
