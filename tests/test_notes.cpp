#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "app/app.h"
#include "overlays/crosshair_overlay.h"
#include "support/fresh_settings.h"
#include "overlays/note_close_button.h"
#include "overlays/sticky_note.h"
#include "support/test_world.h"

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

class Notes : public ::testing::Test {
protected:
    ~Notes() override
    {
        window.clear_all_notes();
        flush_deferred_deletes();
    }

    test::FreshSettings fresh_settings;
    test::TestWorld world;
    CrosshairOverlay overlay;
    App window{overlay, world.outside()};

    QStringList ids() const
    {
        QStringList result;
        for (const auto& entry : window.notes)
            result << entry.first;
        return result;
    }
    int right() const { return window.x() + window.width(); }
};

TEST_F(Notes, NoteIsAFramelessToolWindowWithHeaderAndEditor)
{
    StickyNote* note = window.create_note(QStringLiteral("memo"), QStringLiteral("raid at\ndawn"), 410, 220);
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
    EXPECT_EQ(window.count_notes_label->text(), "Saved Notes: 1");
}

TEST_F(Notes, NextIdSkipsForeignIdsAndReusesTheLargestFreed)
{
    window.create_note(QStringLiteral("memo"));
    window.create_note(QStringLiteral("note_x"));
    EXPECT_EQ(window.create_note(std::nullopt)->note_id, "note_1");
    window.create_note(QStringLiteral("note_3"));
    EXPECT_EQ(window.create_note(std::nullopt)->note_id, "note_4");
    EXPECT_EQ(ids(), QStringList({"memo", "note_x", "note_1", "note_3", "note_4"}));

    window.delete_note(QStringLiteral("note_4"));
    window.delete_note(QStringLiteral("note_3"));
    EXPECT_EQ(window.create_note(std::nullopt)->note_id, "note_2");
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
        window.clear_all_notes();
        for (const QString& id : c.stored)
            window.create_note(id);
        EXPECT_EQ(window.create_note(std::nullopt)->note_id.toStdString(), c.next.toStdString())
            << c.stored.join(' ').toStdString();
        EXPECT_EQ(window.notes.size(), static_cast<std::size_t>(c.stored.size() + 1));
    }
}

TEST_F(Notes, DeletingTheLastNoteGivesItsIdToTheNextOne)
{
    window.create_note_from_button();
    window.create_note_from_button();
    ASSERT_EQ(ids(), QStringList({"note_1", "note_2"}));
    window.delete_note(QStringLiteral("note_2"));
    window.delete_note(QStringLiteral("no_such_note"));
    EXPECT_EQ(window.count_notes_label->text(), "Saved Notes: 1");
    window.create_note_from_button();
    EXPECT_EQ(ids(), QStringList({"note_1", "note_2"}));
}

TEST_F(Notes, AddNoteCascadesFromTheMainWindowAndShowsOnlyTheNewNote)
{
    window.move(300, 200);
    window.create_note(std::nullopt);
    window.create_note(std::nullopt);
    StickyNote* hidden = window.create_note(std::nullopt);
    hidden->hide();
    QTest::mouseClick(window.add_note_button, Qt::LeftButton);
    StickyNote* added = window.notes.back().second;
    EXPECT_EQ(added->pos(), QPoint(300 + 100, 200 + 150));
    EXPECT_TRUE(added->isVisible());
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(window.notes_button->text(), "Notes: ON");
    EXPECT_EQ(window.count_notes_label->text(), "Saved Notes: 4");
}

TEST_F(Notes, ToggleShowsAllOrHidesAll)
{
    // With no notes nothing is visible, so every click takes the show branch.
    QTest::mouseClick(window.notes_button, Qt::LeftButton);
    EXPECT_EQ(window.notes_button->text(), "Notes: ON");
    QTest::mouseClick(window.notes_button, Qt::LeftButton);
    EXPECT_EQ(window.notes_button->text(), "Notes: ON");

    StickyNote* first = window.create_note(std::nullopt);
    StickyNote* second = window.create_note(std::nullopt);
    second->hide();
    QTest::mouseClick(window.notes_button, Qt::LeftButton);
    EXPECT_EQ(window.notes_button->text(), "Notes: OFF");
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    QTest::mouseClick(window.notes_button, Qt::LeftButton);
    EXPECT_EQ(window.notes_button->text(), "Notes: ON");
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
}

TEST_F(Notes, CloseButtonRemovesTheNoteAndDestroysItLater)
{
    StickyNote* note = window.create_note(std::nullopt);
    QPointer<StickyNote> alive(note);
    QSignalSpy deleted(note, &StickyNote::deleted);
    QTest::mouseClick(note->close_button, Qt::LeftButton);
    ASSERT_EQ(deleted.count(), 1);
    EXPECT_EQ(deleted.at(0).at(0).toString(), "note_1");
    EXPECT_TRUE(window.notes.empty());
    EXPECT_EQ(window.count_notes_label->text(), "Saved Notes: 0");
    ASSERT_FALSE(alive.isNull());
    EXPECT_FALSE(note->isVisible());
    flush_deferred_deletes();
    EXPECT_TRUE(alive.isNull());
}

TEST_F(Notes, ClearAllClosesEveryNoteSilently)
{
    QPointer<StickyNote> first = window.create_note(std::nullopt);
    QPointer<StickyNote> second = window.create_note(std::nullopt);
    QSignalSpy deleted(first.data(), &StickyNote::deleted);
    window.clear_all_notes();
    EXPECT_TRUE(window.notes.empty());
    EXPECT_EQ(window.count_notes_label->text(), "Saved Notes: 0");
    EXPECT_EQ(deleted.count(), 0);
    EXPECT_FALSE(first->isVisible());
    flush_deferred_deletes();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
}

TEST_F(Notes, ANoteStoredUnderATakenIdReplacesTheOldWindow)
{
    QPointer<StickyNote> old_note = window.create_note(QStringLiteral("memo"), QStringLiteral("old"));
    window.create_note(QStringLiteral("note_1"));
    StickyNote* new_note = window.create_note(QStringLiteral("memo"), QStringLiteral("new"));
    EXPECT_EQ(ids(), QStringList({"memo", "note_1"}));
    EXPECT_EQ(window.find_note(QStringLiteral("memo")), new_note);
    EXPECT_FALSE(old_note->isVisible());
    flush_deferred_deletes();
    EXPECT_TRUE(old_note.isNull());
}

TEST_F(Notes, HeaderStripDragsAndEveryReleaseEndsWithDragFinished)
{
    StickyNote* note = window.create_note(std::nullopt, {}, 500, 500);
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
    window.move(300, 200);
    window.resize(820, 690);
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
        StickyNote* note = window.create_note(std::nullopt, {}, c.dropped.x(), c.dropped.y());
        // A click on the bottom margin is a release on the note itself: it snaps without a drag.
        QTest::mouseClick(note, Qt::LeftButton, Qt::NoModifier, QPoint(110, 155));
        EXPECT_EQ(note->pos(), c.snapped) << c.what;
    }
    window.snap_note_to_window(QStringLiteral("no_such_note"));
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
    StickyNote* note = window.create_note(std::nullopt);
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
