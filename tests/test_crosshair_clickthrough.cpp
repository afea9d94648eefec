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
        // Short of the screen's size, so that a window manager does not take it for a
        // full-screen window, which it would stack above every always-on-top one.
        below.setGeometry(QGuiApplication::primaryScreen()->geometry().adjusted(40, 40, -40, -40));
        below.show();
        // Now and then the window manager, just started beside many other tests, never maps
        // the window it was asked to map; asked again, it does.
        if (!QTest::qWaitForWindowExposed(&below, 5000)) {
            below.hide();
            below.show();
        }
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&below, 15000));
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

// The player clicks into the game: the mark must still be drawn over it. Under a window
// manager also a full-screen game window that opens after the crosshair and takes the focus
// stays below the mark: a manager stacks full-screen windows above its always-on-top ones,
// so only an unmanaged overlay stays over it. (On a bare server nothing restacks, and the
// newest window is simply on top.)
TEST_F(CrosshairClickThrough, TheMarkStaysOverTheWindowThatComesToTheFront)
{
    CrosshairOverlay overlay;
    overlay.set_crosshair_style(1);  // "Dot + Cross": the centre pixel is the colour
    overlay.set_crosshair_color(QColor(0, 255, 0));
    overlay.show_crosshair();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&overlay));

    click_at(screen_centre());
    wait_for([&] { return below.presses > 0; });
    ClickCounter later;
    if (qEnvironmentVariableIsSet("CINDERWATCH_TEST_WM")) {
        later.setWindowFlags(Qt::FramelessWindowHint);
        later.setGeometry(QGuiApplication::primaryScreen()->geometry());
        later.show();
        later.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&later));
        wait_for([&] { return later.isActiveWindow(); });
    }
    QTest::qWait(200);

    const QPoint centre = screen_centre();
    const QColor pixel =
        QGuiApplication::primaryScreen()->grabWindow(0, centre.x(), centre.y(), 1, 1).toImage().pixelColor(0, 0);
    EXPECT_GT(pixel.green(), 150) << pixel.name().toStdString();
    EXPECT_LT(pixel.red(), 80) << pixel.name().toStdString();
    EXPECT_LT(pixel.blue(), 80) << pixel.name().toStdString();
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
