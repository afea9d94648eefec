#include "settings/size_presets.h"

#include <algorithm>

namespace cw {

const SizePreset* find_size_preset(std::string_view name)
{
    for (const SizePreset& preset : SIZE_PRESETS)
        if (name == preset.name)
            return &preset;
    return nullptr;
}

SizePreset smallest_size_preset()
{
    SizePreset smallest = {"", SIZE_PRESETS[0].width, SIZE_PRESETS[0].height};
    for (const SizePreset& preset : SIZE_PRESETS) {
        smallest.width = std::min(smallest.width, preset.width);
        smallest.height = std::min(smallest.height, preset.height);
    }
    return smallest;
}

}  // namespace cw
