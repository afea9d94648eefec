#include "app/app.h"
#include "style/style_sheet.h"

namespace cw {

// Rebuilt in full on each call: it runs only on construction, restore, theme change and a
// switch of lightweight mode, never per border step.
void App::apply_styles()
{
    setStyleSheet(build_style_sheet(current_theme(), bg_alpha, lightweight_mode));
    update_solid_background_ui();
    update();
}

}  // namespace cw
