// Placeholder until this concern is built: the operations do nothing yet.
#include "app/app.h"

namespace cw {

void App::build_timer_tab() {}
QString App::format_seconds(long long) { return {}; }
int App::get_selected_timer_seconds() const { return 0; }
void App::update_timer_display() {}
void App::set_timer_preset(int, int) {}
void App::on_timer_value_changed() {}
void App::start_timer() {}
void App::pause_timer() {}
void App::reset_timer() {}
void App::tick_timer() {}

}  // namespace cw
