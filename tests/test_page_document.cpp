// The window's document, built from the page's data, against Qt's import of the page's
// markup (what `cinderwatch-calc --html` prints): the same blocks, runs, colours, sizes,
// images and card frames, for every page a search can show.
#include <QApplication>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/page_document.h"
#include "calc/game_data.h"
#include "calc/item_icons.h"
#include "calc/results_page.h"
#include "calc/search_input.h"
#include "support/data_fixture.h"
#include "support/document_outline.h"

namespace cw {
namespace {

const Theme& theme() { return *find_theme("Neon"); }

QString built_outline(const page::Page& page)
{
    PageDocumentBuilder builder;
    const std::unique_ptr<QTextDocument> document(builder.build(page, QApplication::font(), 4, nullptr));
    return test::document_outline(*document);
}

QString imported_outline(const std::string& html)
{
    QTextDocument document;
    document.setDefaultFont(QApplication::font());
    document.setDocumentMargin(4);
    document.setHtml(QString::fromStdString(html));
    return test::document_outline(document);
}

struct Case {
    std::string name;
    ResultsPage page;
};

std::vector<Case> every_page()
{
    std::vector<Case> cases;
    const PageOptions hv_and_eco{SectionFilters{}, true, true};
    for (const std::string& item : get_searchable_item_names()) {
        cases.push_back({item, build_results_page({item, 1}, {}, theme())});
        cases.push_back({item + " (HV, eco)", build_results_page({item, 1}, hv_and_eco, theme())});
    }
    const auto typed = [&](const std::string& text, const PageOptions& options = {}) {
        cases.push_back({text, build_results_page(read_search_text(text, 1), options, theme())});
    };
    typed("");                     // welcome
    typed("qqqqzz");               // no match
    typed("door");                 // did you mean
    typed("sheet metal door 3", hv_and_eco);  // several pieces
    typed("gunpowder 25");         // craft yield
    typed("c4", {SectionFilters::none(), false, false});  // no sections
    typed("stone wall 4, sheet metal door 2, garage door, tc, rocket, qq  <b>&amp; x", hv_and_eco);
    typed("Wooden Wall 1, Stone Wall 2, Metal Wall 3, Armored Wall 1, Wooden Door 2, Sheet Metal Door 1, "
          "Garage Door 2, Armored Door 1, tc 1, Stone Foundation 2");
    return cases;
}

// The shipped data and icons, so that every page has its images.
class PageDocument : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        test::load_shipped_data();
        clear_icon_path_cache();
    }
    static void TearDownTestSuite() { clear_icon_path_cache(); }
};

TEST_F(PageDocument, EveryPageBuildsAsItsMarkupImports)
{
    int compared = 0;
    for (const Case& c : every_page()) {
        const QString built = built_outline(c.page.content);
        const QString imported = imported_outline(c.page.html);
        ASSERT_EQ(built.toStdString(), imported.toStdString()) << c.name;
        ++compared;
    }
    EXPECT_GT(compared, 2 * 300);
}

// The comparison sees a run that lost its colour and two cards that swapped places.
TEST_F(PageDocument, ComparisonSeesALostColourAndSwappedCards)
{
    const ResultsPage page = build_results_page({"stone_wall", 2}, {}, theme());
    const QString imported = imported_outline(page.html);
    ASSERT_EQ(built_outline(page.content), imported);

    page::Page colourless = page.content;
    std::get<page::Card>(colourless.elements.back()).rows.front().content.back() = page::Text{" : x1", {}};
    EXPECT_NE(built_outline(colourless), imported);

    page::Page swapped = page.content;
    std::swap(swapped.elements[1], swapped.elements[2]);
    EXPECT_NE(built_outline(swapped), imported);
}

}  // namespace
}  // namespace cw
