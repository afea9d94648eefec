#pragma once

class QProcess;

namespace cw {

// The system-specific part of starting the ping child; one file per system, chosen by CMake.
void apply_creation_flags(QProcess& process, unsigned long flags);

}  // namespace cw
