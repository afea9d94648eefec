#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/app.h"
#include "app/window_painter.h"
#include "calc/resource_folder.h"
#include "overlays/crosshair_overlay.h"
#include "settings/settings_tab.h"
#include "settings/window_controls.h"
#include "support/data_fixture.h"
#include "support/fake_dialogs.h"
#include "style/theme_tint.h"
#include "support/test_world.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

const QColor red(255, 0, 0);
const QColor green(0, 255, 0);
const QColor blue(0, 0, 255);

// Three vertical bands, red | green | blue: covering a wider-than-tall window shows a part of
// each, so where each lands tells scaling and centring apart.
void write_banded_image(const fs::path& file, int band_width, int height)
{
    fs::create_directories(file.parent_path());
    QImage image(band_width * 3, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, band_width, height, red);
    painter.fillRect(band_width, 0, band_width, height, green);
    painter.fillRect(band_width * 2, 0, band_width, height, blue);
    painter.end();
    ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "PNG"));
}

void write_plain_image(const fs::path& file, QSize size, const QColor& colour)
{
    fs::create_directories(file.parent_path());
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "PNG"));
}

// Pure red, green or blue after the channel that clearly leads (twice the others), else black.
QColor strongest_channel(const QColor& c)
{
    if (c.red() > 2 * std::max(c.green(), c.blue()))
        return red;
    if (c.green() > 2 * std::max(c.red(), c.blue()))
        return green;
    if (c.blue() > 2 * std::max(c.red(), c.green()))
        return blue;
    return Qt::black;
}

// What the window itself paints, without its child widgets, on a transparent image.
QImage render_window(App& window)
{
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    window.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

QString path_in(const fs::path& folder, const char* name)
{
    return QString::fromStdString((folder / name).string());
}

// The main window over a resource folder of the test's own; the images are written first.
class WindowBackground : public ::testing::Test {
protected:
    test::TempFolder resources;
    test::TestWorld world;
    CrosshairOverlay overlay;
    std::unique_ptr<App> window;

    void open_window()
    {
        set_resource_folder(resources.path());
        window = std::make_unique<App>(overlay, world.outside());
        window->resize(820, 690);
    }

    void TearDown() override
    {
        window.reset();
        set_resource_folder(test::fixture_path("empty"));
    }

    // The border colour of the moment (the RGB hue, or the theme's static border).
    QColor theme_border() const { return window->appearance.current_border_color(); }
};

TEST_F(WindowBackground, BrandImageCoversTheInsideCentredWithinAnOpaqueBorder)
{
    write_banded_image(resources.path() / "background.png", 40, 60);
    open_window();
    ASSERT_FALSE(window->brand_pixmap.isNull());
    EXPECT_EQ(window->brand_image_path, path_in(resources.path(), "background.png"));

    const QImage image = render_window(*window);
    const int middle = image.height() / 2;
    // Fill 812 x 682 is covered by 1364 x 682: the overhang of 552 is cut evenly, so the outer
    // bands show at the sides and the green one in the centre.
    // The theme's tint lies over the image, so each band shows as its colour, washed.
    EXPECT_EQ(strongest_channel(image.pixelColor(10, middle)), red);
    EXPECT_EQ(strongest_channel(image.pixelColor(image.width() / 2, middle)), green);
    EXPECT_EQ(strongest_channel(image.pixelColor(image.width() - 11, middle)), blue);
    // The rounded clip leaves the corner of the fill rectangle see-through.
    EXPECT_EQ(image.pixelColor(5, 5).alpha(), 0);
    // Outside the border nothing is painted; the border itself is the theme's, opaque.
    EXPECT_EQ(image.pixelColor(0, middle).alpha(), 0);
    EXPECT_EQ(image.pixelColor(3, middle), theme_border());
    EXPECT_EQ(image.pixelColor(image.width() / 2, 3), theme_border());
}

TEST_F(WindowBackground, BrandImageOpacityIsKeptWithinTwentyAndHundredPercent)
{
    write_plain_image(resources.path() / "background.png", {50, 50}, green);
    open_window();
    struct Case {
        int stored_percent;
        int alpha;
    };
    // A stored value below the slider's range still paints at 0.2.
    for (const Case c : {Case{100, 255}, Case{60, 153}, Case{20, 51}, Case{5, 51}}) {
        window->appearance.brand_image_opacity = c.stored_percent;
        const QColor centre = render_window(*window).pixelColor(410, 345);
        EXPECT_NEAR(centre.alpha(), c.alpha, 1) << c.stored_percent;
        EXPECT_EQ(strongest_channel(centre), green) << c.stored_percent;
    }
}

TEST_F(WindowBackground, SolidColourWinsOverTheBrandImageAndLightweightModeUsesItToo)
{
    write_banded_image(resources.path() / "background.png", 40, 60);
    open_window();
    window->appearance.solid_background_color = QColor(200, 30, 40);
    window->appearance.brand_image_opacity = 20;  // applies to the brand image only

    window->appearance.use_solid_background = true;
    QImage image = render_window(*window);
    EXPECT_EQ(image.pixelColor(410, 345), QColor(200, 30, 40));
    EXPECT_EQ(image.pixelColor(10, 345), QColor(200, 30, 40));
    EXPECT_EQ(image.pixelColor(5, 5).alpha(), 0);
    EXPECT_EQ(image.pixelColor(3, 345), theme_border());

    window->appearance.use_solid_background = false;
    window->appearance.lightweight_mode = true;
    image = render_window(*window);
    EXPECT_EQ(image.pixelColor(410, 345), QColor(200, 30, 40));
    EXPECT_EQ(image.pixelColor(3, 345), theme_border());
}

TEST_F(WindowBackground, WithoutAnyPictureOnlyTheBorderIsPainted)
{
    open_window();
    EXPECT_TRUE(window->brand_pixmap.isNull());
    EXPECT_TRUE(window->brand_image_path.isEmpty());
    const QImage image = render_window(*window);
    EXPECT_EQ(image.pixelColor(410, 345).alpha(), 0);
    EXPECT_EQ(image.pixelColor(10, 345).alpha(), 0);
    EXPECT_EQ(image.pixelColor(3, 345), theme_border());
    EXPECT_EQ(image.pixelColor(816, 345), theme_border());
}

TEST(WindowPainter, BorderIsOpaqueWhateverTheColoursAlpha)
{
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    WindowLook look;
    look.border_color = QColor(10, 200, 30, 40);
    paint_window(painter, image.rect(), look, nullptr);
    painter.end();
    EXPECT_EQ(image.pixelColor(3, 50), QColor(10, 200, 30));
    EXPECT_EQ(image.pixelColor(100, 96), QColor(10, 200, 30));
    EXPECT_EQ(image.pixelColor(100, 50).alpha(), 0);
}

TEST(WindowPainter, CentringRoundsEachHalfDown)
{
    struct Case {
        QRect fill;
        QSize scaled;
        QPoint origin;
    };
    const Case cases[] = {
        {{4, 4, 812, 682}, {1364, 682}, {-272, 4}},
        {{4, 4, 812, 682}, {1365, 682}, {-273, 4}},   // -553 / 2 rounds to -277, not -276
        {{4, 4, 812, 681}, {812, 1624}, {4, -468}},   // -943 / 2 rounds to -472
        {{4, 4, 10, 10}, {11, 10}, {3, 4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(centred_origin(c.fill, c.scaled), c.origin) << c.scaled.width() << "x" << c.scaled.height();
}

TEST_F(WindowBackground, ScaledImageIsReusedUntilSizeOrImageChangesWithIdenticalPixels)
{
    write_banded_image(resources.path() / "background.png", 37, 61);
    open_window();
    const auto fresh_paint = [this] {
        QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        WindowLook look;
        look.border_color = window->appearance.current_border_color();
        look.brand_image_opacity = window->appearance.brand_image_opacity;
        const ThemeTint tint = theme_tint(window->appearance.theme_name.toStdString());
        look.tint_top = tint.top;
        look.tint_bottom = tint.bottom;
        const QPixmap scaled = scale_to_cover(window->brand_pixmap, window_fill_rect(image.rect()).size());
        paint_window(painter, image.rect(), look, &scaled);
        return image;
    };

    const int before = window->brand_cache.scale_count();
    const QImage first = render_window(*window);
    window->update();
    render_window(*window);
    window->appearance.brand_image_opacity = 50;
    const QImage faded = render_window(*window);
    EXPECT_EQ(window->brand_cache.scale_count(), before + 1);
    EXPECT_EQ(faded, fresh_paint());

    window->resize(701, 563);
    EXPECT_EQ(render_window(*window), fresh_paint());
    EXPECT_EQ(window->brand_cache.scale_count(), before + 2);

    write_banded_image(resources.path() / "other.png", 20, 61);
    window->brand_pixmap = QPixmap(path_in(resources.path(), "other.png"));
    EXPECT_EQ(render_window(*window), fresh_paint());
    EXPECT_EQ(window->brand_cache.scale_count(), before + 3);
    EXPECT_NE(first, faded);
}

TEST_F(WindowBackground, BrandImageSourcesAreTriedInOrder)
{
    write_plain_image(resources.path() / "assets" / "background.png", {10, 10}, red);
    write_plain_image(resources.path() / "background.png", {10, 10}, blue);
    open_window();
    // The restore at start-up points at the top-level file, which then wins while it loads.
    EXPECT_EQ(window->brand_image_path, path_in(resources.path(), "background.png"));
    // With no path the candidates decide, in order.
    window->brand_image_path.clear();
    window->load_brand_pixmap_from_available_sources();
    EXPECT_EQ(window->brand_image_path, path_in(resources.path(), "assets/background.png"));

    // A restore points at the top-level file, which then wins while it loads.
    window->brand_image_path = path_in(resources.path(), "background.png");
    window->load_brand_pixmap_from_available_sources();
    EXPECT_EQ(window->brand_pixmap.toImage().pixelColor(0, 0), blue);

    // A path to a missing file falls back to the candidates.
    window->brand_image_path = path_in(resources.path(), "gone.png");
    window->load_brand_pixmap_from_available_sources();
    EXPECT_EQ(window->brand_image_path, path_in(resources.path(), "assets/background.png"));

    // A file that does not decode is passed over.
    test::write_text_file(resources.path() / "assets" / "background.png", "not a picture");
    window->brand_image_path.clear();
    window->load_brand_pixmap_from_available_sources();
    EXPECT_EQ(window->brand_image_path, path_in(resources.path(), "background.png"));

    fs::remove(resources.path() / "background.png");
    window->load_brand_pixmap_from_available_sources();
    EXPECT_TRUE(window->brand_image_path.isEmpty());
    EXPECT_TRUE(window->brand_pixmap.isNull());
}

TEST_F(WindowBackground, HeaderIconFitsTheBadgeOrFallsBackToTheGlyph)
{
    write_plain_image(resources.path() / "wizard_small.png", {72, 48}, green);
    open_window();
    EXPECT_EQ(window->logo_badge->pixmap().size(), QSize(36, 24));
    EXPECT_TRUE(window->logo_badge->text().isEmpty());

    // An undecodable icon counts as none, and the glyph replaces the picture.
    test::write_text_file(resources.path() / "wizard_small.png", "broken");
    EXPECT_TRUE(window->load_header_icon_pixmap().isNull());
    window->update_header_icon();
    EXPECT_EQ(window->logo_badge->text(), QString::fromUtf8("\u2316"));
    EXPECT_TRUE(window->logo_badge->pixmap().isNull());

    write_plain_image(resources.path() / "assets" / "wizard_small.png", {20, 40}, red);
    window->update_header_icon();
    EXPECT_EQ(window->logo_badge->pixmap().size(), QSize(18, 36));
    EXPECT_TRUE(window->logo_badge->text().isEmpty());
}

TEST_F(WindowBackground, SizePresetKeepsTheTopLeftCorner)
{
    open_window();
    window->move(123, 45);
    window->show();
    window->change_size_preset(QStringLiteral("Small"));
    EXPECT_EQ(window->geometry(), QRect(123, 45, 700, 560));
    EXPECT_EQ(window->size_preset, "Small");

    window->change_size_preset(QStringLiteral("Huge"));
    window->apply_size_preset(QStringLiteral("small"), false);
    EXPECT_EQ(window->geometry(), QRect(123, 45, 700, 560));
    EXPECT_EQ(window->size_preset, "Small");

    window->apply_size_preset(QStringLiteral("Large"), false);
    EXPECT_EQ(window->geometry(), QRect(123, 45, 980, 800));
    EXPECT_EQ(window->size_preset, "Large");
}

TEST(SolidColourButton, TextTurnsBlackAboveLightness140)
{
    struct Case {
        QColor colour;
        const char* text;
    };
    const Case cases[] = {
        {QColor(140, 140, 140), "#ffffff"}, {QColor(141, 141, 141), "#000000"},
        {QColor(255, 0, 0), "#ffffff"},     {QColor(255, 255, 0), "#ffffff"},  {QColor(255, 255, 128), "#000000"},
        {QColor(0, 0, 0), "#ffffff"},       {QColor(255, 255, 255), "#000000"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(solid_color_button_style(c.colour).endsWith(QStringLiteral(";color: %1;").arg(c.text)))
            << c.colour.name().toStdString();
    EXPECT_EQ(solid_color_button_style(QColor(12, 200, 3)),
              "padding: 10px 14px; border-radius: 12px; font-weight: 800;"
              "background-color: rgb(12, 200, 3);color: #ffffff;");
}

TEST_F(WindowBackground, SolidBackgroundControlsShowTheStateAndTheColour)
{
    open_window();
    test::FakeDialogs& dialogs = world.dialogs;

    window->settings_tab->toggle_solid_background();
    EXPECT_TRUE(window->appearance.use_solid_background);
    EXPECT_EQ(window->settings_tab->solid_background_button->text(), "Solid Background: ON");
    window->settings_tab->toggle_solid_background();
    EXPECT_EQ(window->settings_tab->solid_background_button->text(), "Solid Background: OFF");

    // The chosen colour is kept opaque.
    dialogs.next_color = QColor(230, 230, 200, 90);
    window->settings_tab->pick_solid_background_color();
    EXPECT_EQ(dialogs.log, QStringList{"color: Pick Solid Background Color"});
    EXPECT_EQ(window->appearance.solid_background_color, QColor(230, 230, 200));
    EXPECT_TRUE(window->settings_tab->solid_background_color_button->styleSheet().contains(
        "rgb(230, 230, 200);color: #000000;"));

    // Cancelling changes nothing.
    dialogs.next_color = QColor();
    window->settings_tab->pick_solid_background_color();
    EXPECT_EQ(window->appearance.solid_background_color, QColor(230, 230, 200));
}

TEST_F(WindowBackground, OpacityPinAndAlwaysOnTopControls)
{
    open_window();
    window->settings_tab->change_opacity(5);
    EXPECT_EQ(window->appearance.brand_image_opacity, 20);
    EXPECT_EQ(window->settings_tab->bg_opacity_value->text(), "20%");
    window->settings_tab->change_opacity(140);
    EXPECT_EQ(window->appearance.brand_image_opacity, 100);
    window->settings_tab->change_opacity(64);
    EXPECT_EQ(window->settings_tab->bg_opacity_value->text(), "64%");

    window->toggle_pin_mode();
    EXPECT_TRUE(window->locked_position);
    EXPECT_EQ(window->pin_button->text(), "Pin: ON");
    window->toggle_pin_mode();
    EXPECT_EQ(window->pin_button->text(), "Pin: OFF");

    window->settings_tab->always_on_top_checkbox->setChecked(false);
    EXPECT_FALSE(window->always_on_top);
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    window->settings_tab->always_on_top_checkbox->setChecked(true);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// The mean colour of the window's own paint inside its border.
QColor mean_background(App& window)
{
    const QImage image = render_window(window).convertToFormat(QImage::Format_ARGB32);
    const QRect inside = window_fill_rect(image.rect()).adjusted(30, 30, -30, -30);
    qint64 sum[3] = {0, 0, 0};
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            sum[0] += c.red();
            sum[1] += c.green();
            sum[2] += c.blue();
        }
    const qint64 count = qint64(inside.width()) * inside.height();
    return QColor(int(sum[0] / count), int(sum[1] / count), int(sum[2] / count));
}

int colour_distance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// Over the shipped brand image, each theme's background differs from every other's by a
// clear step of mean colour; in lightweight mode every theme paints the same plain fill.
TEST_F(WindowBackground, ThemesTellApartByTheirBackgroundAndLightweightStaysPlain)
{
    fs::copy_file(test::shipped_resources() / "background.png", resources.path() / "background.png");
    open_window();
    ASSERT_FALSE(window->brand_pixmap.isNull());

    std::vector<std::pair<std::string, QColor>> means;
    for (const auto& [name, theme] : THEMES()) {
        window->appearance.theme_name = QString::fromStdString(name);
        means.emplace_back(name, mean_background(*window));
    }
    for (std::size_t i = 0; i < means.size(); ++i)
        for (std::size_t j = i + 1; j < means.size(); ++j)
            EXPECT_GE(colour_distance(means[i].second, means[j].second), 30)
                << means[i].first << " " << means[i].second.name().toStdString() << " against "
                << means[j].first << " " << means[j].second.name().toStdString();

    window->appearance.lightweight_mode = true;
    window->appearance.theme_name = QStringLiteral("Neon");
    const QColor plain = mean_background(*window);
    EXPECT_EQ(plain, window->appearance.solid_background_color);
    window->appearance.theme_name = QStringLiteral("Pro Dark");
    EXPECT_EQ(mean_background(*window), plain);
}

}  // namespace
}  // namespace cw
