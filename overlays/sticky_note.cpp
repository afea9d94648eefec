#include "overlays/sticky_note.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "overlays/note_close_button.h"
#include "overlays/note_editor.h"
#include "overlays/shown_place.h"
#include "style/border_color.h"

namespace cw {
namespace {

// The top margin and the header row: the only part of a note that drags it.
constexpr int drag_strip_height = 34;
constexpr int corner_radius = 16;

// Everything but the close button's border colour: depends on the theme alone, so an RGB
// step leaves it be.
QString note_style_sheet(const Theme& theme)
{
    const QString text = QString::fromStdString(theme.text);
    const QString accent = QString::fromStdString(theme.accent);
    return QStringLiteral(
               "QLabel#NoteTitle { color: %1; font-size: 13px; font-weight: 800; background: transparent; border: none; }"
               "QPushButton#NoteCloseButton { background: rgba(0, 0, 0, 115); color: %1; border-radius: 8px;"
               " font-size: 14px; font-weight: 900; padding: 0px; }"
               "QPushButton#NoteCloseButton:hover { background: rgba(0, 0, 0, 160); }"
               "QPlainTextEdit#NoteEditor { background: rgba(0, 0, 0, 0); color: rgba(255, 255, 255, 255); border: none;"
               " padding: 2px 2px 0px 2px; font-size: 13px; font-weight: 600; selection-background-color: %2; }"
               "QScrollBar:vertical, QScrollBar:horizontal { background: transparent; border: none; margin: 0px; }"
               "QScrollBar::handle:vertical, QScrollBar::handle:horizontal { background: rgba(255, 255, 255, 0.18);"
               " border-radius: 4px; min-height: 20px; min-width: 20px; }"
               "QScrollBar::add-line, QScrollBar::sub-line, QScrollBar::add-page, QScrollBar::sub-page"
               " { background: transparent; border: none; }")
        .arg(text, accent);
}

// The fill and the inner line never change colour; the inner line lies well clear of the
// border, so the border drawn last gives the same pixels as drawn between them.
const BorderLayers::Painters& note_painters()
{
    static const BorderLayers::Painters painters = {
        [](QPainter& painter, const QRect& rect) {
            const QRectF outer = QRectF(rect).adjusted(2, 2, -2, -2);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0, 0, 0, 191));
            painter.drawRoundedRect(outer, corner_radius, corner_radius);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(QColor(255, 255, 255, 26), 1));
            painter.drawRoundedRect(outer.adjusted(8, 8, -8, -8), 12, 12);
        },
        [](QPainter& painter, const QRect& rect, const QColor& color) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(color, 2));
            painter.drawRoundedRect(QRectF(rect).adjusted(2, 2, -2, -2), corner_radius, corner_radius);
        }};
    return painters;
}

void set_sheet_if_changed(QWidget* widget, const QString& sheet)
{
    // Re-polishing is the expensive part of a style sheet; an unchanged one is skipped.
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

}  // namespace

StickyNote::StickyNote(const QString& id, const QString& text, int x, int y)
    : QWidget(nullptr), note_id(id), theme(theme_or_default(DEFAULT_THEME_NAME))
{
    setWindowTitle(QStringLiteral("Sticky Note"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(NOTE_WIDTH, NOTE_HEIGHT);
    move(x, y);
    keep_place_when_shown(*this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 12);
    layout->setSpacing(8);

    auto* header = new QHBoxLayout();
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(6);
    title_label = new QLabel(QStringLiteral("Note"), this);
    title_label->setObjectName(QStringLiteral("NoteTitle"));
    close_button = new NoteCloseButton(QStringLiteral("\u00d7"), this);
    close_button->setObjectName(QStringLiteral("NoteCloseButton"));
    close_button->setFixedSize(24, 24);
    connect(close_button, &QPushButton::clicked, this, &StickyNote::delete_self);
    header->addWidget(title_label);
    header->addStretch();
    header->addWidget(close_button);
    layout->addLayout(header);

    editor = new NoteEditor(this);
    editor->setObjectName(QStringLiteral("NoteEditor"));
    editor->set_note_text(text);
    connect(editor, &QPlainTextEdit::textChanged, this, &StickyNote::changed);
    layout->addWidget(editor);

    apply_theme(theme, rgb_enabled, rgb_hue);
    show();
}

void StickyNote::apply_theme(const Theme& new_theme, bool new_rgb_enabled, int new_rgb_hue)
{
    // An RGB step keeps the theme: the note's own sheet is built again only for a new one.
    const bool new_look = !sheet_themed_ || !(new_theme == theme);
    theme = new_theme;
    rgb_enabled = new_rgb_enabled;
    rgb_hue = new_rgb_hue;
    if (new_look) {
        set_sheet_if_changed(this, note_style_sheet(theme));
        title_label->setText(QStringLiteral("Note"));
    }
    sheet_themed_ = true;
    // The close button's border takes the border colour.
    static_cast<NoteCloseButton*>(close_button)->set_border_color(border_color(theme, rgb_enabled, rgb_hue));
    // The painting depends on the border colour alone, which lies on the outer ring.
    update(layers.ring(size(), devicePixelRatioF(), note_painters()));
}

void StickyNote::delete_self()
{
    emit deleted(note_id);
    close();
}

nlohmann::ordered_json StickyNote::get_data() const
{
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["id"] = note_id.toStdString();
    record["text"] = editor->note_text().toStdString();
    record["x"] = x();
    record["y"] = y();
    return record;
}

void StickyNote::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    layers.paint(painter, event->region(), size(), devicePixelRatioF(), {}, note_painters(),
                 border_color(theme, rgb_enabled, rgb_hue));
}

void StickyNote::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && event->position().y() <= drag_strip_height) {
        dragging = true;
        drag_position = event->globalPosition().toPoint() - frameGeometry().topLeft();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void StickyNote::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - drag_position);
        emit changed();
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void StickyNote::mouseReleaseEvent(QMouseEvent* event)
{
    dragging = false;
    emit changed();
    emit drag_finished(note_id);
    QWidget::mouseReleaseEvent(event);
}

}  // namespace cw
