#include <QAbstractItemView>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QUrl>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>

#include "app/app.h"
#include "app/result_view.h"
#include "app/search_tab.h"
#include "calc/results_page.h"
#include "calc/search_input.h"
#include "overlays/crosshair_overlay.h"
#include "settings/settings_document.h"
#include "settings/settings_tab.h"
#include "style/style_sheet.h"
#include "style/theme_table.h"
#include "support/data_fixture.h"
#include "support/fresh_settings.h"
#include "support/test_world.h"

namespace cw {
namespace {

class SearchTabTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::load_shipped_data(); }

    test::FreshSettings fresh_settings;
    test::TestWorld world;
    CrosshairOverlay overlay;
    App window{overlay, world.outside()};

    // Types into the real field, as a user would, after clearing it.
    void type(const QString& text)
    {
        window.search_tab->input->clear();
        QTest::keyClicks(window.search_tab->input, text);
    }
    // Return in the field; the suggestion popup would take the key, so it is closed first.
    void press_return()
    {
        window.search_tab->completer->popup()->hide();
        QTest::keyClick(window.search_tab->input, Qt::Key_Return);
    }
    void search(const QString& text)
    {
        type(text);
        press_return();
    }
    void set_box_amount(int amount)
    {
        window.search_tab->amount_input->setValue(amount);
    }
    QString page_for(const std::string& item, std::int64_t amount, PageOptions options = {})
    {
        return QString::fromStdString(
            build_results_page({item, amount}, options, window.appearance.current_theme()).html);
    }
    QString shown_text() const { return window.search_tab->out->toPlainText(); }
    QList<QCheckBox*> section_boxes() const
    {
        const SearchTab& tab = *window.search_tab;
        return {tab.filter_direct, tab.filter_base, tab.filter_raid, tab.filter_recycler, tab.filter_damage};
    }
};

TEST_F(SearchTabTest, BuildsThePageWithItsControls)
{
    EXPECT_EQ(window.search_tab->input->placeholderText(),
              "Search item... example: c4, satchel_charge, spring, stone_wall");
    EXPECT_EQ(window.search_tab->search_now_button->text(), "Search");
    EXPECT_EQ(window.search_tab->amount_input->minimum(), 1);
    EXPECT_EQ(window.search_tab->amount_input->maximum(), 1000000);
    EXPECT_EQ(window.search_tab->amount_input->value(), 1);
    EXPECT_FALSE(window.search_tab->recent_combo->isEditable());
    EXPECT_FALSE(window.search_tab->cheapest_allow_hv->isChecked());
    EXPECT_FALSE(window.search_tab->eco_raid_enabled->isChecked());
    for (QCheckBox* box : section_boxes())
        EXPECT_TRUE(box->isChecked()) << box->text().toStdString();
    EXPECT_TRUE(shown_text().startsWith("Search any item"));
}

TEST_F(SearchTabTest, SuggestionsAreDisplayNamesWithEveryTypedWordPrefixesFirst)
{
    window.show();
    window.activateWindow();
    window.search_tab->input->setFocus();
    QAbstractItemView* popup = window.search_tab->completer->popup();
    const struct {
        const char* typed;
        const char* offered;  // a display name the list holds; empty: no list at all
    } cases[] = {
        {"door metal", "Sheet Metal Door"}, {"EXPLOSIVE", "Explosive 5.56 Rifle Ammo"},
        {"c4", "Timed Explosive Charge"},   {"hqm", "High Quality Metal"},
        {"stone_wall", "Stone Wall"},       {"armoured", "Armored Wall"},
        {"zzzq", ""},                       {"  ", ""},
    };
    for (const auto& c : cases) {
        type(QString::fromUtf8(c.typed));
        const std::string offered(c.offered);
        ASSERT_EQ(popup->isVisible(), !offered.empty()) << c.typed;
        if (offered.empty())
            continue;
        QStringList shown;
        for (int row = 0; row < popup->model()->rowCount(); ++row)
            shown << popup->model()->index(row, 0).data().toString();
        EXPECT_TRUE(shown.contains(QString::fromStdString(offered))) << c.typed;
        EXPECT_FALSE(popup->currentIndex().isValid()) << c.typed;  // nothing picked until the player moves
    }

    // Names that begin with the text come first, each group by name.
    type("metal");
    QStringList order;
    for (int row = 0; row < popup->model()->rowCount(); ++row)
        order << popup->model()->index(row, 0).data().toString();
    const auto first_other = std::find_if(order.begin(), order.end(), [](const QString& name) { return !name.startsWith("Metal"); });
    ASSERT_NE(first_other, order.begin());
    ASSERT_NE(first_other, order.end());
    EXPECT_TRUE(std::none_of(first_other, order.end(), [](const QString& name) { return name.startsWith("Metal"); }));
    EXPECT_TRUE(std::is_sorted(order.begin(), first_other, [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    }));
    EXPECT_TRUE(order.contains("Sheet Metal Door"));

    // Each row shows its item's icon, and the list opens below the Amount row.
    type("c4");
    EXPECT_FALSE(popup->model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    const QWidget* amount_row = window.search_tab->amount_row_widget;
    EXPECT_GE(popup->geometry().top(), amount_row->mapToGlobal(QPoint(0, amount_row->height())).y());
}
TEST_F(SearchTabTest, ReadsItemAndAmountFromTheTypedText)
{
    set_box_amount(7);
    const struct {
        const char* typed;
        std::string item;  // empty: welcome card; "?": no-match card
        std::int64_t amount;
    } cases[] = {
        {"rocket 4", "rocket", 4},   {"C4", "c4", 7},          {"c4", "c4", 7},
        {"  c4  ", "c4", 7},         {"c4 0", "c4", 1},        {"wooden_door", "wood_door", 1},
        {"Wooden_Door 3", "wood_door", 3}, {"c4 x", "?", 0},   {"5", "?", 0},
        {"   ", "", 0},              {"", "", 0},
    };
    for (const auto& c : cases) {
        type(QString::fromUtf8(c.typed));
        if (c.item.empty()) {
            EXPECT_TRUE(shown_text().startsWith("Search any item")) << c.typed;
        } else if (c.item == "?") {
            EXPECT_TRUE(shown_text().startsWith("No item found")) << c.typed;
        } else {
            EXPECT_EQ(window.search_tab->last_results_page(), page_for(c.item, c.amount)) << c.typed;
        }
        EXPECT_EQ(window.search_tab->amount_input->value(), 7) << c.typed;
    }
    EXPECT_TRUE(window.search_tab->recent_searches().isEmpty());  // typing alone records nothing
}

TEST_F(SearchTabTest, TheAmountBoxCountsOnlyForAnExactKey)
{
    type("rocket");
    set_box_amount(3);
    EXPECT_EQ(window.search_tab->last_results_page(), page_for("rocket", 3));
    type("rocket 2");
    set_box_amount(5);
    EXPECT_EQ(window.search_tab->last_results_page(), page_for("rocket", 2));
}

TEST_F(SearchTabTest, AllSectionsOffLeaveHeaderCraftYieldAndTheNotice)
{
    for (QCheckBox* box : section_boxes())
        box->setChecked(false);
    type("gunpowder 25");
    const PageOptions none{SectionFilters::none()};
    EXPECT_EQ(window.search_tab->last_results_page(), page_for("gunpowder", 25, none));
    EXPECT_TRUE(window.search_tab->last_results_page().contains("Craft yield: 10 per craft"));
    EXPECT_TRUE(shown_text().contains("No sections selected"));

    type("stone_wall");
    EXPECT_TRUE(shown_text().contains("No sections selected"));
    EXPECT_FALSE(window.search_tab->last_results_page().contains("TARGET HEALTH"));
    EXPECT_FALSE(window.search_tab->last_results_page().contains("CHEAPEST RAID PATH"));

    QTest::mouseClick(window.search_tab->show_all_button, Qt::LeftButton);
    for (QCheckBox* box : section_boxes())
        EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(window.search_tab->last_results_page(), page_for("stone_wall", 1));
}

TEST_F(SearchTabTest, EcoRaidNeedsRaidOptions)
{
    window.search_tab->eco_raid_enabled->setChecked(true);
    window.search_tab->filter_raid->setChecked(false);
    type("stone_wall");
    EXPECT_FALSE(window.search_tab->last_results_page().contains("ECO RAID"));
    window.search_tab->filter_raid->setChecked(true);
    EXPECT_TRUE(window.search_tab->last_results_page().contains("ECO RAID"));
    PageOptions eco;
    eco.eco_raid = true;
    EXPECT_EQ(window.search_tab->last_results_page(), page_for("stone_wall", 1, eco));
}

TEST_F(SearchTabTest, RecentListIsNewestFirstWithoutRepeatsAndKeepsTen)
{
    search("rocket");
    search("rocket 1");
    EXPECT_EQ(window.search_tab->recent_searches(), QStringList{"rocket"});
    QTest::mouseClick(window.search_tab->search_now_button, Qt::LeftButton);  // the same search again
    EXPECT_EQ(window.search_tab->recent_searches(), QStringList{"rocket"});
    search("rocket 2");
    EXPECT_EQ(window.search_tab->recent_searches(), (QStringList{"rocket 2", "rocket"}));
    EXPECT_EQ(window.search_tab->recent_combo->count(), 2);
    EXPECT_EQ(window.search_tab->recent_combo->currentText(), "rocket 2");

    // Unknown items and empty text are not recorded.
    search("nothing_like_this");
    search("   ");
    EXPECT_EQ(window.search_tab->recent_searches().size(), 2);

    for (int amount = 3; amount <= 12; ++amount)
        search(QStringLiteral("c4 %1").arg(amount));
    ASSERT_EQ(window.search_tab->recent_searches().size(), 10);
    EXPECT_EQ(window.search_tab->recent_searches().front(), "c4 12");
    EXPECT_EQ(window.search_tab->recent_searches().back(), "c4 3");
    EXPECT_FALSE(window.search_tab->recent_searches().contains("rocket"));
    EXPECT_EQ(window.search_tab->recent_combo->count(), 10);
}

TEST_F(SearchTabTest, UseRecentLoadsTheEntryAndMovesItToTheFront)
{
    search("rocket 2");
    search("wooden_door");
    EXPECT_EQ(window.search_tab->recent_searches(), (QStringList{"wood_door", "rocket 2"}));
    window.search_tab->recent_combo->setCurrentIndex(1);
    QTest::mouseClick(window.search_tab->load_recent_button, Qt::LeftButton);
    EXPECT_EQ(window.search_tab->input->text(), "rocket");
    EXPECT_EQ(window.search_tab->amount_input->value(), 2);
    EXPECT_EQ(window.search_tab->recent_searches(), (QStringList{"rocket 2", "wood_door"}));
    EXPECT_EQ(window.search_tab->last_results_page(), page_for("rocket", 2));
}

TEST_F(SearchTabTest, ATargetListShowsItsPlanAndIsRecordedToComeBackTheSame)
{
    SearchTab& tab = *window.search_tab;
    set_box_amount(5);  // each target of a list carries its own amount
    search("stone wall 4, sheet metal door 2, garage door");
    const QString plan_page = tab.last_results_page();
    EXPECT_EQ(plan_page, QString::fromStdString(build_results_page(
                             read_search_text("stone wall 4, sheet metal door 2, garage door", 1), {},
                             window.appearance.current_theme()).html));
    EXPECT_TRUE(shown_text().contains("CHEAPEST RAID PLAN"));
    EXPECT_EQ(tab.recent_searches(), QStringList{"stone_wall x4, sheet_metal_door x2, garage_door"});

    search("c4");
    tab.recent_combo->setCurrentIndex(1);
    QTest::mouseClick(tab.load_recent_button, Qt::LeftButton);
    EXPECT_EQ(tab.input->text(), "stone_wall x4, sheet_metal_door x2, garage_door");
    EXPECT_EQ(tab.last_results_page(), plan_page);
    EXPECT_EQ(tab.recent_searches().front(), "stone_wall x4, sheet_metal_door x2, garage_door");
}

TEST_F(SearchTabTest, UseRecentOnAnEmptyListDoesNothing)
{
    const QString before = window.search_tab->last_results_page();
    QTest::mouseClick(window.search_tab->load_recent_button, Qt::LeftButton);
    EXPECT_TRUE(window.search_tab->recent_searches().isEmpty());
    EXPECT_TRUE(window.search_tab->input->text().isEmpty());
    EXPECT_EQ(window.search_tab->last_results_page(), before);
}

TEST_F(SearchTabTest, PickedSuggestionKeepsTheAmountAndIsRecorded)
{
    window.show();
    window.activateWindow();
    window.search_tab->input->setFocus();
    set_box_amount(3);
    type("propane");
    QAbstractItemView* popup = window.search_tab->completer->popup();
    ASSERT_TRUE(popup->isVisible());
    const QModelIndex row = popup->model()->index(0, 0);
    ASSERT_EQ(row.data().toString(), "Propane Explosive Bomb");
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, popup->visualRect(row).center());
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(window.search_tab->input->text(), "propane_explosive_bomb");
    EXPECT_EQ(window.search_tab->amount_input->value(), 3);
    EXPECT_EQ(window.search_tab->recent_searches(), QStringList{"propane_explosive_bomb 3"});
    EXPECT_EQ(window.search_tab->last_results_page(), page_for("propane_explosive_bomb", 3));
}

TEST_F(SearchTabTest, SuggestionListWearsEveryTheme)
{
    window.show();
    window.activateWindow();
    window.search_tab->input->setFocus();
    QAbstractItemView* popup = window.search_tab->completer->popup();
    for (const auto& [name, theme] : THEMES()) {
        window.settings_tab->change_theme(QString::fromStdString(name));
        type("rocket");
        ASSERT_TRUE(popup->isVisible()) << name;
        EXPECT_EQ(popup->styleSheet(), build_suggestion_popup_style_sheet(theme)) << name;
        // Painted, not only set: below the last row the list shows the theme's background.
        const QImage shot = popup->grab().toImage();
        const QColor painted = shot.pixelColor(shot.width() / 2, shot.height() - 4);
        EXPECT_EQ(painted, QColor(theme.bg[0], theme.bg[1], theme.bg[2])) << name << " " << painted.name().toStdString();
        popup->hide();
    }
}

TEST_F(SearchTabTest, EscapeClosesTheSuggestionsThenClearsTheField)
{
    window.show();
    window.activateWindow();
    window.search_tab->input->setFocus();
    type("rocket");
    QAbstractItemView* popup = window.search_tab->completer->popup();
    ASSERT_TRUE(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(window.search_tab->input->text(), "rocket");
    QTest::keyClick(window.search_tab->input, Qt::Key_Escape);
    EXPECT_TRUE(window.search_tab->input->text().isEmpty());
    EXPECT_TRUE(shown_text().startsWith("Search any item"));
}

TEST_F(SearchTabTest, AnUnchangedPageLeavesTheViewAndItsScrollPositionAlone)
{
    window.resize(820, 690);
    window.show();
    window.search_tab->out->setFixedHeight(80);  // short enough that any results page scrolls
    search("stone_wall");
    QCoreApplication::processEvents();
    QScrollBar* scroll = window.search_tab->out->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0);
    scroll->setValue(scroll->maximum() / 2);
    const int position = scroll->value();
    ASSERT_GT(position, 0);
    // Every new page is a new document; the one shown must stay, untouched.
    const QPointer<QTextDocument> shown = window.search_tab->out->document();
    QSignalSpy relaid(shown.data(), &QTextDocument::contentsChanged);

    press_return();
    QTest::mouseClick(window.search_tab->search_now_button, Qt::LeftButton);
    window.search_tab->amount_input->setValue(1);       // no change at all
    window.search_tab->filter_damage->setChecked(false);  // a stone wall has no damage card to hide
    window.appearance.theme_name = QStringLiteral("Neon");  // a theme change alone rebuilds nothing
    EXPECT_EQ(window.search_tab->out->document(), shown);
    EXPECT_EQ(relaid.count(), 0);
    EXPECT_EQ(scroll->value(), position);

    // A different page is set, in the new theme's colours, and the old one let go.
    type("stone_wall 2");
    EXPECT_TRUE(shown.isNull());
    EXPECT_EQ(window.search_tab->last_results_page(), page_for("stone_wall", 2));
}

TEST_F(SearchTabTest, OptionsAmountAndTextGoIntoTheSettingsAndComeBack)
{
    window.search_tab->filter_base->setChecked(false);
    window.search_tab->cheapest_allow_hv->setChecked(true);
    set_box_amount(9);
    type("  rocket 2 ");
    const nlohmann::ordered_json document = window.settings_document().collect_settings();
    EXPECT_EQ(document["filter_direct"], true);
    EXPECT_EQ(document["filter_base"], false);
    EXPECT_EQ(document["cheapest_allow_hv"], true);
    EXPECT_EQ(document["eco_raid_enabled"], false);
    EXPECT_EQ(document["amount_value"], 9);
    EXPECT_EQ(document["search_text"], "rocket 2");

    nlohmann::ordered_json restored = document;
    restored["filter_base"] = true;
    restored["filter_damage"] = false;
    restored["eco_raid_enabled"] = true;
    restored["amount_value"] = 0;
    restored["search_text"] = "stone_wall";
    window.settings_document().settings = restored;
    window.settings_document().restore_settings();
    EXPECT_TRUE(window.search_tab->filter_base->isChecked());
    EXPECT_FALSE(window.search_tab->filter_damage->isChecked());
    EXPECT_TRUE(window.search_tab->eco_raid_enabled->isChecked());
    EXPECT_EQ(window.search_tab->amount_input->value(), 1);
    EXPECT_EQ(window.search_tab->input->text(), "stone_wall");
    // The restored text ran its live query with the restored options.
    const PageOptions options{SectionFilters{true, true, true, true, false}, true, true};
    EXPECT_EQ(window.search_tab->last_results_page(), page_for("stone_wall", 1, options));
}

TEST_F(SearchTabTest, OptionChangesAndTrackedSearchesSaveAtOnceButTheAmountWaits)
{
    window.search_tab->filter_base->setChecked(false);
    EXPECT_EQ(window.settings_document().settings["filter_base"], false);
    window.search_tab->eco_raid_enabled->setChecked(true);
    EXPECT_EQ(window.settings_document().settings["eco_raid_enabled"], true);

    set_box_amount(5);
    type("rocket");
    EXPECT_EQ(window.settings_document().settings["amount_value"], 1);  // the next save writes it
    press_return();
    EXPECT_EQ(window.settings_document().settings["amount_value"], 5);

    window.search_tab->filter_damage->setChecked(false);
    QTest::mouseClick(window.search_tab->show_all_button, Qt::LeftButton);
    EXPECT_EQ(window.settings_document().settings["filter_base"], true);
    EXPECT_EQ(window.settings_document().settings["filter_damage"], true);
}

TEST_F(SearchTabTest, ReturnWithTheSuggestionsOpenSearchesTheTextOrThePick)
{
    window.show();
    window.activateWindow();
    window.search_tab->input->setFocus();
    set_box_amount(2);
    type("rocket");
    ASSERT_TRUE(window.search_tab->completer->popup()->isVisible());
    QTest::keyClick(window.search_tab->completer->popup(), Qt::Key_Return);
    EXPECT_FALSE(window.search_tab->completer->popup()->isVisible());
    EXPECT_EQ(window.search_tab->recent_searches(), QStringList{"rocket 2"});

    type("satchel");
    ASSERT_TRUE(window.search_tab->completer->popup()->isVisible());
    QTest::keyClick(window.search_tab->completer->popup(), Qt::Key_Down);
    QTest::keyClick(window.search_tab->completer->popup(), Qt::Key_Return);
    EXPECT_EQ(window.search_tab->input->text(), "satchel_charge");
    EXPECT_EQ(window.search_tab->recent_searches(), (QStringList{"satchel_charge 2", "rocket 2"}));
    EXPECT_EQ(window.search_tab->last_results_page(), page_for("satchel_charge", 2));
}

TEST(ResultView, KeepsDecodedIconsAcrossPages)
{
    ResultView view;
    const QUrl icon = QUrl::fromLocalFile(QString::fromStdString((test::shipped_resources() / "rust_icons" / "c4.png").string()));
    const QVariant first = view.loadResource(QTextDocument::ImageResource, icon);
    // A pixmap, the form the document paints: an image would be converted on every page.
    ASSERT_EQ(first.typeId(), QMetaType::QPixmap);
    EXPECT_FALSE(first.value<QPixmap>().isNull());
    view.setHtml(QStringLiteral("<img src=\"%1\">").arg(icon.toString()));
    const QVariant again = view.loadResource(QTextDocument::ImageResource, icon);
    EXPECT_EQ(again.value<QPixmap>().cacheKey(), first.value<QPixmap>().cacheKey());  // not decoded anew
    EXPECT_FALSE(view.loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile("/no/such/icon.png")).isValid());
}

}  // namespace
}  // namespace cw
