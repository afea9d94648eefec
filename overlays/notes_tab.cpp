// The Notes tab and the main window's side of the sticky notes: it owns every note,
// creates and deletes them, shows or hides them together and snaps them after a drag.
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include "app/app.h"
#include "app/tips_box.h"
#include "overlays/overlay_labels.h"
#include "overlays/sticky_note.h"

namespace cw {
namespace {

constexpr int snap_distance = 28;
constexpr int side_gap = 14;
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
QString next_note_id(const std::vector<std::pair<QString, StickyNote*>>& notes)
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

void App::build_notes_tab()
{
    auto* layout = new QVBoxLayout(notes_tab);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(10);

    auto* info = new QLabel(QStringLiteral("Sticky notes save automatically. Drag them around, and they snap "
                                           "near the main menu when close."),
                            notes_tab);
    info->setWordWrap(true);
    layout->addWidget(info);

    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    notes_button = new QPushButton(notes_button_text(false), notes_tab);
    connect(notes_button, &QPushButton::clicked, this, &App::toggle_notes_menu);
    add_note_button = new QPushButton(QStringLiteral("Add Note"), notes_tab);
    connect(add_note_button, &QPushButton::clicked, this, &App::create_note_from_button);
    count_notes_label = new QLabel(notes_tab);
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
                                    notes_tab));
    layout->addStretch();
}

StickyNote* App::find_note(const QString& note_id) const
{
    const auto found = std::find_if(notes.begin(), notes.end(),
                                    [&](const auto& entry) { return entry.first == note_id; });
    return found == notes.end() ? nullptr : found->second;
}

StickyNote* App::create_note(const std::optional<QString>& note_id, const QString& text, int x, int y)
{
    const QString id = note_id ? *note_id : next_note_id(notes);
    auto* note = new StickyNote(id, text, x, y);
    // Unlike the RGB step, a new note keeps the RGB switch as it is, lightweight mode or not.
    note->apply_theme(appearance.current_theme(), appearance.rgb_enabled, appearance.rgb_hue);
    connect(note, &StickyNote::changed, this, &App::persist_settings);
    connect(note, &StickyNote::deleted, this, &App::delete_note);
    connect(note, &StickyNote::drag_finished, this, &App::snap_note_to_window);

    const auto same_id = std::find_if(notes.begin(), notes.end(), [&](const auto& entry) { return entry.first == id; });
    if (same_id == notes.end()) {
        notes.emplace_back(id, note);
    } else {
        // The replaced window would otherwise float on unsaved and unreachable.
        StickyNote* replaced = same_id->second;
        replaced->blockSignals(true);
        replaced->close();
        replaced->deleteLater();
        same_id->second = note;
    }
    update_notes_count();
    persist_settings();
    return note;
}

void App::create_note_from_button()
{
    const int count = static_cast<int>(notes.size());
    StickyNote* note = create_note(std::nullopt, QString(), x() + 40 + 20 * count, y() + 90 + 20 * count);
    note->show();
    note->raise();
    notes_button->setText(notes_button_text(true));
    update_notes_count();
    persist_settings();
}

void App::toggle_notes_menu()
{
    const bool any_visible =
        std::any_of(notes.begin(), notes.end(), [](const auto& entry) { return entry.second->isVisible(); });
    for (const auto& entry : notes) {
        if (any_visible) {
            entry.second->hide();
        } else {
            entry.second->show();
            entry.second->raise();
        }
    }
    notes_button->setText(notes_button_text(!any_visible));
    persist_settings();
}

void App::delete_note(const QString& note_id)
{
    const auto found = std::find_if(notes.begin(), notes.end(),
                                    [&](const auto& entry) { return entry.first == note_id; });
    if (found == notes.end())
        return;
    StickyNote* note = found->second;
    notes.erase(found);
    // This runs inside the note's own signal; it may only be destroyed once that returns.
    note->deleteLater();
    update_notes_count();
    persist_settings();
}

void App::clear_all_notes()
{
    for (const auto& entry : notes) {
        try {
            entry.second->blockSignals(true);
            entry.second->close();
            entry.second->deleteLater();
        } catch (...) {
            // One note that fails to close must not keep the others alive.
        }
    }
    notes.clear();
    update_notes_count();
}

void App::snap_note_to_window(const QString& note_id)
{
    StickyNote* note = find_note(note_id);
    if (!note)
        return;
    const int left = x();
    const int right = x() + width();
    const int top = y();
    const int bottom = y() + height();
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
    persist_settings();
}

void App::update_notes_count()
{
    count_notes_label->setText(QStringLiteral("Saved Notes: %1").arg(notes.size()));
}

}  // namespace cw
