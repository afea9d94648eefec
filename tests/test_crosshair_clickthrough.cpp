// On a real X server: a click at the screen's centre, where the crosshair is drawn, must
// reach the window below the overlay.
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "overlays/crosshair_overlay.h"

namespace cw {
namespace {

// A plain window that counts the mouse presses the window system gives it.
class ClickCounter : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        ++presses;
        event->accept();
    }
};

QPoint screen_centre()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return {screen.x() + screen.width() / 2, screen.y() + screen.height() / 2};
}

// Clicks through the X server itself, as a user's mouse would, so the server and not the
// toolkit decides which window receives it.
void click_at(QPoint point)
{
    const int status = QProcess::execute(QStringLiteral("xdotool"),
                                         {QStringLiteral("mousemove"),
                                          QString::number(point.x()), QString::number(point.y()),
                                          QStringLiteral("click"), QStringLiteral("1")});
    ASSERT_EQ(status, 0) << "xdotool failed (tools/install-deps.sh --test installs it)";
}

// Lets the events in flight arrive: until `done` holds or two seconds have passed.
template <typename Condition>
void wait_for(Condition done)
{
    const QDeadlineTimer deadline(2000);
    while (!done() && !deadline.hasExpired())
        QTest::qWait(20);
}

class CrosshairClickThrough : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "needs a real X server";
        below.setWindowFlags(Qt::FramelessWindowHint);
        below.setGeometry(QGuiApplication::primaryScreen()->geometry());
        below.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&below));
    }

    ClickCounter below;
};

TEST_F(CrosshairClickThrough, AClickOnTheCrosshairReachesTheWindowBelow)
{
    CrosshairOverlay overlay;
    overlay.show_crosshair();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&overlay));
    QTest::qWait(100);

    click_at(screen_centre());
    wait_for([&] { return below.presses > 0; });
    EXPECT_EQ(below.presses, 1);
    EXPECT_TRUE(overlay.isVisible());
}

// The same click on an overlay-like window without input transparency stays in that
// window: the check above would notice a crosshair that swallowed clicks.
TEST_F(CrosshairClickThrough, AnOrdinaryWindowInTheSamePlaceTakesTheClick)
{
    ClickCounter blocker;
    blocker.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    blocker.setAttribute(Qt::WA_TranslucentBackground);
    blocker.setGeometry(QGuiApplication::primaryScreen()->geometry());
    blocker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&blocker));
    QTest::qWait(100);

    click_at(screen_centre());
    wait_for([&] { return blocker.presses > 0; });
    EXPECT_EQ(blocker.presses, 1);
    EXPECT_EQ(below.presses, 0);
}

}  // namespace
}  // namespace cw
