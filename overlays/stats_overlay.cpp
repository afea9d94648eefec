// Placeholder until this concern is built: the operations do nothing yet.
#include "overlays/stats_overlay.h"

namespace cw {

StatsOverlay::StatsOverlay() : theme(theme_or_default(DEFAULT_THEME_NAME)) { setWindowTitle(QStringLiteral("Stats Overlay")); setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool); resize(150, 58); move(140, 140); }
StatsOverlay::~StatsOverlay() = default;
void StatsOverlay::refresh_stats() {}
void StatsOverlay::apply_theme(const Theme&, bool, int, bool) {}
nlohmann::ordered_json StatsOverlay::get_data() const { return nlohmann::ordered_json::object(); }
void StatsOverlay::set_data(const nlohmann::ordered_json&) {}
void StatsOverlay::_set_ping_text(const QString&) {}
void StatsOverlay::paintEvent(QPaintEvent*) {}
void StatsOverlay::mousePressEvent(QMouseEvent*) {}
void StatsOverlay::mouseMoveEvent(QMouseEvent*) {}
void StatsOverlay::mouseReleaseEvent(QMouseEvent*) {}

}  // namespace cw
