#include "app/result_view.h"

#include <QTextDocument>
#include <QUrl>

namespace cw {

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
