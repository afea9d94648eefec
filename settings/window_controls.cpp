#include "settings/window_controls.h"

#include "settings/toggle_key.h"

namespace cw {
namespace {

constexpr int light_colour_threshold = 140;

}  // namespace

QString pin_button_text(bool locked)
{
    return locked ? QStringLiteral("Pin: ON") : QStringLiteral("Pin: OFF");
}

QString hide_button_text(const ToggleKey& key)
{
    return QStringLiteral("Hide / Unhide (%1)").arg(QString::fromStdString(toggle_key_text(key)));
}

QString solid_background_button_text(bool solid)
{
    return solid ? QStringLiteral("Solid Background: ON") : QStringLiteral("Solid Background: OFF");
}

QString solid_color_button_style(const QColor& colour)
{
    const QString text_colour =
        colour.lightness() > light_colour_threshold ? QStringLiteral("#000000") : QStringLiteral("#ffffff");
    return QStringLiteral("padding: 10px 14px; border-radius: 12px; font-weight: 800;"
                          "background-color: rgb(%1, %2, %3);color: %4;")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(text_colour);
}

}  // namespace cw
