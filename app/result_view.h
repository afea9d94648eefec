#pragma once

#include <QHash>
#include <QPixmap>
#include <QTextBrowser>

#include "app/page_document.h"
#include "calc/page_model.h"

namespace cw {

// The Search tab's result view. Every page brings the same few item icons, and a new page
// clears the document's own image cache; keeping the decoded icons here spares decoding
// them again on each keystroke. They are kept as pixmaps, the form the document paints, so
// that no page converts them again either.
//
// A page comes as data and becomes a new document built directly (no markup is parsed),
// laid out once at the width it keeps: with the scroll bar's room when it is taller than
// the view, so that the scroll bar appearing does not lay it out a second time.
class ResultView : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    void show_page(const page::Page& page);
    // The page as a document in the view's font and margin, a child of the view (which
    // serves its icons), its layout still off.
    QTextDocument* new_document(const page::Page& page);

    QVariant loadResource(int type, const QUrl& name) override;

private:
    PageDocumentBuilder builder_;
    // The icons are shipped files that do not change while the program runs; a missing one
    // is remembered as a null pixmap.
    QHash<QString, QPixmap> decoded_icons_;
};

}  // namespace cw
