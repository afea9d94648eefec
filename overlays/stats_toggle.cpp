// The Settings tab's switch for the FPS / ping box.
#include <QPushButton>

#include "app/app.h"
#include "overlays/overlay_labels.h"
#include "overlays/stats_overlay.h"

namespace cw {

void App::toggle_stats_overlay()
{
    const bool show = !stats_overlay->isVisible();
    if (show) {
        // The box takes the theme of the moment before it appears.
        update_stats_overlay_theme();
        stats_overlay->show();
        stats_overlay->raise();
    } else {
        stats_overlay->hide();
    }
    if (stats_overlay_button)
        stats_overlay_button->setText(stats_button_text(show));
    persist_settings();
}

}  // namespace cw
