// On a real X server of two screens (1280x1024 and 800x600, both named alike by Xvfb): the
// crosshair covers the chosen screen and draws its mark at that screen's centre, moved by
// the offset, and a saved choice whose screen is gone falls back to the primary one.
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "overlays/crosshair_overlay.h"

namespace cw {
namespace {

const QColor mark_colour(0, 255, 0);

bool is_mark(const QColor& pixel)
{
    return pixel.green() > 150 && pixel.red() < 80 && pixel.blue() < 80;
}

// What the screen shows at a point of its own coordinates.
QColor on_screen(QScreen* screen, QPoint at)
{
    return screen->grabWindow(0, at.x(), at.y(), 1, 1).toImage().pixelColor(0, 0);
}

class CrosshairScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "needs a real X server";
        screens = QGuiApplication::screens();
        ASSERT_EQ(screens.size(), 2) << "needs the two screens of CINDERWATCH_XVFB_SCREENS";
        // "Dot + Cross": the pixel at the mark's centre is the colour.
        overlay.set_crosshair_style(1);
        overlay.set_crosshair_color(mark_colour);
    }

    QList<QScreen*> screens;
    CrosshairOverlay overlay;
};

TEST_F(CrosshairScreens, TheMarkSitsAtTheChosenScreensCentrePlusTheOffset)
{
    const struct {
        int index;  // chosen place in the screen list
        QPoint offset;
        int expected_screen;
        QPoint expected_centre;  // in that screen's coordinates
    } cases[] = {
        {1, {10, -5}, 1, {410, 295}},
        {1, {0, 0}, 1, {400, 300}},
        {0, {10, -5}, 0, {650, 507}},
        {7, {0, 0}, 0, {640, 512}},  // no such screen: the primary
    };
    overlay.show_crosshair();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.index << " offset " << c.offset.x() << "," << c.offset.y());
        overlay.set_crosshair_screen(c.index);
        overlay.set_crosshair_offset(c.offset.x(), c.offset.y());
        QScreen* screen = screens[c.expected_screen];
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&overlay));
        QTest::qWait(150);
        EXPECT_EQ(overlay.screen(), screen);
        EXPECT_EQ(overlay.geometry(), screen->geometry());

        EXPECT_TRUE(is_mark(on_screen(screen, c.expected_centre))) << on_screen(screen, c.expected_centre).name().toStdString();
        // The dot is 4 pixels across: 3 pixels beside its centre there is no colour.
        EXPECT_FALSE(is_mark(on_screen(screen, c.expected_centre + QPoint(3, 3))));
        QScreen* other = screens[1 - c.expected_screen];
        const QPoint other_centre = other->geometry().center() - other->geometry().topLeft();
        EXPECT_FALSE(is_mark(on_screen(other, other_centre + c.offset))) << "a mark left on the other screen";
    }
}

TEST_F(CrosshairScreens, ASavedChoiceFindsItsScreenOrFallsBackToThePrimary)
{
    const QString name = screens[1]->name();  // the same as the first screen's on Xvfb
    const struct {
        QString name;
        int index;
        int expected;
    } cases[] = {
        {name, 1, 1},                          // the place tells screens of one name apart
        {name, 9, 0},                          // the place is gone: the first of that name
        {QStringLiteral("HDMI-9"), 1, 0},      // the screen is gone: the primary
        {name, -1, 0},                         // no choice: the primary
    };
    for (const auto& c : cases) {
        overlay.restore_crosshair_screen(c.name, c.index);
        EXPECT_EQ(overlay.target_screen(), screens[c.expected]) << c.name.toStdString() << " " << c.index;
    }
    overlay.set_crosshair_offset(5000, -5000);
    EXPECT_EQ(overlay.crosshair_offset_x, CROSSHAIR_OFFSET_LIMIT);
    EXPECT_EQ(overlay.crosshair_offset_y, -CROSSHAIR_OFFSET_LIMIT);
}

}  // namespace
}  // namespace cw
