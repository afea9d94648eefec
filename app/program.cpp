#include "app/program.h"

#include <QApplication>
#include <QPropertyAnimation>
#include <QSystemTrayIcon>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "app/app.h"
#include "app/app_identity.h"
#include "app/command_line.h"
#include "app/global_toggle_key.h"
#include "app/hotkey_filter.h"
#include "app/idle_warm_up.h"
#include "app/platform_choice.h"
#include "app/startup_error.h"
#include "app/tray_notifier.h"
#include "app/window_recall.h"
#include "calc/game_data.h"
#include "overlays/crosshair_overlay.h"
#include "settings/settings_store.h"
#include "settings/settings_tab.h"
#include "settings/single_instance.h"
#include "settings/user_data_dir.h"

namespace cw {
namespace {

// A later start asked for the window: show it even when it is hidden or fading out.
void bring_to_front(App& window)
{
    if (window.is_hiding) {
        window.is_hiding = false;
        window.fade_anim->stop();
        window.setWindowOpacity(1.0);
    }
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace

int run_cinderwatch(int argc, char** argv)
{
    if (const std::optional<int> status = answer_command_line(argc, argv, std::cout))
        return *status;
    // Before anything can open a window, the start-up error box included.
    const std::string platform = preferred_platform();
    if (!platform.empty())
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(platform));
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
    set_application_identity(application);
    SingleInstance instance(USER_DATA_DIR());
    switch (instance.claim()) {
    case SingleInstance::Role::handed_over:
        return 0;
    case SingleInstance::Role::unanswered:
        report_startup_error(instance.problem(), argc, argv);
        return 4;
    case SingleInstance::Role::unguarded:
        std::cerr << instance.problem().toStdString() << std::endl;
        break;
    case SingleInstance::Role::first:
        // No other program uses the folder, so these were left by a killed save.
        remove_stale_temp_files(std::filesystem::path(USER_DATA_DIR().toStdU16String()));
        break;
    }

    // The tray's messages go through an icon made once the window exists (it shows the
    // window's icon), or through the tray icon of the recall below.
    std::unique_ptr<TrayNotifier> tray_notifier;
    OutsideWorld world = system_world();
    world.notify = [&tray_notifier](const QString& title, const QString& text) {
        if (tray_notifier)
            tray_notifier->notify(title, text);
    };
    // The window registers the toggle key its settings name while it restores them.
    HotkeyBridge hotkey_bridge;
    GlobalToggleKey toggle_key(application, hotkey_bridge);
    if (GlobalToggleKey::supported())
        world.register_toggle_key = [&toggle_key](const ToggleKey& key) { return toggle_key.set_key(key); };
    CrosshairOverlay crosshair_overlay;
    App window(crosshair_overlay, world);
    tray_notifier = std::make_unique<TrayNotifier>(recall_icon(window), QSystemTrayIcon::isSystemTrayAvailable());
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &window, &App::persist_settings);
    QObject::connect(&instance, &SingleInstance::activation_requested, &window,
                     [&window] { bring_to_front(window); });

    QObject::connect(&hotkey_bridge, &HotkeyBridge::toggle_requested, &window, &App::toggle_visibility);
    if (GlobalToggleKey::supported() && !toggle_key.registered())
        std::cout << toggle_key_failure_line(window.settings_tab->toggle_key()) << std::endl;
    // Without the global key a hidden window needs another way back.
    if (!toggle_key.registered()) {
        auto* recall = new WindowRecall(window, QSystemTrayIcon::isSystemTrayAvailable());
        tray_notifier->use_icon(recall->tray_icon());
    }

    warm_up_after_first_frame(window);
    window.show();
    return application.exec();
}

}  // namespace cw
