// Placeholder until this concern is built: the operations do nothing yet.
#include "app/app.h"

namespace cw {

nlohmann::ordered_json App::collect_settings() const { return nlohmann::ordered_json::object(); }
void App::restore_settings() {}

}  // namespace cw
