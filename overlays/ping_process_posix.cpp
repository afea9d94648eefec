// Other systems: a child process has no creation flags.
#include "overlays/ping_process.h"

#include "overlays/ping.h"

namespace cw {

bool ping_on_windows()
{
    return false;
}

void apply_creation_flags(QProcess&, unsigned long) {}

}  // namespace cw
