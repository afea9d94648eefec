#include "app/result_view.h"

#include <QHash>
#include <QImage>
#include <QTextDocument>
#include <QUrl>

namespace cw {
namespace {

// The icons are shipped files that do not change while the program runs; a missing one is
// remembered as a null image.
QHash<QString, QImage>& decoded_icons()
{
    static QHash<QString, QImage> images;
    return images;
}

}  // namespace

QVariant ResultView::loadResource(int type, const QUrl& name)
{
    if (type != QTextDocument::ImageResource || !name.isLocalFile())
        return QTextBrowser::loadResource(type, name);
    const QString file = name.toLocalFile();
    auto found = decoded_icons().constFind(file);
    if (found == decoded_icons().constEnd())
        found = decoded_icons().insert(file, QImage(file));
    return found->isNull() ? QVariant() : QVariant(*found);
}

}  // namespace cw
