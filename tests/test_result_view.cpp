// The result view shows each page as a new document: wrapped at the viewport's width
// whether or not the page needs the scroll bar, re-wrapped when the view is resized, its
// links clickable and its text selectable.
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include "app/result_view.h"
#include "calc/item_icons.h"
#include "calc/results_page.h"
#include "calc/search_input.h"
#include "support/data_fixture.h"

namespace cw {
namespace {

class ResultViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        test::load_shipped_data();
        clear_icon_path_cache();
    }
    static void TearDownTestSuite() { clear_icon_path_cache(); }

    void SetUp() override
    {
        view.resize(600, 300);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    void show(const std::string& text, const PageOptions& options = {})
    {
        view.show_page(build_results_page(read_search_text(text, 1), options, *find_theme("Neon")).content);
        QCoreApplication::processEvents();
    }

    // What a player sees: the page as wide as the viewport, no sideways scrolling.
    void expect_wrapped_to_the_viewport(bool scrolls) const
    {
        SCOPED_TRACE(QStringLiteral("view %1x%2, page %3 high").arg(view.width()).arg(view.height()).arg(view.document()->size().height()).toStdString());
        EXPECT_EQ(view.verticalScrollBar()->isVisible(), scrolls);
        EXPECT_EQ(view.document()->textWidth(), view.viewport()->width());
        EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
    }

    ResultView view;
};

TEST_F(ResultViewTest, PagesWrapAtTheViewportWidthWithAndWithoutTheScrollBar)
{
    const PageOptions every_card{SectionFilters{}, true, true};
    show("stone_wall", every_card);  // from the view's own empty document to a tall page
    expect_wrapped_to_the_viewport(true);
    show("c4", every_card);  // tall after tall
    expect_wrapped_to_the_viewport(true);
    show("");  // the short welcome page
    expect_wrapped_to_the_viewport(false);
    show("rocket", every_card);  // tall after short
    expect_wrapped_to_the_viewport(true);

    // A resized view wraps anew, the part below the fold in Qt's later layout steps.
    const auto resize = [&](int width, int height) {
        view.resize(width, height);
        QTest::qWait(100);
    };
    resize(450, 300);
    expect_wrapped_to_the_viewport(true);
    resize(900, 4000);
    expect_wrapped_to_the_viewport(false);
}

TEST_F(ResultViewTest, LinksAreClickableAndTextCopies)
{
    show("door");  // did you mean: each candidate a link
    QSignalSpy clicked(&view, &QTextBrowser::anchorClicked);
    const QTextBlock first_link = view.document()->find(QStringLiteral("Garage")).block();
    ASSERT_TRUE(first_link.isValid());
    QTextCursor inside(first_link);
    inside.setPosition(first_link.position() + 4);
    const QPoint at = view.cursorRect(inside).center();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toUrl().toString(), QStringLiteral("#search:garage_door"));

    view.selectAll();
    view.copy();
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains(QStringLiteral("DID YOU MEAN"))) << copied.toStdString();
    EXPECT_TRUE(copied.contains(QStringLiteral("Garage Door"))) << copied.toStdString();
}

}  // namespace
}  // namespace cw
