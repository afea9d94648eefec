#pragma once

#include <cstdint>

namespace cw {

// True where add_clickthrough_styles changes the window (Windows); elsewhere the window is
// made click-through by the toolkit's input-transparency flag instead.
bool clickthrough_styles_available();

// Adds the layered, transparent and tool-window extended styles to a native window, so
// the window system sends every click to whatever lies below it. The results of the
// system calls are not examined: a failure leaves the window as it was.
void add_clickthrough_styles(std::uintptr_t native_window);

}  // namespace cw
