// The Windows click-through styles; Qt-free so that it needs nothing but <windows.h>.
#include "overlays/clickthrough.h"

#include <windows.h>

namespace cw {

bool clickthrough_styles_available()
{
    return true;
}

void add_clickthrough_styles(std::uintptr_t native_window)
{
    const HWND window = reinterpret_cast<HWND>(native_window);
    const LONG style = GetWindowLongW(window, GWL_EXSTYLE);
    SetWindowLongW(window, GWL_EXSTYLE, style | WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW);
}

}  // namespace cw
