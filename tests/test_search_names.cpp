// Names as players type them, typed into the real search field of the main window.
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include "app/app.h"
#include "app/search_tab.h"
#include "calc/item_text.h"
#include "calc/results_page.h"
#include "calc/search_links.h"
#include "overlays/crosshair_overlay.h"
#include "support/data_fixture.h"
#include "support/fresh_settings.h"
#include "support/test_world.h"

namespace cw {
namespace {

class SearchNames : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::load_shipped_data(); }

    test::FreshSettings fresh_settings;
    test::TestWorld world;
    CrosshairOverlay overlay;
    App window{overlay, world.outside()};

    void type(const QString& text)
    {
        window.search_tab->input->clear();
        QTest::keyClicks(window.search_tab->input, text);
    }
    QString page_for(const std::string& item, std::int64_t amount)
    {
        return QString::fromStdString(build_results_page({item, amount}, {}, window.appearance.current_theme()).html);
    }
    // The links of the page the result view holds.
    std::vector<std::string> shown_links() const
    {
        std::vector<std::string> links;
        for (QTextBlock block = window.search_tab->out->document()->begin(); block.isValid(); block = block.next())
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
                if (const QString href = fragment.fragment().charFormat().anchorHref();
                    !href.isEmpty() && (links.empty() || links.back() != href.toStdString()))
                    links.push_back(href.toStdString());
        return links;
    }
};

TEST_F(SearchNames, EachNameShowsItsItemsCards)
{
    window.search_tab->amount_input->setValue(7);
    const struct {
        const char* typed;
        const char* item;
        std::int64_t amount;
    } cases[] = {
        {"stone wall", "stone_wall", 7},
        {"Stone Wall", "stone_wall", 7},
        {"garage door 3", "garage_door", 3},
        {"sheet metal door", "sheet_metal_door", 7},
        {"timed explosive charge", "c4", 7},
        {"hqm", "high_quality_metal", 7},
        {"ak", "assault_rifle", 7},
        {"tc", "tool_cupboard", 7},
        {"satchel", "satchel_charge", 7},
        {"explo", "explosive_5.56", 7},
        {"hv rocket", "hv_rocket", 7},
        {"armoured wall", "armored_wall", 7},
        {"armord wall", "armored_wall", 7},
        {"rockit 2", "rocket", 2},
        // Keys answer as they always have.
        {"c4", "c4", 7},
        {"C4", "c4", 7},
        {"rocket 4", "rocket", 4},
        {"explosive_5.56", "explosive_5.56", 7},
        {"wooden_door", "wood_door", 1},
        {"stone_wall", "stone_wall", 7},
    };
    for (const auto& c : cases) {
        type(QString::fromUtf8(c.typed));
        EXPECT_EQ(window.search_tab->last_results_page(), page_for(c.item, c.amount)) << c.typed;
    }
    EXPECT_EQ(window.search_tab->amount_input->value(), 7);
}

TEST_F(SearchNames, TextNearSomeItemsShowsThemAsLinksAndTextNearNoneTheBareCard)
{
    window.show();  // links are laid out, and so clickable, in a shown view only
    type("door 3");
    EXPECT_TRUE(window.search_tab->out->toPlainText().startsWith("No item found"));
    EXPECT_TRUE(window.search_tab->out->toPlainText().contains("DID YOU MEAN"));
    const std::vector<std::string> links = shown_links();
    ASSERT_EQ(links.size(), 5u);
    for (const std::string& link : links)
        EXPECT_TRUE(item_of_search_link(link).has_value()) << link;

    // A click on a candidate runs the search for it with the typed amount, as a picked
    // suggestion does, and records it.
    const std::string first = *item_of_search_link(links.front());
    QTextCursor on_link(window.search_tab->out->document());
    // Inside the name, not at its end: the link's last pixel column is its edge.
    on_link.setPosition(
        window.search_tab->out->document()->find(QString::fromStdString(pretty_name(first))).selectionStart() + 2);
    const QPoint link_point = window.search_tab->out->cursorRect(on_link).center();
    ASSERT_EQ(window.search_tab->out->anchorAt(link_point).toStdString(), links.front());
    QTest::mouseClick(window.search_tab->out->viewport(), Qt::LeftButton, {}, link_point);
    EXPECT_EQ(window.search_tab->input->text().toStdString(), first);
    EXPECT_EQ(window.search_tab->last_results_page(), page_for(first, 3));
    EXPECT_EQ(window.search_tab->recent_searches(), QStringList{QString::fromStdString(first + " 3")});

    type("c4 x");
    EXPECT_EQ(window.search_tab->last_results_page(), QString::fromStdString(build_no_match_html()));
    EXPECT_TRUE(shown_links().empty());
}

}  // namespace
}  // namespace cw
