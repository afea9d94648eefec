#include "overlays/notes_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include "overlays/overlay_labels.h"
#include "overlays/sticky_note.h"
#include "style/appearance.h"
#include "style/tips_box.h"

namespace cw {
namespace {

constexpr int snap_distance = 28;
constexpr int side_gap = 14;
constexpr int cascade_step = 20;
const QString note_id_prefix = QStringLiteral("note_");

// The number of an id of the form "note_<number>" (read after its last underscore).
std::optional<qint64> note_id_number(QStringView id)
{
    if (!id.startsWith(note_id_prefix))
        return std::nullopt;
    bool ok = false;
    const qint64 number = id.sliced(id.lastIndexOf(QLatin1Char('_')) + 1).toLongLong(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

// "note_" + one more than the largest number among the ids of that form; other ids
// ("memo", "note_x") do not count. When no number follows the largest one, the lowest number
// no id uses is taken instead, so a new note never takes the id of one that exists.
// Runs once per created note over every note, so a restore of thousands of notes must not
// allocate here.
QString next_note_id(const NotesTab::Notes& notes)
{
    qint64 largest = 0;
    for (const auto& entry : notes)
        largest = std::max(largest, note_id_number(entry.first).value_or(0));
    if (largest < std::numeric_limits<qint64>::max())
        return note_id_prefix + QString::number(largest + 1);

    // n notes use at most n of the numbers 1..n+1, so one of them is free.
    std::vector<bool> used(notes.size() + 2, false);
    for (const auto& entry : notes) {
        const qint64 number = note_id_number(entry.first).value_or(0);
        if (number > 0 && static_cast<std::size_t>(number) < used.size())
            used[static_cast<std::size_t>(number)] = true;
    }
    std::size_t free_number = 1;
    while (used[free_number])
        ++free_number;
    return note_id_prefix + QString::number(free_number);
}

}  // namespace

NotesTab::NotesTab(const Appearance& appearance, QWidget* parent) : QWidget(parent), appearance_(appearance)
{
    build_notes_tab();
}

NotesTab::~NotesTab()
{
    for (auto& [id, note] : notes_)
        delete note;
}

void NotesTab::build_notes_tab()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(10);

    auto* info = new QLabel(QStringLiteral("Sticky notes save automatically. Drag them around, and they snap "
                                           "near the main menu when close."),
                            this);
    info->setWordWrap(true);
    layout->addWidget(info);

    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    notes_button = new QPushButton(notes_button_text(false), this);
    connect(notes_button, &QPushButton::clicked, this, &NotesTab::toggle_notes_menu);
    add_note_button = new QPushButton(QStringLiteral("Add Note"), this);
    connect(add_note_button, &QPushButton::clicked, this, &NotesTab::create_note_from_button);
    count_notes_label = new QLabel(this);
    row->addWidget(notes_button);
    row->addWidget(add_note_button);
    row->addWidget(count_notes_label);
    row->addStretch();
    layout->addLayout(row);
    update_notes_count();

    layout->addWidget(make_tips_box(QStringLiteral("Notes Tips"),
                                    {QStringLiteral("Use notes for raid plans, cords, loot ideas, or reminders."),
                                     QStringLiteral("Notes save automatically per user."),
                                     QStringLiteral("Add Note creates a note directly."),
                                     QStringLiteral("Notes ON / OFF only shows or hides your sticky notes.")},
                                    this));
    layout->addStretch();
}

StickyNote* NotesTab::find_note(const QString& note_id) const
{
    const auto found = std::find_if(notes_.begin(), notes_.end(),
                                    [&](const auto& entry) { return entry.first == note_id; });
    return found == notes_.end() ? nullptr : found->second;
}

StickyNote* NotesTab::create_note(const std::optional<QString>& note_id, const QString& text, int x, int y)
{
    const QString id = note_id ? *note_id : next_note_id(notes_);
    auto* note = new StickyNote(id, text, x, y);
    // Unlike the RGB step, a new note keeps the RGB switch as it is, lightweight mode or not.
    note->apply_theme(appearance_.current_theme(), appearance_.rgb_enabled, appearance_.rgb_hue);
    connect(note, &StickyNote::changed, this, &NotesTab::changed);
    connect(note, &StickyNote::deleted, this, &NotesTab::delete_note);
    connect(note, &StickyNote::drag_finished, this, &NotesTab::snap_note_to_window);

    const auto same_id = std::find_if(notes_.begin(), notes_.end(), [&](const auto& entry) { return entry.first == id; });
    if (same_id == notes_.end()) {
        notes_.emplace_back(id, note);
    } else {
        // The replaced window would otherwise float on unsaved and unreachable.
        StickyNote* replaced = same_id->second;
        replaced->blockSignals(true);
        replaced->close();
        replaced->deleteLater();
        same_id->second = note;
    }
    update_notes_count();
    emit changed();
    return note;
}

QPoint NotesTab::new_note_position(QSize note_size) const
{
    // Beside the main window, where a note snaps to, stepping down and outwards with each
    // note already made: over the window it would hide the very button that made it. The
    // right side when the note fits on the screen there, else the left, kept on the screen.
    const QWidget& main_window = *window();
    const QRect frame = main_window.frameGeometry();
    const int step = cascade_step * static_cast<int>(notes_.size());
    const QRect screen = main_window.screen()->availableGeometry();
    int x = frame.right() + 1 + side_gap + step;
    if (x + note_size.width() > screen.right() + 1)
        x = frame.left() - side_gap - note_size.width() - step;
    const int y = frame.top() + step;
    return {std::clamp(x, screen.left(), std::max(screen.left(), screen.right() + 1 - note_size.width())),
            std::clamp(y, screen.top(), std::max(screen.top(), screen.bottom() + 1 - note_size.height()))};
}

void NotesTab::create_note_from_button()
{
    const QPoint at = new_note_position(QSize(NOTE_WIDTH, NOTE_HEIGHT));
    StickyNote* note = create_note(std::nullopt, QString(), at.x(), at.y());
    note->show();
    note->raise();
    // The player made it to write in it: the keys go to the note, not to "Add Note" again.
    note->activateWindow();
    note->editor->setFocus(Qt::ActiveWindowFocusReason);
    notes_button->setText(notes_button_text(true));
    update_notes_count();
    emit changed();
}

void NotesTab::toggle_notes_menu()
{
    const bool any_visible =
        std::any_of(notes_.begin(), notes_.end(), [](const auto& entry) { return entry.second->isVisible(); });
    set_notes_visible(!any_visible);
    emit changed();
}

void NotesTab::delete_note(const QString& note_id)
{
    const auto found = std::find_if(notes_.begin(), notes_.end(),
                                    [&](const auto& entry) { return entry.first == note_id; });
    if (found == notes_.end())
        return;
    StickyNote* note = found->second;
    notes_.erase(found);
    // This runs inside the note's own signal; it may only be destroyed once that returns.
    note->deleteLater();
    update_notes_count();
    emit changed();
}

void NotesTab::clear_all_notes()
{
    for (const auto& entry : notes_) {
        try {
            entry.second->blockSignals(true);
            entry.second->close();
            entry.second->deleteLater();
        } catch (...) {
            // One note that fails to close must not keep the others alive.
        }
    }
    notes_.clear();
    update_notes_count();
}

void NotesTab::snap_note_to_window(const QString& note_id)
{
    StickyNote* note = find_note(note_id);
    if (!note)
        return;
    const QWidget& main_window = *window();
    const int left = main_window.x();
    const int right = main_window.x() + main_window.width();
    const int top = main_window.y();
    const int bottom = main_window.y() + main_window.height();
    int nx = note->x();
    int ny = note->y();
    const int w = note->width();
    const int h = note->height();

    if (std::abs(nx - (right + side_gap)) <= snap_distance)
        nx = right + side_gap;
    else if (std::abs((nx + w) - (left - side_gap)) <= snap_distance)
        nx = left - side_gap - w;

    if (std::abs(ny - top) <= snap_distance)
        ny = top;
    else if (std::abs((ny + h) - bottom) <= snap_distance)
        ny = bottom - h;

    note->move(nx, ny);
    emit changed();
}

void NotesTab::update_notes_count()
{
    count_notes_label->setText(QStringLiteral("Saved Notes: %1").arg(notes_.size()));
}

void NotesTab::update_note_themes()
{
    for (const auto& [id, note] : notes_)
        note->apply_theme(appearance_.current_theme(), appearance_.border_animates(), appearance_.rgb_hue);
}

void NotesTab::set_notes_visible(bool visible)
{
    for (const auto& [id, note] : notes_) {
        if (visible) {
            note->show();
            note->raise();
        } else {
            note->hide();
        }
    }
    notes_button->setText(notes_button_text(visible));
}

void NotesTab::close_notes()
{
    const Notes snapshot = notes_;
    for (const auto& [id, note] : snapshot) {
        try {
            note->close();
        } catch (...) {
            // One note that fails to close must not keep the others open.
        }
    }
}

}  // namespace cw

#include "moc_notes_tab.cpp"
