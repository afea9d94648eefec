// Systems without the Windows extended styles: nothing to add here.
#include "overlays/clickthrough.h"

namespace cw {

bool clickthrough_styles_available()
{
    return false;
}

void add_clickthrough_styles(std::uintptr_t)
{
}

}  // namespace cw
