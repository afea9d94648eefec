// Placeholder until this concern is built: the operations do nothing yet.
#include "app/app.h"
#include "overlays/stats_overlay.h"

namespace cw {

void App::toggle_stats_overlay() {}

}  // namespace cw
