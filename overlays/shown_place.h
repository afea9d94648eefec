#pragma once

class QWidget;

namespace cw {

// Keeps a tool window's place right once it is shown. Under a window manager that frames
// its windows (openbox), Qt's X11 platform now and then takes the tool window's place
// inside its new frame, (0, 0), for its place on the screen, though the window sits where
// it was put: a drag then jumps and the place saved is wrong. Shortly after each show the
// window asks for the place it was shown at again, which puts Qt right; where Qt was right
// already, that changes nothing.
void keep_place_when_shown(QWidget& window);

}  // namespace cw
