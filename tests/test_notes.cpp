#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "overlays/note_close_button.h"
#include "overlays/notes_tab.h"
#include "overlays/sticky_note.h"
#include "style/appearance.h"

namespace cw {
namespace {

void flush_deferred_deletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Sends a mouse event with the button state a real drag has, which QTest's helpers lack.
void send_mouse(QWidget* target, QEvent::Type type, QPoint local, Qt::MouseButtons held)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(local), QPointF(target->mapToGlobal(local)), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// The Notes tab on its own: it is the main window the notes cascade from and snap to.
class Notes : public ::testing::Test {
protected:
    ~Notes() override
    {
        tab.clear_all_notes();
        flush_deferred_deletes();
    }

    Appearance appearance;
    NotesTab tab{appearance};

    QStringList ids() const
    {
        QStringList result;
        for (const auto& entry : tab.notes())
            result << entry.first;
        return result;
    }
    int right() const { return tab.x() + tab.width(); }
};

TEST_F(Notes, NoteIsAFramelessToolWindowWithHeaderAndEditor)
{
    StickyNote* note = tab.create_note(QStringLiteral("memo"), QStringLiteral("raid at\ndawn"), 410, 220);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->windowTitle(), "Sticky Note");
    EXPECT_TRUE(note->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(note->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(note->windowType(), Qt::Tool);
    EXPECT_TRUE(note->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_FALSE(note->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(note->size(), QSize(220, 160));
    EXPECT_EQ(note->title_label->text(), "Note");
    EXPECT_EQ(note->close_button->text(), QString(QChar(0x00d7)));
    EXPECT_EQ(note->close_button->size(), QSize(24, 24));
    EXPECT_EQ(note->get_data().dump(),
              R"({"id":"memo","text":"raid at\ndawn","x":410,"y":220})");
    EXPECT_EQ(tab.count_notes_label->text(), "Saved Notes: 1");
}

TEST_F(Notes, NextIdSkipsForeignIdsAndReusesTheLargestFreed)
{
    tab.create_note(QStringLiteral("memo"));
    tab.create_note(QStringLiteral("note_x"));
    EXPECT_EQ(tab.create_note(std::nullopt)->note_id, "note_1");
    tab.create_note(QStringLiteral("note_3"));
    EXPECT_EQ(tab.create_note(std::nullopt)->note_id, "note_4");
    EXPECT_EQ(ids(), QStringList({"memo", "note_x", "note_1", "note_3", "note_4"}));

    tab.delete_note(QStringLiteral("note_4"));
    tab.delete_note(QStringLiteral("note_3"));
    EXPECT_EQ(tab.create_note(std::nullopt)->note_id, "note_2");
}

TEST_F(Notes, NextIdIsNeverOneAlreadyTaken)
{
    const QString top = QStringLiteral("note_9223372036854775807");
    const QString below_top = QStringLiteral("note_9223372036854775806");
    const struct {
        QStringList stored;
        QString next;
    } cases[] = {
        {{}, "note_1"},
        {{"memo", "note_x", "note_1", "note_3"}, "note_4"},
        // No number follows the largest one: the lowest free number is used instead.
        {{top}, "note_1"},
        {{"note_1", top}, "note_2"},
        {{below_top, top}, "note_1"},
    };
    for (const auto& c : cases) {
        tab.clear_all_notes();
        for (const QString& id : c.stored)
            tab.create_note(id);
        EXPECT_EQ(tab.create_note(std::nullopt)->note_id.toStdString(), c.next.toStdString())
            << c.stored.join(' ').toStdString();
        EXPECT_EQ(tab.notes().size(), static_cast<std::size_t>(c.stored.size() + 1));
    }
}

TEST_F(Notes, DeletingTheLastNoteGivesItsIdToTheNextOne)
{
    tab.create_note_from_button();
    tab.create_note_from_button();
    ASSERT_EQ(ids(), QStringList({"note_1", "note_2"}));
    tab.delete_note(QStringLiteral("note_2"));
    tab.delete_note(QStringLiteral("no_such_note"));
    EXPECT_EQ(tab.count_notes_label->text(), "Saved Notes: 1");
    tab.create_note_from_button();
    EXPECT_EQ(ids(), QStringList({"note_1", "note_2"}));
}

TEST_F(Notes, AddNoteOpensBesideTheMainWindowAndShowsOnlyTheNewNote)
{
    const QRect screen = tab.screen()->availableGeometry();
    const int right = screen.right() + 1;
    const int bottom = screen.bottom() + 1;
    const struct {
        QRect window;
        int notes_before;
        QPoint expected;
    } cases[] = {
        // Right of the window where the note fits on the screen, stepping with each note.
        {{screen.left() + 50, screen.top() + 60, 300, 200}, 0, {screen.left() + 364, screen.top() + 60}},
        {{screen.left() + 50, screen.top() + 60, 300, 200}, 3, {screen.left() + 424, screen.top() + 120}},
        // Left of it when the right side has no room.
        {{right - 300, screen.top() + 60, 300, 200}, 0, {right - 300 - 14 - 220, screen.top() + 60}},
        {{right - 300, screen.top() + 60, 300, 200}, 2, {right - 300 - 14 - 220 - 40, screen.top() + 100}},
        // A window as wide as the screen, at its foot: the note stays on the screen.
        {{screen.left(), bottom - 200, screen.width(), 200}, 3, {screen.left(), bottom - 160}},
    };
    for (const auto& c : cases) {
        tab.clear_all_notes();
        tab.setGeometry(c.window);
        std::vector<StickyNote*> hidden;
        for (int i = 0; i < c.notes_before; ++i)
            hidden.push_back(tab.create_note(std::nullopt));
        for (StickyNote* note : hidden)
            note->hide();
        QTest::mouseClick(tab.add_note_button, Qt::LeftButton);
        StickyNote* added = tab.notes().back().second;
        EXPECT_EQ(added->pos(), c.expected) << c.window.x() << "," << c.window.y() << " after " << c.notes_before;
        EXPECT_TRUE(added->isVisible());
        for (StickyNote* note : hidden)
            EXPECT_FALSE(note->isVisible());
        EXPECT_EQ(tab.notes_button->text(), "Notes: ON");
        EXPECT_EQ(tab.count_notes_label->text(), QStringLiteral("Saved Notes: %1").arg(c.notes_before + 1));
    }
}

TEST_F(Notes, ANewNoteTakesTheKeyboard)
{
    tab.show();
    tab.activateWindow();
    QTest::mouseClick(tab.add_note_button, Qt::LeftButton);
    QCoreApplication::processEvents();
    StickyNote* note = tab.notes().back().second;
    ASSERT_EQ(QApplication::focusWidget(), note->editor);
    // Spaces typed now are text in the note, not presses of "Add Note".
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("raid at dawn"));
    EXPECT_EQ(tab.notes().size(), 1u);
    EXPECT_EQ(note->editor->toPlainText(), "raid at dawn");
}

TEST_F(Notes, ToggleShowsAllOrHidesAll)
{
    // With no notes nothing is visible, so every click takes the show branch.
    QTest::mouseClick(tab.notes_button, Qt::LeftButton);
    EXPECT_EQ(tab.notes_button->text(), "Notes: ON");
    QTest::mouseClick(tab.notes_button, Qt::LeftButton);
    EXPECT_EQ(tab.notes_button->text(), "Notes: ON");

    StickyNote* first = tab.create_note(std::nullopt);
    StickyNote* second = tab.create_note(std::nullopt);
    second->hide();
    QTest::mouseClick(tab.notes_button, Qt::LeftButton);
    EXPECT_EQ(tab.notes_button->text(), "Notes: OFF");
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    QTest::mouseClick(tab.notes_button, Qt::LeftButton);
    EXPECT_EQ(tab.notes_button->text(), "Notes: ON");
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
}

TEST_F(Notes, CloseButtonRemovesTheNoteAndDestroysItLater)
{
    StickyNote* note = tab.create_note(std::nullopt);
    QPointer<StickyNote> alive(note);
    QSignalSpy deleted(note, &StickyNote::deleted);
    QTest::mouseClick(note->close_button, Qt::LeftButton);
    ASSERT_EQ(deleted.count(), 1);
    EXPECT_EQ(deleted.at(0).at(0).toString(), "note_1");
    EXPECT_TRUE(tab.notes().empty());
    EXPECT_EQ(tab.count_notes_label->text(), "Saved Notes: 0");
    ASSERT_FALSE(alive.isNull());
    EXPECT_FALSE(note->isVisible());
    flush_deferred_deletes();
    EXPECT_TRUE(alive.isNull());
}

TEST_F(Notes, ClearAllClosesEveryNoteSilently)
{
    QPointer<StickyNote> first = tab.create_note(std::nullopt);
    QPointer<StickyNote> second = tab.create_note(std::nullopt);
    QSignalSpy deleted(first.data(), &StickyNote::deleted);
    tab.clear_all_notes();
    EXPECT_TRUE(tab.notes().empty());
    EXPECT_EQ(tab.count_notes_label->text(), "Saved Notes: 0");
    EXPECT_EQ(deleted.count(), 0);
    EXPECT_FALSE(first->isVisible());
    flush_deferred_deletes();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
}

TEST_F(Notes, ANoteStoredUnderATakenIdReplacesTheOldWindow)
{
    QPointer<StickyNote> old_note = tab.create_note(QStringLiteral("memo"), QStringLiteral("old"));
    tab.create_note(QStringLiteral("note_1"));
    StickyNote* new_note = tab.create_note(QStringLiteral("memo"), QStringLiteral("new"));
    EXPECT_EQ(ids(), QStringList({"memo", "note_1"}));
    EXPECT_EQ(tab.find_note(QStringLiteral("memo")), new_note);
    EXPECT_FALSE(old_note->isVisible());
    flush_deferred_deletes();
    EXPECT_TRUE(old_note.isNull());
}

TEST_F(Notes, HeaderStripDragsAndEveryReleaseEndsWithDragFinished)
{
    StickyNote* note = tab.create_note(std::nullopt, {}, 500, 500);
    QSignalSpy changed(note, &StickyNote::changed);
    QSignalSpy finished(note, &StickyNote::drag_finished);

    send_mouse(note, QEvent::MouseButtonPress, QPoint(60, 34), Qt::LeftButton);
    EXPECT_TRUE(note->dragging);
    send_mouse(note, QEvent::MouseMove, QPoint(90, 54), Qt::LeftButton);
    EXPECT_EQ(note->pos(), QPoint(530, 520));
    EXPECT_EQ(changed.count(), 1);
    send_mouse(note, QEvent::MouseButtonRelease, QPoint(90, 54), Qt::NoButton);
    EXPECT_FALSE(note->dragging);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(finished.count(), 1);

    // Below the strip a press does not drag, but its release still reports a finished drag.
    send_mouse(note, QEvent::MouseButtonPress, QPoint(60, 154), Qt::LeftButton);
    EXPECT_FALSE(note->dragging);
    send_mouse(note, QEvent::MouseMove, QPoint(90, 154), Qt::LeftButton);
    EXPECT_EQ(note->pos(), QPoint(530, 520));
    send_mouse(note, QEvent::MouseButtonRelease, QPoint(90, 154), Qt::NoButton);
    EXPECT_EQ(finished.count(), 2);

    QTest::keyClicks(note->editor, "ab");
    EXPECT_EQ(changed.count(), 3 + 2);
}

TEST_F(Notes, ReleaseSnapsTheNoteToTheMainWindow)
{
    tab.move(300, 200);
    tab.resize(820, 690);
    const int top = 200;
    const int bottom = 200 + 690;
    const int left = 300;
    struct Case {
        const char* what;
        QPoint dropped;
        QPoint snapped;
    };
    const Case cases[] = {
        {"20 px right of the right edge", {right() + 20, 500}, {right() + 14, 500}},
        {"50 px right of the right edge", {right() + 50, 500}, {right() + 50, 500}},
        {"right edge 20 px left of the gap", {left - 14 - 220 - 20, 500}, {left - 14 - 220, 500}},
        {"top 10 px below the window's top, far to the left", {20, top + 10}, {20, top}},
        {"bottom 25 px above the window's bottom", {right() + 200, bottom - 160 - 25}, {right() + 200, bottom - 160}},
        {"both edges at once", {right() + 40, top - 28}, {right() + 14, top}},
    };
    for (const Case& c : cases) {
        StickyNote* note = tab.create_note(std::nullopt, {}, c.dropped.x(), c.dropped.y());
        // A click on the bottom margin is a release on the note itself: it snaps without a drag.
        QTest::mouseClick(note, Qt::LeftButton, Qt::NoModifier, QPoint(110, 155));
        EXPECT_EQ(note->pos(), c.snapped) << c.what;
    }
    tab.snap_note_to_window(QStringLiteral("no_such_note"));
}

}  // namespace
}  // namespace cw

namespace cw {
namespace {

// Counts style changes, the costly re-polish that an unchanged sheet must not cause.
class StyleChangeCounter : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::StyleChange)
            ++count;
        return false;
    }
};

// The sheet that decides the close button's border (handed to Qt when Qt paints with it).
QString close_button_sheet(const StickyNote& note)
{
    return static_cast<const NoteCloseButton*>(note.close_button)->border_sheet();
}

TEST_F(Notes, ThemeColoursTheBorderAndAnRgbStepTouchesOnlyTheCloseButton)
{
    StickyNote* note = tab.create_note(std::nullopt);
    const Theme& neon = theme_or_default("Neon");
    note->apply_theme(neon, true, 0);
    EXPECT_TRUE(close_button_sheet(*note).contains("border: 1px solid rgba(255, 35, 35, 255)"));
    EXPECT_TRUE(note->styleSheet().contains("selection-background-color: #7c3aed"));
    EXPECT_EQ(note->grab().toImage().pixelColor(2, 80), QColor(255, 35, 35));

    StyleChangeCounter note_changes;
    note->installEventFilter(&note_changes);
    note->apply_theme(neon, true, 120);
    EXPECT_EQ(note_changes.count, 0);
    EXPECT_TRUE(close_button_sheet(*note).contains("rgba(35, 255, 35, 255)"));
    EXPECT_EQ(note->grab().toImage().pixelColor(2, 80), QColor(35, 255, 35));

    // A static border takes the theme's colour.
    note->apply_theme(neon, false, 120);
    EXPECT_TRUE(close_button_sheet(*note).contains("rgba(139, 92, 246, 255)"));
    EXPECT_EQ(note->grab().toImage().pixelColor(2, 80), QColor(0x8b, 0x5c, 0xf6));

    StyleChangeCounter button_changes;
    note->close_button->installEventFilter(&button_changes);
    note->apply_theme(neon, false, 240);
    EXPECT_EQ(button_changes.count, 0);
    EXPECT_EQ(note_changes.count, 0);
    note->removeEventFilter(&note_changes);
    note->close_button->removeEventFilter(&button_changes);
}

}  // namespace
}  // namespace cw
