#pragma once

#include <QProxyStyle>

namespace cw {

// The application's style: the platform's own, with a thin dark halo behind the text of labels,
// check boxes and tabs (every text drawn in the window-text colour). Those texts lie on the
// window's see-through background with no backdrop of their own, so over a bright desktop or
// game at low background opacity the halo is all that keeps them readable. Light text gets a
// dark halo, dark text a light one.
class TextHaloStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole text_role) const override;
};

// Makes TextHaloStyle, over the style the application has now, the application's style; does
// nothing when it already is.
void install_text_halo_style();

}  // namespace cw
