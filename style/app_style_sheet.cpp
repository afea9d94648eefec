#include "app/app.h"
#include "style/style_sheet.h"

namespace cw {

// Rebuilt in full on each call: it runs only on construction, restore, theme change and a
// switch of lightweight mode, never per border step.
void App::apply_styles()
{
    setStyleSheet(build_style_sheet(appearance.current_theme(), appearance.bg_alpha, appearance.lightweight_mode));
    update_solid_background_ui();
    update();
}

}  // namespace cw
