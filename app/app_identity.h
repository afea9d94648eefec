#pragma once

class QGuiApplication;

namespace cw {

// Names the program to the desktop: its name and version, the desktop entry it belongs to
// (the application id, which Wayland compositors and docks match windows by) and the icon
// that every window carries (_NET_WM_ICON on X11). The icon is built into the program, so
// a run from the build tree has it too.
void set_application_identity(QGuiApplication& application);

}  // namespace cw
