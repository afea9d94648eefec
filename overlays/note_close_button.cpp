#include "overlays/note_close_button.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QImage>
#include <QPainter>

#include <utility>

namespace cw {
namespace {

// One turn of the hue for every theme's text colour would be 900 looks; more than that
// only happens when themes change often, and then starting afresh is cheap.
constexpr int most_kept_looks = 400;

// Shared by every note: all notes have the same size and background, so their looks agree.
QHash<NoteCloseButton::LookKey, QImage>& kept_looks()
{
    static QHash<NoteCloseButton::LookKey, QImage> looks;
    return looks;
}

// The button's own sheet holds its border alone, so handing Qt a new colour parses and
// applies one declaration. Declarations of the button's own sheet and of the note's
// combine into the same rule as one sheet holding them all.
QString border_sheet_for(QColor border)
{
    return QStringLiteral("QPushButton#NoteCloseButton { border: 1px solid rgba(%1, %2, %3, 255); }")
        .arg(border.red())
        .arg(border.green())
        .arg(border.blue());
}

// Each distinct steady part of a look's name gets a number once, so that naming a look at
// every RGB step neither copies nor hashes the note's whole style sheet.
int steady_number(const QString& steady_key)
{
    static QHash<QString, int> numbers;
    const auto found = numbers.constFind(steady_key);
    if (found != numbers.constEnd())
        return *found;
    const int number = static_cast<int>(numbers.size());
    numbers.insert(steady_key, number);
    return number;
}

}  // namespace

NoteCloseButton::NoteCloseButton(const QString& text, QWidget* note) : QPushButton(text, note)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool NoteCloseButton::event(QEvent* event)
{
    const bool handled = QPushButton::event(event);
    // The button paints every pixel of its rectangle, the note's beneath included, so a
    // repaint of the button leaves the note unpainted there. A style sheet's polish clears
    // the flag, so it is set again after each.
    if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange)
        setAttribute(Qt::WA_OpaquePaintEvent);
    return handled;
}

void NoteCloseButton::forget_kept_looks()
{
    kept_looks().clear();
}

int NoteCloseButton::kept_look_count()
{
    return static_cast<int>(kept_looks().size());
}

NoteCloseButton::SteadyInputs NoteCloseButton::steady_inputs() const
{
    const QWidget* note = parentWidget();
    return {note->styleSheet(), text(), font(), geometry(), note->size(), devicePixelRatioF(),
            QApplication::palette().cacheKey()};
}

NoteCloseButton::LookKey NoteCloseButton::look_key() const
{
    // Asked for twice per RGB step and note. The border sheet changes at every step; the rest
    // seldom, so its part of the name is worked out again only when it changes.
    SteadyInputs inputs = steady_inputs();
    if (!has_steady_key_ || !(inputs == steady_inputs_)) {
        const QChar separator(0x1f);
        QString key;
        for (const QString& part : {inputs.note_sheet, inputs.text, inputs.font.key()}) {
            key += part;
            key += separator;
        }
        for (const qint64 number : {qint64(inputs.geometry.x()), qint64(inputs.geometry.y()),
                                    qint64(inputs.geometry.width()), qint64(inputs.geometry.height()),
                                    qint64(inputs.note_size.width()), qint64(inputs.note_size.height()),
                                    inputs.palette}) {
            key += QString::number(number);
            key += separator;
        }
        key += QString::number(inputs.ratio);
        steady_number_ = steady_number(key);
        steady_inputs_ = std::move(inputs);
        has_steady_key_ = true;
    }
    // Every state the style may draw differently.
    const int state = isEnabled() | isDown() << 1 | isChecked() << 2 | underMouse() << 3 | hasFocus() << 4 |
                      isDefault() << 5 | isActiveWindow() << 6;
    return {steady_number_, state, border_.rgba()};
}

bool NoteCloseButton::has_kept_look() const
{
    return kept_looks_enabled_ && parentWidget() && kept_looks().contains(look_key());
}

QString NoteCloseButton::border_sheet() const
{
    return border_sheet_for(border_);
}

void NoteCloseButton::apply_border_sheet()
{
    const QString sheet = border_sheet();
    if (styleSheet() != sheet)
        setStyleSheet(sheet);
}

void NoteCloseButton::set_border_color(const QColor& color)
{
    if (color == border_)
        return;
    border_ = color;
    // A hidden button paints nothing; it takes the sheet when it next paints.
    if (!isVisible())
        return;
    if (has_kept_look()) {
        update();
        return;
    }
    apply_border_sheet();
    keep_current_look();
}

QImage NoteCloseButton::note_beneath() const
{
    // The note's own painting under the button on a cleared image, as the window shows it
    // before its children paint.
    const qreal ratio = devicePixelRatioF();
    QImage beneath(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    beneath.setDevicePixelRatio(ratio);
    beneath.fill(Qt::transparent);
    parentWidget()->render(&beneath, QPoint(0, 0), QRegion(geometry()), QWidget::RenderFlags());
    return beneath;
}

void NoteCloseButton::keep_current_look()
{
    if (!kept_looks_enabled_ || !parentWidget() || size().isEmpty())
        return;
    const LookKey key = look_key();
    QHash<LookKey, QImage>& looks = kept_looks();
    if (looks.contains(key))
        return;
    if (looks.size() >= most_kept_looks)
        looks.clear();

    // Qt's painting of the button over the note beneath it.
    QImage look = note_beneath();
    painting_for_keeping_ = true;
    render(&look, QPoint(), QRegion(), QWidget::RenderFlags());
    painting_for_keeping_ = false;
    looks.insert(key, look);
}

void NoteCloseButton::paintEvent(QPaintEvent* event)
{
    if (!painting_for_keeping_) {
        QPainter painter(this);
        // The kept pixels and the note beneath replace what is there.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        if (kept_looks_enabled_ && parentWidget()) {
            const auto look = kept_looks().constFind(look_key());
            if (look != kept_looks().constEnd()) {
                painter.drawImage(QPoint(0, 0), *look);
                return;
            }
        }
        // Qt paints this look itself, over the note beneath.
        if (parentWidget())
            painter.drawImage(QPoint(0, 0), note_beneath());
    }
    // Qt's painting needs the sheet.
    apply_border_sheet();
    QPushButton::paintEvent(event);
}

}  // namespace cw
