// On a real X server, with the pointer driven through the server as a user's mouse would: a
// drag that starts anywhere on the header moves the window, unless it is pinned.
#include <QDeadlineTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/app.h"
#include "app/elided_label.h"
#include "overlays/crosshair_overlay.h"
#include "support/test_world.h"

namespace cw {
namespace {

void xdotool(const QStringList& arguments)
{
    const int status = QProcess::execute(QStringLiteral("xdotool"), arguments);
    ASSERT_EQ(status, 0) << "xdotool failed (tools/install-deps.sh --test installs it)";
}

// Presses at `from` (global), moves the pointer by `by` in two steps and releases.
void drag(QPoint from, QPoint by)
{
    const auto at = [](QPoint p) { return QStringList{QString::number(p.x()), QString::number(p.y())}; };
    xdotool(QStringList{"mousemove"} + at(from) + QStringList{"mousedown", "1"});
    QTest::qWait(50);
    xdotool(QStringList{"mousemove"} + at(from + by / 2));
    QTest::qWait(50);
    xdotool(QStringList{"mousemove"} + at(from + by) + QStringList{"mouseup", "1"});
}

template <typename Condition>
void wait_for(Condition done)
{
    const QDeadlineTimer deadline(2000);
    while (!done() && !deadline.hasExpired())
        QTest::qWait(20);
}

class HeaderDrag : public ::testing::Test {
protected:
    test::TestWorld world;
    CrosshairOverlay overlay;
    App window{overlay, world.outside()};

    void SetUp() override
    {
        window.move(100, 100);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.setWindowOpacity(1.0);
    }

    // Where a drag from that point of the window leaves its top-left corner.
    QPoint drag_from(QPoint local, QPoint by)
    {
        const QPoint before = window.pos();
        drag(window.mapToGlobal(local), by);
        wait_for([&] { return window.pos() != before && !window.dragging; });
        QTest::qWait(100);
        return window.pos() - before;
    }
};

TEST_F(HeaderDrag, AnyPartOfTheHeaderMovesTheWindowAndTheEdgeStillDoes)
{
    const QPoint by(60, 40);
    const QRect header = window.header_row->geometry();
    struct Case {
        const char* where;
        QPoint local;
    };
    const Case cases[] = {
        {"logo", window.logo_badge->geometry().center()},
        {"title", window.brand_label->mapTo(&window, window.brand_label->rect().center())},
        {"subtitle", window.subtitle_label->mapTo(&window, QPoint(4, window.subtitle_label->height() / 2))},
        {"empty space", QPoint(window.help_button->geometry().left() - 12, header.center().y())},
        {"edge", QPoint(window.width() / 2, 6)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drag_from(c.local, by), by) << c.where;

    // The header's buttons keep their clicks.
    const int before_x = window.pos().x();
    drag_from(window.help_button->geometry().center(), by);
    EXPECT_EQ(window.pos().x(), before_x);
}

TEST_F(HeaderDrag, PinnedWindowStaysPut)
{
    window.toggle_pin_mode();
    ASSERT_TRUE(window.locked_position);
    for (const QPoint local : {window.logo_badge->geometry().center(), QPoint(window.width() / 2, 6)})
        EXPECT_EQ(drag_from(local, QPoint(60, 40)), QPoint(0, 0));
}

}  // namespace
}  // namespace cw
