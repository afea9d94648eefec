#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "overlays/crosshair_overlay.h"

namespace cw {
namespace {

// The kinds of pixel the built-in styles leave on a transparent window.
// `mixed` is any other pixel, such as an antialiased edge between the two.
enum class Ink { none, dark, colour, mixed };

const QColor test_colour(0, 255, 0);

Ink ink_at(const QImage& image, int x, int y)
{
    const QColor pixel = image.pixelColor(x, y);
    if (pixel.alpha() == 0)
        return Ink::none;
    if (pixel.green() > 200 && pixel.red() < 40 && pixel.blue() < 40 && pixel.alpha() > 200)
        return Ink::colour;
    if (pixel.red() < 40 && pixel.green() < 40 && pixel.blue() < 40)
        return Ink::dark;
    return Ink::mixed;
}

const char* ink_name(Ink ink)
{
    switch (ink) {
    case Ink::none:
        return "none";
    case Ink::dark:
        return "dark";
    case Ink::colour:
        return "colour";
    case Ink::mixed:
        return "mixed";
    }
    return "?";
}

// True when every pixel outside `box` is fully transparent.
bool blank_outside(const QImage& image, const QRect& box)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!box.contains(x, y) && qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

bool blank(const QImage& image)
{
    return blank_outside(image, QRect());
}

QImage solid_image(int width, int height, const QColor& colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

class CrosshairOverlayTest : public ::testing::Test {
protected:
    CrosshairOverlay overlay;
    QTemporaryDir folder;

    // Paints the overlay as it would appear on a screen of the given size.
    QImage render(QSize screen = {1920, 1080})
    {
        overlay.resize(screen);
        QImage image(screen, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        overlay.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    QString write_image(const QString& name, const QImage& image)
    {
        const QString path = folder.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    QString write_bytes(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
};

TEST_F(CrosshairOverlayTest, StartsHiddenAsAClickThroughWindowOverTheWholeScreen)
{
    EXPECT_EQ(overlay.windowTitle(), "Crosshair Overlay");
    const Qt::WindowFlags flags = overlay.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(overlay.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(overlay.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(overlay.geometry(), QGuiApplication::primaryScreen()->geometry());
    EXPECT_FALSE(overlay.isVisible());

    EXPECT_FALSE(overlay.enabled);
    EXPECT_EQ(overlay.crosshair_style, 0);
    EXPECT_EQ(overlay.crosshair_color, QColor(255, 255, 255, 235));
    EXPECT_EQ(overlay.crosshair_mode, "built_in");
    EXPECT_TRUE(overlay.custom_crosshair_path.isEmpty());
    EXPECT_TRUE(overlay.custom_crosshair_pixmap.isNull());
    EXPECT_EQ(overlay.custom_crosshair_size, 125);
    EXPECT_EQ(overlay.custom_crosshair_opacity, 255);
}

TEST_F(CrosshairOverlayTest, ShowHideAndToggleFollowEnabled)
{
    overlay.show_crosshair();
    EXPECT_TRUE(overlay.enabled);
    EXPECT_TRUE(overlay.isVisible());
    overlay.toggle_crosshair();
    EXPECT_FALSE(overlay.enabled);
    EXPECT_FALSE(overlay.isVisible());
    overlay.toggle_crosshair();
    EXPECT_TRUE(overlay.isVisible());
    overlay.hide_crosshair();
    EXPECT_FALSE(overlay.isVisible());
}

TEST_F(CrosshairOverlayTest, EveryChangeWhileShownRefitsTheWindowToTheScreen)
{
    overlay.show_crosshair();
    overlay.setGeometry(10, 10, 300, 200);
    overlay.set_crosshair_style(1);
    EXPECT_EQ(overlay.geometry(), QGuiApplication::primaryScreen()->geometry());
    EXPECT_TRUE(overlay.isVisible());
}

TEST_F(CrosshairOverlayTest, SettersWhileDisabledChangeTheFieldsButShowNothing)
{
    const QString image = write_image("mark.png", solid_image(20, 20, Qt::red));
    overlay.set_crosshair_style(2);
    overlay.set_crosshair_color(QColor(1, 2, 3));
    overlay.set_custom_crosshair_size(64);
    overlay.set_custom_crosshair_opacity(100);
    ASSERT_TRUE(overlay.set_custom_crosshair(image));
    overlay.set_crosshair_mode("custom");

    EXPECT_EQ(overlay.crosshair_style, 2);
    EXPECT_EQ(overlay.crosshair_color, QColor(1, 2, 3, 235));
    EXPECT_EQ(overlay.custom_crosshair_size, 64);
    EXPECT_EQ(overlay.custom_crosshair_opacity, 100);
    EXPECT_EQ(overlay.crosshair_mode, "custom");
    EXPECT_FALSE(overlay.isVisible());
    EXPECT_TRUE(blank(render()));
}

TEST_F(CrosshairOverlayTest, SizeAndOpacityAreClampedToWholeNumbers)
{
    const struct {
        double value;
        int size;
        int opacity;
    } cases[] = {{8, 16, 25},      {300, 256, 255}, {0, 16, 25},     {16, 16, 25},
                 {256, 256, 255},  {25, 25, 25},    {99.9, 99, 99},  {-5, 16, 25}};
    for (const auto& c : cases) {
        overlay.set_custom_crosshair_size(c.value);
        overlay.set_custom_crosshair_opacity(c.value);
        EXPECT_EQ(overlay.custom_crosshair_size, c.size) << c.value;
        EXPECT_EQ(overlay.custom_crosshair_opacity, c.opacity) << c.value;
    }
}

TEST_F(CrosshairOverlayTest, ColourKeepsAlpha235AndInvalidColoursAreIgnored)
{
    overlay.set_crosshair_color(QColor(10, 20, 30, 255));
    EXPECT_EQ(overlay.crosshair_color, QColor(10, 20, 30, 235));
    overlay.set_crosshair_color(QColor(40, 50, 60, 0));
    EXPECT_EQ(overlay.crosshair_color, QColor(40, 50, 60, 235));
    overlay.set_crosshair_color(QColor());
    EXPECT_EQ(overlay.crosshair_color, QColor(40, 50, 60, 235));
}

TEST_F(CrosshairOverlayTest, CustomModeNeedsALoadedImage)
{
    overlay.set_crosshair_mode("custom");
    EXPECT_EQ(overlay.crosshair_mode, "built_in");

    const QString image = write_image("mark.png", solid_image(20, 20, Qt::red));
    ASSERT_TRUE(overlay.set_custom_crosshair(image));
    EXPECT_EQ(overlay.crosshair_mode, "custom");
    EXPECT_EQ(overlay.custom_crosshair_path, image);
    EXPECT_EQ(overlay.custom_crosshair_pixmap.size(), QSize(20, 20));

    overlay.set_crosshair_mode("something else");
    EXPECT_EQ(overlay.crosshair_mode, "built_in");
    overlay.set_crosshair_mode("custom");
    EXPECT_EQ(overlay.crosshair_mode, "custom");
    // Choosing a style, even the current one, goes back to the built-in mark.
    overlay.set_crosshair_style(overlay.crosshair_style);
    EXPECT_EQ(overlay.crosshair_mode, "built_in");

    overlay.set_crosshair_mode("custom");
    overlay.clear_custom_crosshair();
    EXPECT_EQ(overlay.crosshair_mode, "built_in");
    EXPECT_TRUE(overlay.custom_crosshair_path.isEmpty());
    EXPECT_TRUE(overlay.custom_crosshair_pixmap.isNull());
    EXPECT_TRUE(QFile::exists(image));
}

TEST_F(CrosshairOverlayTest, AFileThatCannotBeUsedChangesNothing)
{
    const QString good = write_image("good.png", solid_image(20, 20, Qt::red));
    ASSERT_TRUE(overlay.set_custom_crosshair(good));
    overlay.set_crosshair_mode("custom");

    const QString not_image = write_bytes("notes.png", "just some text, not a picture\n");
    for (const QString& path : {QString(), folder.filePath("missing.png"), not_image, folder.path()}) {
        EXPECT_FALSE(overlay.set_custom_crosshair(path)) << path.toStdString();
        EXPECT_EQ(overlay.custom_crosshair_path, good);
        EXPECT_EQ(overlay.custom_crosshair_pixmap.size(), QSize(20, 20));
        EXPECT_EQ(overlay.crosshair_mode, "custom");
    }
}

TEST_F(CrosshairOverlayTest, BuiltInArmsSitAtTheirCoordinatesAroundTheCentre)
{
    overlay.set_crosshair_color(test_colour);
    overlay.show_crosshair();

    // The arms run from (945,540) to (955,540), (965,540) to (975,540), (960,525) to
    // (960,535) and (960,545) to (960,555): a 2-pixel coloured stroke with square caps over
    // a 4-pixel dark one, so along each arm the colour reaches one pixel past the ends
    // and the dark rim one more.
    const struct {
        QPoint point;
        Ink style0;
        Ink style1;
    } probes[] = {
        // left arm, along its length and across it
        {{942, 540}, Ink::none, Ink::none},     {{943, 540}, Ink::dark, Ink::dark},
        {{944, 540}, Ink::colour, Ink::colour}, {{950, 540}, Ink::colour, Ink::colour},
        {{955, 540}, Ink::colour, Ink::colour}, {{956, 540}, Ink::dark, Ink::dark},
        {{950, 539}, Ink::colour, Ink::colour}, {{950, 538}, Ink::dark, Ink::dark},
        {{950, 541}, Ink::dark, Ink::dark},     {{950, 542}, Ink::none, Ink::none},
        {{950, 537}, Ink::none, Ink::none},
        // right arm
        {{963, 540}, Ink::dark, Ink::dark},     {{964, 540}, Ink::colour, Ink::colour},
        {{975, 540}, Ink::colour, Ink::colour}, {{976, 540}, Ink::dark, Ink::dark},
        {{977, 540}, Ink::none, Ink::none},
        // top arm
        {{960, 522}, Ink::none, Ink::none},     {{960, 523}, Ink::dark, Ink::dark},
        {{960, 524}, Ink::colour, Ink::colour}, {{959, 530}, Ink::colour, Ink::colour},
        {{958, 530}, Ink::dark, Ink::dark},     {{961, 530}, Ink::dark, Ink::dark},
        {{960, 535}, Ink::colour, Ink::colour}, {{960, 536}, Ink::dark, Ink::dark},
        // bottom arm
        {{960, 544}, Ink::colour, Ink::colour}, {{960, 555}, Ink::colour, Ink::colour},
        {{960, 556}, Ink::dark, Ink::dark},     {{960, 557}, Ink::none, Ink::none},
        // the centre: empty for the cross, the dot for style 1
        {{960, 540}, Ink::none, Ink::colour},   {{959, 539}, Ink::none, Ink::colour},
        {{956, 536}, Ink::none, Ink::none},
    };
    for (int style : {0, 1}) {
        overlay.set_crosshair_style(style);
        const QImage image = render();
        for (const auto& probe : probes) {
            const Ink expected = style == 0 ? probe.style0 : probe.style1;
            EXPECT_STREQ(ink_name(ink_at(image, probe.point.x(), probe.point.y())), ink_name(expected))
                << "style " << style << " at " << probe.point.x() << "," << probe.point.y();
        }
        EXPECT_TRUE(blank_outside(image, QRect(QPoint(943, 523), QPoint(977, 557)))) << "style " << style;
    }
}

TEST_F(CrosshairOverlayTest, DotCrossHasADarkRimAroundItsDot)
{
    overlay.set_crosshair_color(test_colour);
    overlay.show_crosshair();
    overlay.set_crosshair_style(1);
    const QImage image = render();
    // The coloured dot (radius 2) sits on a dark one of radius 3, between the arms' ends.
    const QColor rim = image.pixelColor(960, 537);
    EXPECT_GT(rim.alpha(), 60);
    EXPECT_LT(rim.green(), 60);
}

TEST_F(CrosshairOverlayTest, CircleDotDrawsARingOfRadiusTenAndADot)
{
    overlay.set_crosshair_color(test_colour);
    overlay.show_crosshair();
    overlay.set_crosshair_style(2);
    const QImage image = render();
    const struct {
        QPoint point;
        Ink ink;
    } probes[] = {
        {{950, 540}, Ink::colour}, {{969, 540}, Ink::colour}, {{960, 530}, Ink::colour},
        {{960, 549}, Ink::colour}, {{948, 540}, Ink::dark},   {{971, 540}, Ink::dark},
        {{946, 540}, Ink::none},   {{953, 540}, Ink::none},   {{960, 540}, Ink::colour},
        {{945, 540}, Ink::none},   {{960, 525}, Ink::none},
    };
    for (const auto& probe : probes)
        EXPECT_STREQ(ink_name(ink_at(image, probe.point.x(), probe.point.y())), ink_name(probe.ink))
            << probe.point.x() << "," << probe.point.y();
    EXPECT_TRUE(blank_outside(image, QRect(QPoint(947, 527), QPoint(973, 553))));
}

TEST_F(CrosshairOverlayTest, UnknownStylesAndADisabledOverlayDrawNothing)
{
    overlay.show_crosshair();
    for (int style : {3, -1, 1000}) {
        overlay.set_crosshair_style(style);
        EXPECT_TRUE(blank(render())) << style;
        EXPECT_TRUE(overlay.isVisible());
    }
    overlay.set_crosshair_style(0);
    EXPECT_FALSE(blank(render()));
    overlay.hide_crosshair();
    EXPECT_TRUE(blank(render()));
}

TEST_F(CrosshairOverlayTest, CentreIsRoundedDown)
{
    overlay.set_crosshair_color(test_colour);
    overlay.show_crosshair();
    const QImage image = render({1365, 767});
    // cx = 682, cy = 383: the left arm's colour runs from 666 to 677.
    EXPECT_EQ(ink_at(image, 666, 383), Ink::colour);
    EXPECT_EQ(ink_at(image, 665, 383), Ink::dark);
    EXPECT_EQ(ink_at(image, 677, 383), Ink::colour);
    EXPECT_EQ(ink_at(image, 682, 367), Ink::colour);
}

TEST_F(CrosshairOverlayTest, CustomImageIsFittedIntoTheSquareAndCentred)
{
    const struct {
        QSize source;
        int size;
        QRect drawn;
    } cases[] = {
        {{64, 64}, 125, QRect(960 - 62, 540 - 62, 125, 125)},
        {{250, 125}, 125, QRect(960 - 62, 540 - 31, 125, 62)},
        {{40, 80}, 16, QRect(960 - 4, 540 - 8, 8, 16)},
        {{300, 300}, 256, QRect(960 - 128, 540 - 128, 256, 256)},
    };
    overlay.show_crosshair();
    for (const auto& c : cases) {
        ASSERT_TRUE(overlay.set_custom_crosshair(
            write_image(QStringLiteral("custom_%1x%2.png").arg(c.source.width()).arg(c.source.height()),
                        solid_image(c.source.width(), c.source.height(), Qt::red))));
        overlay.set_custom_crosshair_size(c.size);
        const QImage image = render();
        const QRect& r = c.drawn;
        for (const QPoint corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight(), r.center()})
            EXPECT_EQ(image.pixelColor(corner), QColor(Qt::red)) << c.size << " at " << corner.x() << "," << corner.y();
        EXPECT_TRUE(blank_outside(image, r)) << c.source.width() << "x" << c.source.height();
        // The image keeps its loaded size; only the drawing is scaled.
        EXPECT_EQ(overlay.custom_crosshair_pixmap.size(), c.source);
    }
}

TEST_F(CrosshairOverlayTest, CustomImageIsDrawnAtItsOpacityWithoutTheBuiltInMark)
{
    ASSERT_TRUE(overlay.set_custom_crosshair(write_image("mark.png", solid_image(16, 16, Qt::red))));
    overlay.show_crosshair();
    overlay.set_custom_crosshair_size(16);
    for (int opacity : {255, 128, 25}) {
        overlay.set_custom_crosshair_opacity(opacity);
        const QImage image = render();
        EXPECT_NEAR(qAlpha(image.pixel(960, 540)), opacity, 2) << opacity;
        // The arm at (945,540) lies outside the 16-pixel image and stays empty.
        EXPECT_TRUE(blank_outside(image, QRect(952, 532, 16, 16))) << opacity;
    }
}

TEST_F(CrosshairOverlayTest, ACustomImageStaysAfterItsFileIsDeleted)
{
    const QString path = write_image("mark.png", solid_image(32, 32, Qt::red));
    ASSERT_TRUE(overlay.set_custom_crosshair(path));
    overlay.set_custom_crosshair_size(32);
    overlay.show_crosshair();
    ASSERT_TRUE(QFile::remove(path));
    overlay.set_custom_crosshair_opacity(255);
    EXPECT_EQ(render().pixelColor(960, 540), QColor(Qt::red));
    overlay.clear_custom_crosshair();
    overlay.set_crosshair_color(test_colour);
    EXPECT_EQ(ink_at(render(), 950, 540), Ink::colour);
}

}  // namespace
}  // namespace cw
