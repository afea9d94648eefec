#include "app/program.h"

#include <QApplication>

#include "app/app.h"
#include "app/startup_error.h"
#include "calc/game_data.h"
#include "overlays/crosshair_overlay.h"
#include "settings/user_data_dir.h"

namespace cw {

int run_cinderwatch(int argc, char** argv)
{
    try {
        load_game_data();
    } catch (const DataLoadError& error) {
        report_startup_error(QStringLiteral("Bad game data file %1").arg(QString::fromStdString(error.what())),
                             argc, argv);
        return 2;
    }
    QString folder_error;
    if (!init_user_data_dirs(&folder_error)) {
        report_startup_error(folder_error + QStringLiteral(": there is no place to save the settings."),
                             argc, argv);
        return 3;
    }

    QApplication application(argc, argv);
    CrosshairOverlay crosshair_overlay;
    App window(crosshair_overlay);
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &window, &App::persist_settings);

    window.show();
    return application.exec();
}

}  // namespace cw
