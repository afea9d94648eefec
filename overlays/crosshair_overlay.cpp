// Placeholder until this concern is built: the operations do nothing yet.
#include "overlays/crosshair_overlay.h"

namespace cw {

CrosshairOverlay::CrosshairOverlay() { setWindowTitle(QStringLiteral("Crosshair Overlay")); setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool); setAttribute(Qt::WA_TranslucentBackground); setAttribute(Qt::WA_TransparentForMouseEvents); }
void CrosshairOverlay::show_crosshair() {}
void CrosshairOverlay::hide_crosshair() {}
void CrosshairOverlay::toggle_crosshair() {}
void CrosshairOverlay::set_crosshair_style(int) {}
void CrosshairOverlay::set_crosshair_color(const QColor&) {}
bool CrosshairOverlay::set_custom_crosshair(const QString&) { return false; }
void CrosshairOverlay::clear_custom_crosshair() {}
void CrosshairOverlay::set_crosshair_mode(const QString&) {}
void CrosshairOverlay::set_custom_crosshair_size(double) {}
void CrosshairOverlay::set_custom_crosshair_opacity(double) {}
void CrosshairOverlay::resize_to_screen() {}
void CrosshairOverlay::_apply_clickthrough() {}
void CrosshairOverlay::_refresh_visible_state() {}
void CrosshairOverlay::paintEvent(QPaintEvent*) {}

}  // namespace cw
