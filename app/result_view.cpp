#include "app/result_view.h"

#include <QTextDocument>
#include <QUrl>

namespace cw {

QTextDocument* ResultView::new_document(const page::Page& page)
{
    return builder_.build(page, document()->defaultFont(), document()->documentMargin(), this);
}

void ResultView::show_page(const page::Page& page)
{
    // The first document is the view's own, which setDocument deletes; the later ones are ours.
    QTextDocument* previous = document()->parent() == this ? document() : nullptr;
    QTextDocument* next = new_document(page);
    // Handed over while its layout is off, the page costs nothing when the scroll bar is
    // shown for it; so it is laid out once, at the width that leaves the bar its room. A page
    // that turns out to fit loses the bar and, being short, is laid out again at full width.
    setDocument(next);
    const Qt::ScrollBarPolicy policy = verticalScrollBarPolicy();
    if (policy == Qt::ScrollBarAsNeeded)
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    next->setLayoutEnabled(true);
    next->size();  // the rest of the layout, which Qt would otherwise do in later steps
    setVerticalScrollBarPolicy(policy);
    delete previous;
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
