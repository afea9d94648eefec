#include "app/elided_label.h"

#include <QEvent>
#include <QFontMetrics>

namespace cw {

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(text, parent), full_text_(text)
{
    setTextFormat(Qt::PlainText);
}

QSize ElidedLabel::minimumSizeHint() const
{
    return {fontMetrics().horizontalAdvance(QStringLiteral("\u2026")), QLabel::minimumSizeHint().height()};
}

QSize ElidedLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    return {fontMetrics().horizontalAdvance(full_text_) + margins.left() + margins.right(), QLabel::sizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    update_shown_text();
}

// The style sheet sets the font after construction: the elision follows it.
void ElidedLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        update_shown_text();
}

// Cut at a word, not inside one: "premium overlay • calculator…", never "premium overlay • calcu…".
QString ElidedLabel::elided_at_word(int width) const
{
    const QFontMetrics metrics = fontMetrics();
    if (metrics.horizontalAdvance(full_text_) <= width)
        return full_text_;
    const QString ellipsis = QStringLiteral("\u2026");
    QString shown = full_text_;
    while (!shown.isEmpty()) {
        const qsizetype space = shown.lastIndexOf(QLatin1Char(' '));
        if (space <= 0)
            break;
        shown.truncate(space);
        // No separator left dangling before the ellipsis.
        while (shown.endsWith(QLatin1Char(' ')) || shown.endsWith(QChar(0x2022)))
            shown.chop(1);
        if (metrics.horizontalAdvance(shown + ellipsis) <= width)
            return shown + ellipsis;
    }
    // Not even the first word fits: cut it.
    return metrics.elidedText(full_text_, Qt::ElideRight, width);
}

void ElidedLabel::update_shown_text()
{
    const QString shown = elided_at_word(contentsRect().width());
    if (shown != text())
        setText(shown);
    setToolTip(shown == full_text_ ? QString() : full_text_);
}

}  // namespace cw
