#include "style/text_halo_style.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>

namespace cw {
namespace {

// The halo: the text drawn again under itself, shifted one pixel every way (dense) and two
// pixels along the axes (faint), which spreads a soft edge about 2 px wide around each glyph.
struct Shift {
    int dx;
    int dy;
    int alpha;
};
constexpr Shift halo_shifts[] = {
    {-1, -1, 150}, {0, -1, 150}, {1, -1, 150}, {-1, 0, 150}, {1, 0, 150}, {-1, 1, 150},
    {0, 1, 150},   {1, 1, 150},  {-2, 0, 60},  {2, 0, 60},   {0, -2, 60}, {0, 2, 60},
};

}  // namespace

void TextHaloStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                                 bool enabled, const QString& text, QPalette::ColorRole text_role) const
{
    if (text_role == QPalette::WindowText && !text.isEmpty()) {
        const bool light_text = palette.color(text_role).lightness() >= 128;
        QColor halo = light_text ? QColor(0, 0, 0) : QColor(255, 255, 255);
        painter->save();
        for (const Shift& shift : halo_shifts) {
            halo.setAlpha(shift.alpha);
            painter->setPen(halo);
            painter->drawText(rect.translated(shift.dx, shift.dy), flags, text);
        }
        painter->restore();
    }
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, text_role);
}

void install_text_halo_style()
{
    if (qobject_cast<TextHaloStyle*>(QApplication::style()))
        return;
    // A fresh copy of the style in use: the proxy owns its base, the application its style.
    QApplication::setStyle(new TextHaloStyle(QStyleFactory::create(QApplication::style()->name())));
}

}  // namespace cw
