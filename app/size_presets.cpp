#include "app/size_presets.h"

namespace cw {

const SizePreset* find_size_preset(const QString& name)
{
    for (const SizePreset& preset : SIZE_PRESETS)
        if (name == QLatin1String(preset.name))
            return &preset;
    return nullptr;
}

QSize smallest_size_preset()
{
    QSize smallest = QSize(SIZE_PRESETS[0].width, SIZE_PRESETS[0].height);
    for (const SizePreset& preset : SIZE_PRESETS)
        smallest = smallest.boundedTo(QSize(preset.width, preset.height));
    return smallest;
}

}  // namespace cw
