#pragma once

#include <QPlainTextEdit>
#include <QString>

class QContextMenuEvent;
class QDropEvent;
class QKeyEvent;
class QMimeData;

namespace cw {

// The text editor of a sticky note. Qt lays out a whole paragraph at once, and a paragraph
// without a break opportunity in time that grows with the square of its length (100,000
// characters took ten seconds), so no block of the editor holds more than
// MAX_NOTE_BLOCK_LENGTH characters: a longer line is held as several blocks joined by soft
// breaks. A soft break is no part of the note's text: note_text() leaves it out, copying
// leaves it out, and editing next to it behaves as if it were not there. Only the layout
// sees it, as one more place where the line wraps.
class NoteEditor : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit NoteEditor(QWidget* parent = nullptr);

    // The note's text, exactly as it was set, pasted and typed.
    QString note_text() const;
    // Replaces the text; the undo history starts afresh.
    void set_note_text(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    QString text_between(int from, int to) const;
    // Cuts blocks that an edit Qt made on its own joined into one too long.
    void break_joined_blocks(int from, int to);
};

// About forty lines of a note, and a few milliseconds of layout for a block of any text.
inline constexpr int MAX_NOTE_BLOCK_LENGTH = 1000;

}  // namespace cw
