// Placeholder until this concern is built: the operations do nothing yet.
#include "app/app.h"

namespace cw {

void App::build_settings_tab() {}
void App::show_help() {}

}  // namespace cw
