// The result view shows each page as a new document: wrapped at the viewport's width
// whether or not the page needs the scroll bar, re-wrapped when the view is resized, its
// links clickable and its text selectable. A long page comes in two parts, the first filling
// the view, and ends as the page built whole.
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QWheelEvent>

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "app/result_view.h"
#include "calc/item_icons.h"
#include "calc/results_page.h"
#include "calc/search_input.h"
#include "support/data_fixture.h"
#include "support/document_outline.h"

namespace cw {
namespace {

// The document's length at each paint of the view.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(ResultView& view) : view_(view) { view.viewport()->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            lengths.push_back(view_.document()->characterCount());
        return false;
    }
    std::vector<int> lengths;

private:
    ResultView& view_;
};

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

    static page::Page page_of(const std::string& text)
    {
        const PageOptions every_card{SectionFilters{}, true, true};
        return build_results_page(read_search_text(text, 1), every_card, *find_theme("Neon")).content;
    }

    // The page built whole, as the view's document should end.
    std::unique_ptr<QTextDocument> whole(const page::Page& page) { return std::unique_ptr<QTextDocument>(view.new_document(page)); }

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

TEST_F(ResultViewTest, ALongPageFillsTheViewFirstAndEndsAsThePageBuiltWhole)
{
    const page::Page c4 = page_of("c4");
    const auto c4_whole = whole(c4);
    PaintWatch painted(view);
    view.show_page(c4);
    // At once: enough to fill the view and more, but not yet the whole page.
    EXPECT_GT(view.document()->size().height(), view.viewport()->height());
    EXPECT_LT(view.document()->characterCount(), c4_whole->characterCount());
    QCoreApplication::processEvents();
    // The rest came after the frame that shows the first part, not before it.
    ASSERT_FALSE(painted.lengths.empty());
    EXPECT_LT(painted.lengths.front(), c4_whole->characterCount());
    EXPECT_EQ(test::document_outline(*view.document()), test::document_outline(*c4_whole));
    expect_wrapped_to_the_viewport(true);

    // A page replaced before its rest came takes nothing of it.
    const page::Page rocket = page_of("rocket");
    view.show_page(c4);
    view.show_page(rocket);
    QCoreApplication::processEvents();
    EXPECT_EQ(test::document_outline(*view.document()), test::document_outline(*whole(rocket)));
}

TEST_F(ResultViewTest, ActingOnTheViewBringsTheWholePageFirst)
{
    const page::Page c4 = page_of("c4");
    const int whole_length = whole(c4)->characterCount();
    const QPoint inside = view.viewport()->rect().center();
    const std::vector<std::pair<const char*, std::function<void()>>> acts = {
        {"select all", [&] { QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier); }},
        {"click", [&] { QTest::mousePress(view.viewport(), Qt::LeftButton, {}, inside); }},
        {"wheel", [&] {
             QWheelEvent wheel(inside, view.viewport()->mapToGlobal(inside), {}, {0, -120}, Qt::NoButton, {},
                               Qt::NoScrollPhase, false);
             QApplication::sendEvent(view.viewport(), &wheel);
         }},
    };
    for (const auto& [name, act] : acts) {
        SCOPED_TRACE(name);
        view.show_page(c4);
        ASSERT_LT(view.document()->characterCount(), whole_length);
        act();
        EXPECT_EQ(view.document()->characterCount(), whole_length);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, inside);
    }
    // Select all takes in the whole page, not the part that was in when the keys came.
    view.show_page(c4);
    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(view.textCursor().selectionEnd(), whole_length - 1);
}

}  // namespace
}  // namespace cw
