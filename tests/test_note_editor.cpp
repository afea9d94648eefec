// The note editor holds a line too long for one block as several blocks joined by soft
// breaks. Whatever is set, pasted, typed or deleted, the note's text must be exactly what a
// plain editor would hold, and no block may outgrow the limit that keeps its layout short.
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <string>

#include "overlays/note_editor.h"
#include "overlays/sticky_note.h"

namespace cw {
namespace {

constexpr int limit = MAX_NOTE_BLOCK_LENGTH;

// What a plain editor makes of a text: the text every note kept before.
QString plain_editor_text(const QString& text)
{
    QPlainTextEdit plain;
    plain.setPlainText(text);
    return plain.toPlainText();
}

QString repeated(const QString& piece, int length)
{
    QString text;
    while (text.size() < length)
        text += piece;
    return text.left(length);
}

void expect_blocks_within_limit(const NoteEditor& editor)
{
    for (QTextBlock block = editor.document()->firstBlock(); block.isValid(); block = block.next())
        ASSERT_LE(block.length() - 1, limit) << "block at " << block.position();
}

// The text the editor's selection from `from` to `to` copies.
QString copied(NoteEditor& editor, int from, int to)
{
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
    editor.copy();
    return QGuiApplication::clipboard()->text();
}

TEST(NoteEditor, KeepsEveryTextAsAPlainEditorWouldAndNoBlockOverTheLimit)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x99\x82");  // a surrogate pair
    const QString accent = QString::fromUtf8("e\xCC\x81");        // e and a combining accent
    const QString texts[] = {
        QString(),
        QStringLiteral("raid at 8\nbring 4"),
        QStringLiteral("a\r\nb\rc") + QChar::ParagraphSeparator + QStringLiteral("d\n"),
        QString(limit, u'x'),
        QString(limit + 1, u'x'),
        repeated(QStringLiteral("0123456789"), 250000),
        // Cuts must not split a surrogate pair or a character from its accent.
        repeated(emoji, 5001),
        repeated(QStringLiteral("x") + emoji, 4001),
        repeated(accent, 4000),
        repeated(QString(300, QChar(0x0301)), 3000),
        // Prose: cut at its spaces.
        repeated(QStringLiteral("four rockets at the east wall "), 20000),
        QStringLiteral("short\n") + QString(3 * limit, u'y') + QStringLiteral("\n\nshort\n") + QString(limit, u'z'),
        QString(2500, u'\t') + QString::fromUtf8("\xC2\xA0 nbsp and a line separator \xE2\x80\xA8 kept as a plain editor keeps them"),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.left(30).toStdString() + "... (" + std::to_string(text.size()) + " characters)");
        NoteEditor editor;
        editor.set_note_text(text);
        EXPECT_EQ(editor.note_text(), plain_editor_text(text));
        expect_blocks_within_limit(editor);
        EXPECT_EQ(editor.textCursor().position(), 0);
        EXPECT_FALSE(editor.document()->isUndoAvailable());
        // Copying everything gives the same text.
        EXPECT_EQ(copied(editor, 0, editor.document()->characterCount() - 1), plain_editor_text(text));
    }
}

TEST(NoteEditor, PasteKeepsTheTextWholeWhereverItLands)
{
    const QString line = repeated(QStringLiteral("abcdefghij"), 3 * limit);
    const QString pasted = QString(2 * limit + 7, u'P') + QStringLiteral("\nsecond line\n") + QString(limit + 3, u'Q');
    // Document positions in the first block, on a soft break, inside a later block, at the end.
    for (const int position : {5, limit, limit + 1, 2 * limit + 500, 3 * limit + 2}) {
        SCOPED_TRACE(position);
        NoteEditor editor;
        editor.set_note_text(line);
        const QString before = copied(editor, 0, position);
        QTextCursor cursor = editor.textCursor();
        cursor.setPosition(position);
        editor.setTextCursor(cursor);
        QGuiApplication::clipboard()->setText(pasted);
        editor.paste();
        const QString expected = before + pasted + line.mid(before.size());
        EXPECT_EQ(editor.note_text(), expected);
        expect_blocks_within_limit(editor);
        // The caret ends after the pasted text, where typing goes on.
        QTest::keyClicks(&editor, QStringLiteral("!"));
        EXPECT_EQ(editor.note_text(), before + pasted + QStringLiteral("!") + line.mid(before.size()));

        editor.undo();
        editor.undo();
        EXPECT_EQ(editor.note_text(), line);
    }
}

TEST(NoteEditor, EditingNextToASoftBreakActsOnTheTextAroundIt)
{
    const QString line = repeated(QStringLiteral("abcdefghij"), 2 * limit);
    // With no break opportunity the line is cut after exactly `limit` characters, so the
    // second block starts at document position limit + 1.
    const int second_block = limit + 1;
    const struct {
        const char* edit;
        int position;
        Qt::Key key;
        QString expected;
    } edits[] = {
        {"Return where the line was cut", second_block, Qt::Key_Return,
         line.left(limit) + u'\n' + line.mid(limit)},
        {"Return inside the second block", second_block + 3, Qt::Key_Return,
         line.left(limit + 3) + u'\n' + line.mid(limit + 3)},
        {"Backspace at the start of the second block", second_block, Qt::Key_Backspace,
         line.left(limit - 1) + line.mid(limit)},
        {"Delete at the end of the first block", limit, Qt::Key_Delete, line.left(limit) + line.mid(limit + 1)},
        {"Backspace after the first character of the second block", second_block + 1, Qt::Key_Backspace,
         line.left(limit) + line.mid(limit + 1)},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.edit);
        NoteEditor editor;
        editor.set_note_text(line);
        QTextCursor cursor = editor.textCursor();
        cursor.setPosition(edit.position);
        editor.setTextCursor(cursor);
        QTest::keyClick(&editor, edit.key);
        EXPECT_EQ(editor.note_text(), edit.expected);
        editor.undo();
        EXPECT_EQ(editor.note_text(), line);
    }

    // A selection across the soft break copies and cuts as the text it covers; the cut joins
    // two full blocks, which are cut again within the same undo step.
    NoteEditor editor;
    editor.set_note_text(line);
    EXPECT_EQ(copied(editor, limit - 4, second_block + 4), line.mid(limit - 4, 8));
    QTest::keyClick(&editor, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(editor.note_text(), line.left(limit - 4) + line.mid(limit + 4));
    expect_blocks_within_limit(editor);
    editor.undo();
    EXPECT_EQ(editor.note_text(), line);
}

TEST(NoteEditor, TypingALongLineKeepsEveryBlockWithinTheLimitAndQtsUndoSteps)
{
    NoteEditor editor;
    const QString typed = QString(limit + 10, u'k') + QStringLiteral(" and on");
    QTest::keyClicks(&editor, typed);
    EXPECT_EQ(editor.note_text(), typed);
    expect_blocks_within_limit(editor);
    EXPECT_GE(editor.document()->blockCount(), 2);

    // Short lines undo as in a plain editor, which joins a run of typing into one step.
    NoteEditor note;
    QPlainTextEdit plain;
    for (QPlainTextEdit* target : {static_cast<QPlainTextEdit*>(&note), &plain}) {
        QTest::keyClicks(target, QStringLiteral("c4 x2"));
        QTest::keyClick(target, Qt::Key_Return);
        QTest::keyClicks(target, QStringLiteral("rockets"));
        QTest::keyClick(target, Qt::Key_Backspace);
        target->undo();
    }
    EXPECT_EQ(note.note_text(), plain.toPlainText());
    EXPECT_EQ(note.document()->availableUndoSteps(), plain.document()->availableUndoSteps());
}

TEST(NoteEditor, StickyNoteSavesTheLongLineItWasGivenUnchanged)
{
    const QString line = repeated(QStringLiteral("base64+/AZ09"), 200000);
    StickyNote note(QStringLiteral("note_1"), line, 200, 200);
    EXPECT_EQ(note.get_data().at("text").get<std::string>(), line.toStdString());
    EXPECT_GT(note.editor->document()->blockCount(), 100);
}

}  // namespace
}  // namespace cw
