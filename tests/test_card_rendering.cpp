// The card markup as Qt's rich text shows it: a page of every builder, rendered by a real
// QTextBrowser and saved as a picture, must show the icons and the theme's colours.
#include <QImage>
#include <QPainter>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include "app/result_view.h"
#include "calc/cards.h"
#include "calc/eco_raid.h"
#include "calc/game_data.h"
#include "calc/item_icons.h"
#include "calc/queries.h"
#include "calc/raid_mix.h"
#include "calc/resource_folder.h"
#include "calc/results_page.h"
#include "calc/search_input.h"
#include "calc/structures.h"
#include "support/data_fixture.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

const QColor header_icon_colour(255, 0, 255);   // c4.png
const QColor bomb_icon_colour(0, 128, 255);     // propain_bomb.png

void write_icon(const fs::path& file, const QColor& colour)
{
    fs::create_directories(file.parent_path());
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "PNG"));
}

int count_pixels(const QImage& image, const QColor& colour, int tolerance = 0)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= tolerance &&
                std::abs(c.green() - colour.green()) <= tolerance &&
                std::abs(c.blue() - colour.blue()) <= tolerance)
                ++count;
        }
    return count;
}

TEST(CardRendering, ResultsPageShowsIconsAndThemeColours)
{
    // A resource folder whose path needs percent-encoding in the icons' URIs.
    test::TempFolder temp;
    const fs::path resources = temp.path() / "Cinder watch #1 %";
    for (const char* file : {"items_base.json", "raid.json", "recycler.json", "aliases.json"})
        test::write_text_file(resources / "data" / file, "{}");
    load_game_data(resources);
    set_resource_folder(resources);
    clear_icon_path_cache();
    write_icon(resources / "rust_icons" / "c4.png", header_icon_colour);
    write_icon(resources / "rust_icons" / "propain_bomb.png", bomb_icon_colour);

    const Theme& theme = *find_theme("Neon");
    const std::string page =
        build_result_header_html("c4", 3, theme) +
        format_card_html("HEALTH", build_health_rows_html("wood_wall", 250.0, theme.accent2),
                         theme.accent2, theme.accent2) +
        format_card_html("CHEAPEST RAID", build_cheapest_rows_html(get_best_raid_mix("wood_wall"), "#fca5a5"),
                         theme.danger, theme.danger) +
        format_card_html("RAID OPTIONS", build_raid_rows_html(get_reverse_raid_options("c4"), "#fca5a5"),
                         theme.danger, theme.danger) +
        format_card_html("ECO RAID", build_eco_rows_html("wood_wall", get_eco_raid_methods("wood_wall"), "#fca5a5"),
                         theme.danger, theme.danger) +
        format_card_html("DIRECT RECIPE", build_rows_html(get_direct_recipe("nothing"), theme.success),
                         theme.success, theme.success);

    QTextBrowser view;
    view.setStyleSheet(QStringLiteral("QTextBrowser { background: rgb(8, 12, 22); border: none; }"));
    view.resize(760, 1400);
    view.setHtml(QString::fromStdString(page));
    view.show();
    const QImage image = view.grab().toImage().convertToFormat(QImage::Format_RGB32);

    const fs::path picture = fs::path(CINDERWATCH_BINARY_DIR) / "test-output" / "results_page.png";
    fs::create_directories(picture.parent_path());
    EXPECT_TRUE(image.save(QString::fromStdString(picture.string()), "PNG")) << picture;

    // The header icon at 46 px and the bomb at 30 px in the cheapest card (and more in the
    // raid options), each a solid square.
    EXPECT_GE(count_pixels(image, header_icon_colour), 40 * 40);
    EXPECT_GE(count_pixels(image, bomb_icon_colour), 26 * 26);
    // Header text, amount, card titles and row labels in the theme's colours.
    EXPECT_GT(count_pixels(image, QColor(QString::fromStdString(theme.text)), 8), 30);
    EXPECT_GT(count_pixels(image, QColor(QString::fromStdString(theme.accent2)), 8), 30);
    EXPECT_GT(count_pixels(image, QColor(QString::fromStdString(theme.danger)), 8), 30);
    EXPECT_GT(count_pixels(image, QColor(QString::fromStdString("#fca5a5")), 8), 30);
    // The none placeholder of an empty recipe.
    EXPECT_GT(count_pixels(image, QColor(0x94, 0xa3, 0xb8), 8), 10);

    clear_icon_path_cache();
}

// The raid plan page in the search tab's own result view: the icons of its targets and
// explosives, and each card in its theme colour.
TEST(CardRendering, RaidPlanPageShowsIconsAndThemeColours)
{
    test::TempFolder temp;
    const fs::path resources = temp.path() / "resources";
    for (const char* file : {"items_base.json", "raid.json", "recycler.json", "aliases.json"})
        test::write_text_file(resources / "data" / file,
                              test::read_text_file(test::shipped_resources() / "data" / file));
    load_game_data(resources);
    set_resource_folder(resources);
    clear_icon_path_cache();
    const QColor wall_icon_colour(0, 200, 120);
    write_icon(resources / "rust_icons" / "c4.png", header_icon_colour);
    write_icon(resources / "rust_icons" / "stone_wall.png", wall_icon_colour);

    const Theme& theme = *find_theme("Neon");
    const ResultsPage page = build_results_page(read_search_text("stone wall 2, qqqq", 1), {}, theme);
    ASSERT_EQ(page.kind, PageKind::results);

    ResultView view;
    view.setStyleSheet(QStringLiteral("QTextBrowser { background: rgb(8, 12, 22); border: none; }"));
    view.resize(760, 1600);
    view.setHtml(QString::fromStdString(page.html));
    view.show();
    const QImage image = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const fs::path picture = fs::path(CINDERWATCH_BINARY_DIR) / "test-output" / "raid_plan_page.png";
    fs::create_directories(picture.parent_path());
    EXPECT_TRUE(image.save(QString::fromStdString(picture.string()), "PNG")) << picture;

    // C4 at 30 px in the plan and on several rows below; the wall on its target row.
    EXPECT_GE(count_pixels(image, header_icon_colour), 26 * 26 + 3 * 18 * 18);
    EXPECT_GE(count_pixels(image, wall_icon_colour), 24 * 24);
    for (const std::string& colour : {theme.text, theme.accent2, theme.danger, theme.warning, theme.success})
        EXPECT_GT(count_pixels(image, QColor(QString::fromStdString(colour)), 8), 30) << colour;
    // The name that found nothing, in red.
    EXPECT_GT(count_pixels(image, QColor(0xf8, 0x71, 0x71), 8), 10);

    clear_icon_path_cache();
}

}  // namespace
}  // namespace cw
