#pragma once

#include <QHash>
#include <QPixmap>
#include <QTextBrowser>

namespace cw {

// The Search tab's result view. Every page brings the same few item icons, and a new page
// clears the document's own image cache; keeping the decoded icons here spares decoding
// them again on each keystroke. They are kept as pixmaps, the form the document paints, so
// that no page converts them again either.
class ResultView : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl& name) override;

private:
    // The icons are shipped files that do not change while the program runs; a missing one
    // is remembered as a null pixmap.
    QHash<QString, QPixmap> decoded_icons_;
};

}  // namespace cw
