// Drives the main window's Import with arbitrary bytes as the chosen file, through the
// dialogs the window is handed (offscreen, with a private HOME). A refused import must
// change neither the settings file nor the window's state; an accepted one must export a
// document that, imported again, exports the very same bytes. Nothing may crash, hang or
// trip a sanitizer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

#include <QApplication>
#include <QByteArray>

#include "app/app.h"
#include "calc/game_data.h"
#include "calc/resource_folder.h"
#include "overlays/clock.h"
#include "overlays/crosshair_overlay.h"
#include "overlays/dialogs.h"
#include "overlays/ping.h"
#include "settings/settings_document.h"
#include "settings/settings_file_ops.h"
#include "settings/user_data_dir.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// The file dialogs answer with the paths set here; the boxes are remembered, not shown.
class ScriptedDialogs : public cw::DialogProvider {
public:
    QString open_file(QWidget*, const QString&, const QString&) override { return open_path; }
    QString save_file(QWidget*, const QString&, const QString&, const QString&) override { return save_path; }
    QColor pick_color(QWidget*, const QColor&, const QString&, bool) override { return {}; }
    void information(QWidget*, const QString& title, const QString&) override { last_box = title; }
    void warning(QWidget*, const QString& title, const QString&) override { last_box = title; }

    QString open_path;
    QString save_path;
    QString last_box;
};

// A ping that starts no process: the stats box a document switches on sends nothing.
class SilentPing : public cw::PingRunner {
public:
    std::optional<cw::ProcessOutput> run(const cw::PingCommand&, std::chrono::milliseconds,
                                         const std::atomic<bool>&) override
    {
        return std::nullopt;
    }
};

// Made once and never destroyed: at exit Qt's own globals are gone before any static of
// ours could take the windows down.
struct Session {
    fs::path home;
    ScriptedDialogs dialogs;
    cw::SettingsFileOps file_ops;
    cw::QtClock clock;
    std::unique_ptr<QApplication> application;
    std::unique_ptr<cw::CrosshairOverlay> overlay;
    std::unique_ptr<cw::App> window;
};

Session* session = nullptr;

std::string file_bytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Import `path`; true when the window said it was imported.
bool import_from(const fs::path& path)
{
    session->dialogs.open_path = QString::fromStdString(path.string());
    session->dialogs.last_box.clear();
    session->window->import_settings();
    // Notes an import replaced are destroyed on the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    require(!session->dialogs.last_box.isEmpty());
    return session->dialogs.last_box == QStringLiteral("Import Complete");
}

std::string export_to(const fs::path& path)
{
    session->dialogs.save_path = QString::fromStdString(path.string());
    session->dialogs.last_box.clear();
    session->window->export_settings();
    require(session->dialogs.last_box == QStringLiteral("Export Complete"));
    return file_bytes(path);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    session = new Session;
    Session& state = *session;
    state.home = fs::temp_directory_path() / ("cinderwatch-fuzz-import-" + std::to_string(::getpid()));
    fs::create_directories(state.home);
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(session->home, ignored);
    });
    setenv("HOME", state.home.c_str(), 1);
    setenv("APPDATA", state.home.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

    cw::set_resource_folder(CINDERWATCH_SOURCE_DIR);
    cw::load_game_data(CINDERWATCH_SOURCE_DIR);
    state.application = std::make_unique<QApplication>(*argc, *argv);
    QString error;
    require(cw::init_user_data_dirs(&error));
    state.overlay = std::make_unique<cw::CrosshairOverlay>();
    const cw::OutsideWorld world{state.dialogs, std::make_shared<SilentPing>(), [] {}, state.file_ops, state.clock};
    state.window = std::make_unique<cw::App>(*state.overlay, world);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fs::path settings_file = cw::SETTINGS_FILE().toStdString();
    const fs::path chosen = session->home / "chosen.json";
    write_file(chosen, std::string(reinterpret_cast<const char*>(data), size));

    cw::SettingsDocument& document = session->window->settings_document();
    const std::string file_before = file_bytes(settings_file);
    const Json state_before = document.collect_settings();
    const Json document_before = document.settings;

    if (!import_from(chosen)) {
        require(file_bytes(settings_file) == file_before);
        require(document.collect_settings() == state_before);
        require(document.settings == document_before);
        return 0;
    }

    const std::string first = export_to(session->home / "first.json");
    require(import_from(session->home / "first.json"));
    require(export_to(session->home / "second.json") == first);
    return 0;
}
