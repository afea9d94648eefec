#pragma once

#include <QString>

namespace cw {

// Says why the program cannot start: on standard error, and in a message box when a
// display is there. Before the application object exists it makes one for the box.
void report_startup_error(const QString& text, int argc, char** argv);

}  // namespace cw
