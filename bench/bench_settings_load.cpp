// A settings file of 200,000 top-level keys the program does not know (an old or a foreign
// file, or one edited by hand), ahead of the keys it knows: its parse, a start of the real
// window from it, and its import through the Settings tab. Each should stay well under a
// second. Offscreen, with HOME and APPDATA in a temporary folder.
#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/outside_world.h"
#include "overlays/crosshair_overlay.h"
#include "overlays/dialogs.h"
#include "settings/settings_document.h"
#include "settings/settings_format.h"
#include "settings/settings_store.h"
#include "settings/user_data_dir.h"
#include "window_bench_home.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int foreign_keys = 200000;

// The keys the program does not know, then the document a fresh window saves.
std::string big_settings_text(const Json& defaults)
{
    std::string text = "{\n";
    for (int n = 0; n < foreign_keys; ++n)
        text += "  \"legacy_option_" + std::to_string(n) + "\": " + std::to_string(n) + ",\n";
    const std::string known = cw::format_settings_document(defaults);
    return text + known.substr(known.find('{') + 2);
}

std::string settings_text;
QString import_path;

void write_file(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

template <typename Action>
double seconds(Action&& action)
{
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Answers the import's file dialog with the big file and counts the boxes shown.
class ImportDialogs : public cw::DialogProvider {
public:
    QString open_file(QWidget*, const QString&, const QString&) override { return import_path; }
    void information(QWidget*, const QString&, const QString&) override { ++completed; }
    void warning(QWidget*, const QString&, const QString& text) override { failure = text.toStdString(); }
    int completed = 0;
    std::string failure;
};

void BM_ParseSettingsOf200kKeys(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(cw::parse_settings_document(settings_text));
}
BENCHMARK(BM_ParseSettingsOf200kKeys)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The main window's constructor: the read, the restore and its save.
void BM_StartWithSettingsOf200kKeys(benchmark::State& state)
{
    cw::CrosshairOverlay overlay;
    for (auto _ : state) {
        write_file(cw::SETTINGS_FILE().toStdString(), settings_text);
        std::unique_ptr<cw::App> window;
        state.SetIterationTime(seconds([&] { window = std::make_unique<cw::App>(overlay, cw::system_world()); }));
    }
}
BENCHMARK(BM_StartWithSettingsOf200kKeys)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The click on "Import Settings": the read, the save of the imported file, the restore and
// its save.
void BM_ImportSettingsOf200kKeys(benchmark::State& state)
{
    cw::CrosshairOverlay overlay;
    ImportDialogs answers;
    const cw::OutsideWorld system = cw::system_world();
    cw::App window(overlay, cw::OutsideWorld{answers, system.ping_runner, system.beep, system.settings_file_ops,
                                             system.clock, {}, {}});
    for (auto _ : state)
        window.import_settings();
    if (answers.completed != static_cast<int>(state.iterations()))
        state.SkipWithError(("the import failed: " + answers.failure).c_str());
}
BENCHMARK(BM_ImportSettingsOf200kKeys)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    const cw::bench::WindowBenchHome home;
    if (!home.ready())
        return 1;
    QApplication application(argc, argv);
    {
        cw::CrosshairOverlay overlay;
        settings_text = big_settings_text(cw::App(overlay, cw::system_world()).settings_document().collect_settings());
    }
    import_path = home.file_path(QStringLiteral("big_settings.json"));
    write_file(import_path.toStdString(), settings_text);
    std::cout << "settings file: " << settings_text.size() / 1000 << " kB, " << foreign_keys
              << " keys the program does not know before its own" << std::endl;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
