// On a real X server, with and without a window manager: the stats box and a note open where
// they were put, follow a drag of the real mouse, and a note takes the keys typed into it.
// Unlike the crosshair they must stay ordinary windows that take the mouse and the focus.
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "overlays/note_editor.h"
#include "overlays/stats_overlay.h"
#include "overlays/sticky_note.h"
#include "support/fake_ping.h"

namespace cw {
namespace {

void xdotool(const QStringList& arguments)
{
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments), 0) << arguments.join(u' ').toStdString();
}

QString number(int value)
{
    return QString::number(value);
}

template <typename Condition>
bool wait_for(Condition done)
{
    const QDeadlineTimer deadline(2000);
    while (!done() && !deadline.hasExpired())
        QTest::qWait(20);
    return done();
}

// True once the condition has held for 300 ms without a break, within 4 s.
template <typename Condition>
bool holds_for_a_while(Condition done)
{
    const QDeadlineTimer deadline(4000);
    QDeadlineTimer held(300);
    while (!deadline.hasExpired()) {
        if (!done())
            held.setRemainingTime(300);
        else if (held.hasExpired())
            return true;
        QTest::qWait(20);
    }
    return false;
}

// Presses the left button at `from` (global), moves the mouse in steps by `by`, releases.
void drag(QPoint from, QPoint by)
{
    xdotool({QStringLiteral("mousemove"), number(from.x()), number(from.y()), QStringLiteral("mousedown"),
             QStringLiteral("1")});
    QTest::qWait(50);
    for (int step = 1; step <= 4; ++step) {
        const QPoint at = from + by * step / 4;
        xdotool({QStringLiteral("mousemove"), number(at.x()), number(at.y())});
        QTest::qWait(30);
    }
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
}

TEST(OverlayDrag, StatsBoxAndNoteOpenWhereTheyWerePutAndFollowTheMouse)
{
    StatsOverlay stats(std::make_shared<test::FakePingRunner>());
    stats.move(300, 220);
    StickyNote note(QStringLiteral("note_1"), QString(), 640, 420);
    const struct {
        const char* name;
        QWidget* window;
        QPoint start;
        QPoint grip;  // where the drag takes hold, from the window's top-left
    } cases[] = {
        {"stats box", &stats, {300, 220}, {40, 20}},
        {"note header", &note, {640, 420}, {60, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(c.window));
        // A window manager places the window after mapping it and reparents it into its frame,
        // meanwhile Qt may report the frame's origin for a moment: the place must hold.
        EXPECT_TRUE(holds_for_a_while([&] { return c.window->frameGeometry().topLeft() == c.start; }))
            << c.window->frameGeometry().x() << "," << c.window->frameGeometry().y();

        const QPoint by(120, 80);
        drag(c.start + c.grip, by);
        EXPECT_TRUE(wait_for([&] { return c.window->frameGeometry().topLeft() == c.start + by; }))
            << c.window->frameGeometry().x() << "," << c.window->frameGeometry().y();
    }

    // A click into the note's text gives it the keyboard: what is typed lands there.
    const QPoint text_spot = note.editor->mapToGlobal(note.editor->rect().center());
    xdotool({QStringLiteral("mousemove"), number(text_spot.x()), number(text_spot.y()), QStringLiteral("click"),
             QStringLiteral("1")});
    ASSERT_TRUE(wait_for([&] { return note.editor->hasFocus() && note.isActiveWindow(); }));
    xdotool({QStringLiteral("type"), QStringLiteral("raid 4")});
    EXPECT_TRUE(wait_for([&] { return note.editor->toPlainText() == QStringLiteral("raid 4"); }))
        << note.editor->toPlainText().toStdString();
}

}  // namespace
}  // namespace cw
