// Placeholder until this concern is built: the operations do nothing yet.
#include "app/app.h"

namespace cw {

void App::build_search_tab() {}
SearchValues App::get_current_search_values(const std::optional<QString>&) const { return {}; }
void App::run(const QString&, bool) {}
void App::search_now() {}
void App::refresh_current_output() {}
void App::on_settings_changed() {}
void App::set_search_values(const QString&, int) {}
void App::add_to_recent(const QString&) {}
void App::refresh_recent_ui() {}
void App::load_selected_recent() {}
void App::on_completion_selected(const QString&) {}
void App::enable_all_filters() {}

}  // namespace cw
