// Placeholder until this concern is built: the operations do nothing yet.
#include "app/app.h"

namespace cw {

void App::apply_styles() {}

}  // namespace cw
