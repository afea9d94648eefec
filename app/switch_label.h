#pragma once

#include <QString>

namespace cw {

// The text of a button that switches something on and off: "Pin: ON", "RGB Border: OFF".
inline QString switch_label(const QString& name, bool on)
{
    return name + (on ? QStringLiteral(": ON") : QStringLiteral(": OFF"));
}

}  // namespace cw
