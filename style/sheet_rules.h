#pragma once

#include <QString>
#include <QStringList>

#include "style/theme_table.h"

// Pieces every style sheet of the main window is written with.
namespace cw::sheet {

inline QString hex(const std::string& colour)
{
    return QString::fromStdString(colour);
}

// The theme's background colour with alpha 0..255. Qt reads a whole-number alpha as 0..255.
inline QString bg(const Theme& theme, int alpha)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(theme.bg[0]).arg(theme.bg[1]).arg(theme.bg[2]).arg(alpha);
}

// White at an opacity fraction, written as a fraction ("0.10"), which Qt reads as 0..1.
inline QString white(const char* fraction)
{
    return QStringLiteral("rgba(255, 255, 255, %1)").arg(QLatin1String(fraction));
}

inline QString rule(const QString& selector, const QStringList& properties)
{
    return selector + QStringLiteral(" { ") + properties.join(QStringLiteral("; ")) + QStringLiteral("; }\n");
}

inline QString colour(const QString& c) { return QStringLiteral("color: ") + c; }
inline QString background(const QString& c) { return QStringLiteral("background: ") + c; }
inline QString border(const QString& c) { return QStringLiteral("border: 1px solid ") + c; }

}  // namespace cw::sheet
