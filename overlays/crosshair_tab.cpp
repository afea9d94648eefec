// Placeholder until this concern is built: the operations do nothing yet.
#include "app/app.h"
#include "overlays/crosshair_overlay.h"

namespace cw {

void App::build_crosshair_tab() {}
void App::toggle_crosshair() {}
void App::change_crosshair_mode(int) {}
void App::change_crosshair_style(int) {}
void App::pick_crosshair_color() {}
void App::upload_custom_crosshair() {}
void App::clear_custom_crosshair() {}
void App::change_custom_crosshair_size(int) {}
void App::change_custom_crosshair_opacity(int) {}
void App::update_custom_crosshair_path_label() {}

}  // namespace cw
