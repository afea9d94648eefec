#include "app/result_view.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTextDocument>
#include <QUrl>

namespace cw {

namespace {

// What the player does to the view itself: it must act on the whole page.
bool is_input(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

QEvent::Type rest_event_type()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

}  // namespace

QTextDocument* ResultView::new_document(const page::Page& page)
{
    return builder_.build(page, document()->defaultFont(), document()->documentMargin(), this);
}

void ResultView::show_page(const page::Page& page)
{
    // The first document is the view's own, which setDocument deletes; the later ones are ours.
    QTextDocument* previous = document()->parent() == this ? document() : nullptr;
    QTextDocument* next = builder_.start(document()->defaultFont(), document()->documentMargin(), this);
    // Handed over empty and with its layout off, the page costs nothing when the scroll bar
    // is shown for it; its parts are laid out at the width that leaves the bar its room. A
    // page that turns out to fit loses the bar and, being short, is laid out again.
    setDocument(next);
    const Qt::ScrollBarPolicy policy = verticalScrollBarPolicy();
    if (policy == Qt::ScrollBarAsNeeded)
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    next->setLayoutEnabled(true);
    const std::size_t count = page.elements.size();
    std::size_t shown = 0;
    // An element at a time until the page is taller than the view; size() finishes the
    // layout of what was added, which Qt would otherwise do in later steps.
    while (shown < count && next->size().height() <= viewport()->height()) {
        builder_.append(*next, page, shown, shown + 1);
        ++shown;
    }
    next->size();
    setVerticalScrollBarPolicy(policy);
    delete previous;

    rest_.elements.assign(page.elements.begin() + static_cast<std::ptrdiff_t>(shown), page.elements.end());
    rest_of_ = rest_.elements.empty() ? nullptr : next;
    // Qt paints on an update request posted at low priority; posted below it, the rest
    // comes once the frame with the page's first part has been painted and handed over.
    if (rest_of_)
        QCoreApplication::postEvent(this, new QEvent(rest_event_type()), Qt::LowEventPriority - 1);
}

void ResultView::finish_page()
{
    if (!rest_of_ || rest_of_ != document())
        return;
    QTextDocument* shown = rest_of_;
    rest_of_ = nullptr;
    builder_.append(*shown, rest_, 0, rest_.elements.size());
    rest_.elements.clear();
}

bool ResultView::event(QEvent* event)
{
    if (event->type() == rest_event_type()) {
        finish_page();
        return true;
    }
    if (is_input(event->type()))
        finish_page();
    return QTextBrowser::event(event);
}

bool ResultView::viewportEvent(QEvent* event)
{
    if (is_input(event->type()))
        finish_page();
    return QTextBrowser::viewportEvent(event);
}

QVariant ResultView::loadResource(int type, const QUrl& name)
{
    if (type != QTextDocument::ImageResource || !name.isLocalFile())
        return QTextBrowser::loadResource(type, name);
    const QString file = name.toLocalFile();
    auto found = decoded_icons_.constFind(file);
    if (found == decoded_icons_.constEnd())
        found = decoded_icons_.insert(file, QPixmap(file));
    return found->isNull() ? QVariant() : QVariant(*found);
}

}  // namespace cw
