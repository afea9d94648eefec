#pragma once

#include <QString>

namespace cw {

// Labels of the buttons that show and hide the overlays, written once for the tab that
// owns the button, its operation and the restore of the settings.
inline QString notes_button_text(bool on)
{
    return on ? QStringLiteral("Notes: ON") : QStringLiteral("Notes: OFF");
}

inline QString stats_button_text(bool on)
{
    return on ? QStringLiteral("FPS / Ping Overlay: ON") : QStringLiteral("FPS / Ping Overlay: OFF");
}

}  // namespace cw
