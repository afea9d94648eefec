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

const QColor page_background(8, 12, 22);

// The page as the result view shows it over a plain dark background.
QImage render_page(const std::string& html, const QSize& size)
{
    QTextBrowser view;
    view.setStyleSheet(QStringLiteral("QTextBrowser { background: rgb(8, 12, 22); border: none; }"));
    view.resize(size);
    view.setHtml(QString::fromStdString(html));
    view.show();
    return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The smallest rectangle holding every pixel of exactly that colour: a card's frame and title.
QRect bounds_of(const QImage& image, const QColor& colour)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

int run_in_row(const QImage& image, int y, int x0, int x1, const QColor& colour)
{
    int count = 0;
    for (int x = x0; x <= x1; ++x)
        count += image.pixelColor(x, y) == colour;
    return count;
}

int run_in_column(const QImage& image, int x, int y0, int y1, const QColor& colour)
{
    int count = 0;
    for (int y = y0; y <= y1; ++y)
        count += image.pixelColor(x, y) == colour;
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

// Each card is a panel: a closed one-pixel frame in its border colour around its title and
// rows, filled a shade lighter than the page, with a gap before the next card.
TEST(CardRendering, CardsAreFramedPanels)
{
    test::TempDataFolder data(R"({"c4": {"display_name": "Timed Explosive Charge"}})");
    data.load();
    clear_icon_path_cache();
    const Theme& theme = *find_theme("Neon");
    const QColor frames[] = {QColor(QString::fromStdString(theme.danger)),
                             QColor(QString::fromStdString(theme.success))};
    AmountMap rows;
    rows.set("c4", Amount::whole(2));
    const std::string page = format_card_html("RAID OPTIONS", build_raid_rows_html(rows, "#fca5a5"),
                                              theme.danger, theme.danger) +
                             format_card_html("DIRECT RECIPE", build_rows_html(rows, "#86efac"),
                                              theme.success, theme.success);
    const QImage image = render_page(page, {600, 400});

    QRect previous;
    for (const QColor& frame : frames) {
        SCOPED_TRACE(frame.name().toStdString());
        const QRect box = bounds_of(image, frame);
        ASSERT_FALSE(box.isEmpty());
        EXPECT_GE(box.width(), image.width() * 9 / 10);
        EXPECT_GE(box.height(), 40);
        // Four unbroken edges.
        EXPECT_EQ(run_in_row(image, box.top(), box.left(), box.right(), frame), box.width());
        EXPECT_EQ(run_in_row(image, box.bottom(), box.left(), box.right(), frame), box.width());
        EXPECT_EQ(run_in_column(image, box.left(), box.top(), box.bottom(), frame), box.height());
        EXPECT_EQ(run_in_column(image, box.right(), box.top(), box.bottom(), frame), box.height());
        // Inside the frame, the panel's fill: 3 % white over the page.
        const QColor inside = image.pixelColor(box.left() + 3, box.bottom() - 3);
        EXPECT_NEAR(inside.red(), page_background.red() + 7, 2);
        EXPECT_NEAR(inside.blue(), page_background.blue() + 7, 2);
        EXPECT_EQ(image.pixelColor(box.left() - 2, box.center().y()), page_background);
        if (!previous.isEmpty()) {
            EXPECT_GE(box.top() - previous.bottom(), 8);
        }
        previous = box;
    }
}

// Qt draws no margin beside an inline image, so the label's own space keeps the name off
// its icon: between the icon's right edge and the name's first pixel, a few columns of
// nothing but background, in the header, in a card row and on the plan page.
TEST(CardRendering, IconsKeepAGapFromTheirNames)
{
    test::TempDataFolder data(R"({"c4": {"display_name": "Timed Explosive Charge"},
                                   "stone_wall": {"display_name": "Stone Wall", "health": 500}})",
                              R"({"stone_wall": {"raid": {"c4": 1}}})");
    data.load();
    clear_icon_path_cache();
    write_icon(data.path() / "rust_icons" / "c4.png", header_icon_colour);
    const Theme& theme = *find_theme("Neon");
    AmountMap rows;
    rows.set("c4", Amount::whole(2));
    const page::Page results{{result_header("c4", 1, theme),
                              card("RAID OPTIONS", raid_rows(rows, "#fca5a5"), theme.danger, theme.danger)}};
    const page::Page plan = build_results_page(read_search_text("stone wall, c4", 1), {}, theme).content;

    for (const page::Page* shown : {&results, &plan}) {
        ResultView view;
        view.setStyleSheet(QStringLiteral("QTextBrowser { background: rgb(8, 12, 22); border: none; }"));
        view.resize(600, 900);
        view.show_page(*shown);
        view.show();
        const QImage image = view.grab().toImage().convertToFormat(QImage::Format_RGB32);

        int icons = 0;
        for (int y = 0; y < image.height(); ++y) {
            // An icon's top row: the first row of a run of its colour.
            int left = 0;
            while (left < image.width() && image.pixelColor(left, y) != header_icon_colour)
                ++left;
            if (left == image.width() || (y > 0 && image.pixelColor(left, y - 1) == header_icon_colour))
                continue;
            int right = left, bottom = y;
            while (right + 1 < image.width() && image.pixelColor(right + 1, y) == header_icon_colour)
                ++right;
            while (bottom + 1 < image.height() && image.pixelColor(left, bottom + 1) == header_icon_colour)
                ++bottom;
            const QColor background = image.pixelColor(left - 1, (y + bottom) / 2);
            int gap = 0;
            for (int x = right + 1; x < image.width(); ++x, ++gap) {
                bool empty = true;
                for (int row = y; row <= bottom; ++row)
                    empty = empty && image.pixelColor(x, row) == background;
                if (!empty)
                    break;
            }
            SCOPED_TRACE("icon " + std::to_string(right - left + 1) + " px at y " + std::to_string(y));
            EXPECT_GE(gap, 3);
            EXPECT_LT(gap, right - left);  // a gap, not the rest of the line
            ++icons;
            y = bottom;
        }
        EXPECT_GE(icons, 2);
    }
    clear_icon_path_cache();
}

}  // namespace
}  // namespace cw
