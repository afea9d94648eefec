#include "overlays/note_editor.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QStringView>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace cw {
namespace {

// Marks a block that continues the line of the block before it.
constexpr int soft_break_property = QTextFormat::UserProperty + 1;

bool continues_line(const QTextBlock& block)
{
    return block.blockFormat().boolProperty(soft_break_property);
}

QTextBlockFormat with_soft_break(QTextBlockFormat format, bool soft)
{
    if (soft)
        format.setProperty(soft_break_property, true);
    else
        format.clearProperty(soft_break_property);
    return format;
}

// The characters QTextCursor::insertText turns into a new block ("\r\n" counts once).
bool is_block_separator(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xfdd0) || c == QChar(0xfdd1);
}

// Where to cut a run of text longer than a block may be, counted from `start`: after the last
// white space of the piece's second half, so that prose wraps where it would anyway; else
// at a character boundary as far on as the piece allows.
int next_cut(const QString& text, int start)
{
    const int last = start + MAX_NOTE_BLOCK_LENGTH;
    for (int i = last; i > start + MAX_NOTE_BLOCK_LENGTH / 2; --i) {
        if (text.at(i - 1).isSpace())
            return i;
    }
    // Between two ASCII characters is always a character boundary (no block holds "\r\n").
    if (text.at(last - 1).unicode() < 0x80 && text.at(last).unicode() < 0x80)
        return last;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, QStringView(text).mid(start, MAX_NOTE_BLOCK_LENGTH + 1));
    graphemes.setPosition(MAX_NOTE_BLOCK_LENGTH);
    if (graphemes.isAtBoundary() || graphemes.toPreviousBoundary() > MAX_NOTE_BLOCK_LENGTH / 2)
        return start + graphemes.position();
    // One cluster of hundreds of marks: any cut that keeps surrogate pairs whole.
    return text.at(last - 1).isHighSurrogate() ? last - 1 : last;
}

// Cuts every block that touches the positions from..to into blocks no longer than
// MAX_NOTE_BLOCK_LENGTH, joined by soft breaks. Runs inside the cursor's edit block, so the
// layout only ever sees the cut blocks.
void break_long_blocks(QTextCursor& cursor, int from, int to)
{
    // Moves on with the cuts before it.
    QTextCursor last(cursor.document());
    last.setPosition(to);
    for (QTextBlock block = cursor.document()->findBlock(from); block.isValid() && block.position() <= last.position();
         block = block.next()) {
        if (block.length() - 1 <= MAX_NOTE_BLOCK_LENGTH)
            continue;
        const QString text = block.text();
        std::vector<int> cuts;
        for (int start = 0; text.size() - start > MAX_NOTE_BLOCK_LENGTH; start = cuts.back())
            cuts.push_back(next_cut(text, start));
        // From the back, so that the positions of the cuts before stay where they were.
        const QTextBlockFormat soft = with_soft_break(block.blockFormat(), true);
        for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut) {
            cursor.setPosition(block.position() + *cut);
            cursor.insertBlock(soft);
        }
    }
}

bool has_long_block(const QTextDocument* document, int from, int to)
{
    for (QTextBlock block = document->findBlock(from); block.isValid() && block.position() <= to; block = block.next()) {
        if (block.length() - 1 > MAX_NOTE_BLOCK_LENGTH)
            return true;
    }
    return false;
}

// Inserts the text at the cursor as the note's own text: each line break in it a hard one
// (QTextCursor::insertText would give the new blocks the format of the block it starts in,
// soft break and all), each line too long for one block cut into several.
void insert_note_text(QTextCursor& cursor, const QString& text)
{
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    const int from = cursor.position();
    const QTextBlockFormat hard = with_soft_break(cursor.blockFormat(), false);
    qsizetype line_start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!is_block_separator(text.at(i)))
            continue;
        cursor.insertText(text.mid(line_start, i - line_start));
        if (text.at(i) == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        cursor.insertBlock(hard);
        line_start = i + 1;
    }
    cursor.insertText(text.mid(line_start));
    const QTextCursor end = cursor;  // moves on with the cuts before it
    break_long_blocks(cursor, from, end.position());
    cursor.setPosition(end.position());
    cursor.endEditBlock();
}

}  // namespace

NoteEditor::NoteEditor(QWidget* parent) : QPlainTextEdit(parent) {}

QString NoteEditor::note_text() const
{
    return text_between(0, document()->characterCount() - 1);
}

void NoteEditor::set_note_text(const QString& text)
{
    setPlainText(QString());
    document()->setUndoRedoEnabled(false);
    QTextCursor cursor(document());
    insert_note_text(cursor, text);
    document()->setUndoRedoEnabled(true);
    moveCursor(QTextCursor::Start);
}

QString NoteEditor::text_between(int from, int to) const
{
    // One character for every position, each block separator as a line break.
    const QString plain = document()->toPlainText();
    QString text;
    text.reserve(to - from);
    int copied = from;
    for (QTextBlock block = document()->findBlock(from).next(); block.isValid() && block.position() <= to;
         block = block.next()) {
        if (!continues_line(block))
            continue;
        const int soft_break = block.position() - 1;
        text += QStringView(plain).mid(copied, soft_break - copied);
        copied = soft_break + 1;
    }
    text += QStringView(plain).mid(copied, to - copied);
    return text;
}

void NoteEditor::keyPressEvent(QKeyEvent* event)
{
    QTextCursor cursor = textCursor();
    if (!isReadOnly() && event == QKeySequence::InsertParagraphSeparator) {
        // A hard break, whatever the block it splits continues.
        cursor.insertBlock(with_soft_break(cursor.blockFormat(), false), cursor.charFormat());
        setTextCursor(cursor);
        ensureCursorVisible();
        event->accept();
        return;
    }
    // A soft break is no character: Backspace and Delete next to one take the character
    // beyond it.
    const bool plain_backspace =
        event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier);
    if (!cursor.hasSelection() && plain_backspace && cursor.atBlockStart() && continues_line(cursor.block())) {
        cursor.movePosition(QTextCursor::PreviousCharacter);
        cursor.deletePreviousChar();
        setTextCursor(cursor);
        event->accept();
        return;
    }
    if (!cursor.hasSelection() && event == QKeySequence::Delete && cursor.atBlockEnd() &&
        continues_line(cursor.block().next())) {
        cursor.movePosition(QTextCursor::NextCharacter);
        cursor.deleteChar();
        setTextCursor(cursor);
        event->accept();
        return;
    }
    // A key that may make the caret's block too long (typing at the limit, deleting a
    // selection across blocks or the break between two) is handled inside an edit block
    // that cuts the block again: one undo step, and the layout never sees the long block.
    // Other keys keep Qt's own undo steps, which join a run of typing into one.
    const bool spans_blocks = cursor.hasSelection() && document()->findBlock(cursor.selectionStart()) !=
                                                           document()->findBlock(cursor.selectionEnd());
    const bool joins_blocks = spans_blocks || (event->key() == Qt::Key_Backspace && cursor.atBlockStart()) ||
                              (event->key() == Qt::Key_Delete && cursor.atBlockEnd());
    const bool grows_past_limit = cursor.block().length() - 1 + event->text().size() > MAX_NOTE_BLOCK_LENGTH;
    if (!joins_blocks && !grows_past_limit) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    QTextCursor edit(document());
    edit.beginEditBlock();
    QPlainTextEdit::keyPressEvent(event);
    const int caret = textCursor().position();
    break_long_blocks(edit, caret, caret);
    edit.endEditBlock();
}

void NoteEditor::contextMenuEvent(QContextMenuEvent* event)
{
    QPlainTextEdit::contextMenuEvent(event);
    // Cut and Delete of a selection across blocks join them at the caret.
    const int caret = textCursor().position();
    break_joined_blocks(caret, caret);
}

void NoteEditor::dropEvent(QDropEvent* event)
{
    QPlainTextEdit::dropEvent(event);
    // Text moved within the note leaves where it was, which may join two blocks there.
    break_joined_blocks(0, document()->characterCount() - 1);
}

void NoteEditor::break_joined_blocks(int from, int to)
{
    if (!has_long_block(document(), from, to))
        return;
    // In the undo step of the edit that joined them.
    QTextCursor edit(document());
    edit.joinPreviousEditBlock();
    break_long_blocks(edit, from, to);
    edit.endEditBlock();
}

void NoteEditor::insertFromMimeData(const QMimeData* source)
{
    if (isReadOnly() || !source)
        return;
    const QString text = source->text();
    if (text.isEmpty())
        return;
    QTextCursor cursor = textCursor();
    insert_note_text(cursor, text);
    setTextCursor(cursor);
    ensureCursorVisible();
}

QMimeData* NoteEditor::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    const QString text = text_between(cursor.selectionStart(), cursor.selectionEnd());
    if (text.size() == cursor.selectionEnd() - cursor.selectionStart())
        return QPlainTextEdit::createMimeDataFromSelection();
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

}  // namespace cw
