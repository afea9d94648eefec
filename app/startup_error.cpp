#include "app/startup_error.h"

#include <QApplication>
#include <QMessageBox>

#include <iostream>

namespace cw {
namespace {

// Platforms that draw nothing anyone could see: a box there would wait for ever.
bool headless_platform(const QString& platform)
{
    return platform.startsWith(QStringLiteral("offscreen")) || platform.startsWith(QStringLiteral("minimal"));
}

// A QApplication without a display aborts the process, so a box is offered only where
// one can be drawn.
bool display_available()
{
    if (headless_platform(qEnvironmentVariable("QT_QPA_PLATFORM")))
        return false;
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return true;
#else
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#endif
}

void show_startup_error_box(const QString& text)
{
    // A platform named on the command line ("-platform offscreen") overrides the environment.
    if (headless_platform(QGuiApplication::platformName()))
        return;
    QMessageBox::critical(nullptr, QStringLiteral("Cinderwatch cannot start"), text);
}

}  // namespace

void report_startup_error(const QString& text, int argc, char** argv)
{
    std::cerr << text.toStdString() << std::endl;
    if (QCoreApplication::instance()) {
        show_startup_error_box(text);
        return;
    }
    if (!display_available())
        return;
    QApplication app(argc, argv);
    show_startup_error_box(text);
}

}  // namespace cw
