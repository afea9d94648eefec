#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

#include "overlays/overlay_limits.h"

class QLabel;
class QPushButton;

namespace cw {

struct Appearance;
class StickyNote;

// The Notes tab and the sticky notes themselves: the tab owns every note, creates and
// deletes them, shows or hides them together, snaps them to the main window (the window
// this tab sits in) after a drag, and asks for a save (`changed`) after every change.
class NotesTab : public QWidget {
    Q_OBJECT

public:
    using Notes = std::vector<std::pair<QString, StickyNote*>>;  // in the order of creation

    // New notes wear `appearance`, which outlives the tab.
    explicit NotesTab(const Appearance& appearance, QWidget* parent = nullptr);
    // The notes are windows of their own, without a parent.
    ~NotesTab() override;

    StickyNote* create_note(const std::optional<QString>& note_id, const QString& text = {},
                            int x = NOTE_DEFAULT_X, int y = NOTE_DEFAULT_Y);
    void create_note_from_button();
    void toggle_notes_menu();
    void delete_note(const QString& note_id);
    void clear_all_notes();
    void snap_note_to_window(const QString& note_id);
    void update_notes_count();
    StickyNote* find_note(const QString& note_id) const;
    // Every note, shown or hidden, takes the theme and the border of the moment.
    void update_note_themes();
    // Shows and raises every note, or hides them all, and labels the button to match.
    void set_notes_visible(bool visible);
    // Closes (hides) every note window; one that fails does not keep the others open.
    void close_notes();

    const Notes& notes() const { return notes_; }

    QPushButton* notes_button = nullptr;
    QPushButton* add_note_button = nullptr;
    QLabel* count_notes_label = nullptr;

signals:
    // A note or the set of notes changed: the settings are to be saved.
    void changed();

private:
    void build_notes_tab();
    QPoint new_note_position(QSize note_size) const;

    const Appearance& appearance_;
    Notes notes_;
};

}  // namespace cw
