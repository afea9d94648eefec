#include "app/app_identity.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QIcon>

namespace cw {

void set_application_identity(QGuiApplication& application)
{
    QGuiApplication::setApplicationName(QStringLiteral("Cinderwatch"));
    QGuiApplication::setApplicationVersion(QStringLiteral(CINDERWATCH_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(CINDERWATCH_APP_ID));
    // One picture per size, so no desktop has to scale one that was drawn for another.
    QIcon icon;
    for (QDirIterator pictures(QStringLiteral(":/cinderwatch/icons")); pictures.hasNext();)
        icon.addFile(pictures.next());
    application.setWindowIcon(icon);
}

}  // namespace cw
