#pragma once

#include <QTextBrowser>

namespace cw {

// The Search tab's result view. Every page brings the same few item icons, and a new page
// clears the document's own image cache; keeping the decoded icons here spares decoding
// them again on each keystroke.
class ResultView : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl& name) override;
};

}  // namespace cw
