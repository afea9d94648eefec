#include "window_bench_home.h"

#include <iostream>

#include "calc/game_data.h"
#include "calc/resource_folder.h"
#include "settings/user_data_dir.h"

namespace cw::bench {

WindowBenchHome::WindowBenchHome()
{
    if (!home_.isValid()) {
        std::cerr << "cannot create a temporary home folder\n";
        return;
    }
    qputenv("HOME", home_.path().toUtf8());
    qputenv("APPDATA", home_.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    set_resource_folder(CINDERWATCH_SOURCE_DIR);
    load_game_data();
    QString error;
    if (!init_user_data_dirs(&error)) {
        std::cerr << error.toStdString() << '\n';
        return;
    }
    ready_ = true;
}

}  // namespace cw::bench
