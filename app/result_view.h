#pragma once

#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QTextBrowser>

#include <cstddef>

#include "app/page_document.h"
#include "calc/page_model.h"

namespace cw {

// The Search tab's result view. Every page brings the same few item icons, and a new page
// clears the document's own image cache; keeping the decoded icons here spares decoding
// them again on each keystroke. They are kept as pixmaps, the form the document paints, so
// that no page converts them again either.
//
// A page comes as data and becomes a new document built directly (no markup is parsed).
// A keystroke waits only for what the view shows: the page's first elements are built and
// laid out until they fill the view, and the rest follow once that frame is painted, or at
// once when the player acts on the view itself. Each part is laid out once, at the
// width it keeps: with the scroll bar's room when the page is taller than the view.
class ResultView : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    void show_page(const page::Page& page);
    // Adds what the shown page still lacks now rather than after its first frame; the
    // document is then the whole page.
    void finish_page();
    // The page as a document in the view's font and margin, a child of the view (which
    // serves its icons), its layout still off.
    QTextDocument* new_document(const page::Page& page);

    QVariant loadResource(int type, const QUrl& name) override;

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    PageDocumentBuilder builder_;
    // The shown page's elements not yet in its document, and the document they belong to.
    page::Page rest_;
    QPointer<QTextDocument> rest_of_;
    // The icons are shipped files that do not change while the program runs; a missing one
    // is remembered as a null pixmap.
    QHash<QString, QPixmap> decoded_icons_;
};

}  // namespace cw
