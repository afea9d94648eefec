// Placeholder until this concern is built: the operations do nothing yet.
#include "app/app.h"

namespace cw {

const Theme& App::current_theme() const { return theme_or_default(theme_name.toStdString()); }
QColor App::current_border_color() const { return QColor(QString::fromStdString(current_theme().static_border)); }
void App::change_theme(const QString&) {}
void App::toggle_rgb_mode() {}
void App::toggle_lightweight_mode() {}
void App::advance_rgb_border() {}
void App::update_note_themes() {}
void App::update_stats_overlay_theme() {}

}  // namespace cw
