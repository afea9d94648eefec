#include "app/startup_error.h"

#include <QApplication>
#include <QMessageBox>

#include <iostream>

namespace cw {
namespace {

// A QApplication without a display aborts the process, so a box is offered only where
// one can be drawn; on the offscreen and minimal platforms nobody could close it.
bool display_available()
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (platform.startsWith(QStringLiteral("offscreen")) || platform.startsWith(QStringLiteral("minimal")))
        return false;
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return true;
#else
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#endif
}

}  // namespace

void report_startup_error(const QString& text, int argc, char** argv)
{
    std::cerr << text.toStdString() << std::endl;
    if (!display_available())
        return;
    QApplication app(argc, argv);
    QMessageBox::critical(nullptr, QStringLiteral("Cinderwatch cannot start"), text);
}

}  // namespace cw
