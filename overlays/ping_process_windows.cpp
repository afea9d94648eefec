// Windows: the creation flags go to CreateProcess, so no console window opens for ping.
#include "overlays/ping_process.h"

#include <QProcess>

#include "overlays/ping.h"

namespace cw {

bool ping_on_windows()
{
    return true;
}

void apply_creation_flags(QProcess& process, unsigned long flags)
{
    process.setCreateProcessArgumentsModifier(
        [flags](QProcess::CreateProcessArguments* arguments) { arguments->flags |= flags; });
}

}  // namespace cw
