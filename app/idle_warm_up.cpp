// The first results page after start costs two to three times a later one: every icon on it
// is looked up and decoded, and Qt loads the font faces of the cards' sizes and weights,
// rasterises their glyphs and builds its shaping and style caches. All of that outlives the
// page, so it is done here, in steps of a few milliseconds while the program idles, by
// looking up and decoding every item's icon (for the view and, scaled, for the suggestion
// list), making the suggestion popup's window, and by painting the view's scroll bar and
// laying out and painting one page of each big kind, into images nobody sees.
#include "app/idle_warm_up.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/item_suggestion_model.h"
#include "app/result_view.h"
#include "app/search_tab.h"
#include "calc/game_data.h"
#include "calc/item_icons.h"
#include "calc/queries.h"
#include "calc/results_page.h"
#include "calc/structures.h"

namespace cw {
namespace {

// How long one turn of the event loop may spend warming before events get their turn. A
// page's layout or paint is one step and may take longer, once.
constexpr qint64 step_budget_ms = 3;

// A building piece (health, raid methods, cheapest mix, eco raid) and an explosive (damage
// and the pieces it breaks): between them every card, size and weight of the results pages.
std::vector<std::string> sample_items()
{
    std::string piece, explosive;
    for (const std::string& item : get_searchable_item_names()) {
        if (piece.empty() && get_structure_health(item) && get_raid(item))
            piece = item;
        if (explosive.empty() && get_damage(item))
            explosive = item;
    }
    std::vector<std::string> items;
    for (const std::string& item : {piece, explosive})
        if (!item.empty())
            items.push_back(item);
    return items;
}

class IdleWarmUp : public QObject {
public:
    explicit IdleWarmUp(App& window) : QObject(&window), window_(window), search_(*window.search_tab)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (target == &window_ && event->type() == QEvent::Paint) {
            window_.removeEventFilter(this);
            // The frame is flushed after this paint event; the first step comes after that.
            QTimer::singleShot(0, this, &IdleWarmUp::start);
        }
        return false;
    }

private:
    void start()
    {
        steps_.push_back([this] { ready_popup(); });
        steps_.push_back([this] { paint_scroll_bar(); });
        for (const std::string& item : get_searchable_item_names())
            steps_.push_back([this, item] { keep_icon(item); });
        for (const std::string& item : sample_items()) {
            steps_.push_back([this, item] { lay_out_page(item); });
            steps_.push_back([this] { paint_page(); });
        }
        connect(&timer_, &QTimer::timeout, this, &IdleWarmUp::run_steps);
        timer_.start(0);
    }

    void run_steps()
    {
        QElapsedTimer spent;
        spent.start();
        while (!steps_.empty() && spent.elapsed() < step_budget_ms) {
            const std::function<void()> step = std::move(steps_.front());
            steps_.pop_front();
            step();
        }
        if (steps_.empty()) {
            timer_.stop();
            deleteLater();
        }
    }

    // The suggestion popup is a window of its own: made (not shown) now, the first keystroke
    // that lists suggestions only maps it.
    void ready_popup()
    {
        QAbstractItemView* popup = search_.completer->popup();
        popup->ensurePolished();
        popup->winId();
    }

    // The view and the suggestion list keep what they decode; asking them for the icon is
    // enough.
    void keep_icon(const std::string& item)
    {
        const QString uri = QString::fromStdString(get_item_icon_path(item));
        if (!uri.isEmpty())
            search_.out->loadResource(QTextDocument::ImageResource, QUrl(uri));
        search_.completer_model->prepare_icon(QString::fromStdString(item), search_.completer->popup()->iconSize());
    }

    // The page built as the view builds its own: its font, margin and width, and the view
    // as its parent, which hands it the kept icons.
    void lay_out_page(const std::string& item)
    {
        const PageOptions every_card{SectionFilters{}, true, true};
        const ResultsContent page = build_results_content({item, 1}, every_card, window_.appearance.current_theme());
        page_ = search_.out->new_document(page.content);
        page_->setTextWidth(search_.out->viewport()->width());
        page_->setLayoutEnabled(true);
        page_->size();  // the layout
    }

    void paint_page()
    {
        if (!page_)
            return;
        const QSize size = search_.out->viewport()->size().expandedTo(QSize(1, 1));
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setFont(search_.out->font());
        page_->drawContents(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
        painter.end();
        delete page_;
    }

    // The welcome card fits the view, so its scroll bar is first shown, styled and painted on
    // the first long page. Its style rules are resolved and kept per widget: painting the
    // hidden bar into an image does that now.
    void paint_scroll_bar()
    {
        QScrollBar* bar = search_.out->verticalScrollBar();
        bar->ensurePolished();
        QImage image(bar->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        bar->render(&image);
    }

    App& window_;
    SearchTab& search_;
    QTimer timer_{this};  // a child: while it runs, it is one of the window's timers
    std::deque<std::function<void()>> steps_;
    QPointer<QTextDocument> page_;  // the view's child, so it goes with a closed window
};

}  // namespace

void warm_up_after_first_frame(App& window) { new IdleWarmUp(window); }

}  // namespace cw
