// Placeholder until this concern is built: the operations do nothing yet.
#include "app/app.h"

namespace cw {

void App::load_brand_pixmap_from_available_sources() {}
QPixmap App::load_header_icon_pixmap() const { return {}; }
void App::update_header_icon() {}
void App::toggle_pin_mode() {}
void App::change_size_preset(const QString&) {}
void App::apply_size_preset(const QString&, bool) {}
void App::change_opacity(int) {}
void App::toggle_solid_background() {}
void App::pick_solid_background_color() {}
void App::update_solid_background_ui() {}
void App::toggle_always_on_top() {}
void App::paintEvent(QPaintEvent*) {}

}  // namespace cw
