// What the bad inputs of tests/test_bad_input.cpp cost in the real window, offscreen and
// with a private HOME: start-ups on settings files of 50 MiB or nested 100,000 deep, saves
// of them, a note of 1 MiB, thousands of notes, a pasted search of 1 MiB and refused
// imports. The tests check that nothing is lost or hangs; this says how long it takes, and
// whether a keystroke in the big note and the big paste stay within their limits.
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "app/outside_world.h"
#include "app/search_tab.h"
#include "overlays/crosshair_overlay.h"
#include "overlays/dialogs.h"
#include "overlays/notes_tab.h"
#include "overlays/sticky_note.h"
#include "settings/settings_format.h"
#include "settings/user_data_dir.h"
#include "support/bad_inputs.h"
#include "window_bench_home.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;
using cw::test::long_number_array;
using cw::test::nested_arrays;
using cw::test::note_text;

constexpr std::size_t big_size = std::size_t{50} << 20;
constexpr std::size_t megabyte = std::size_t{1} << 20;
constexpr std::size_t deep_nesting = 100000;
// A keystroke in the big note and the big paste must stay usable.
constexpr double keystroke_limit_s = 1.0;
constexpr double paste_limit_s = 2.0;

// Answers the import's file dialog with the file of the moment and swallows its boxes.
class ScriptedDialogs : public cw::DialogProvider {
public:
    QString open_file(QWidget*, const QString&, const QString&) override { return next_open_path; }
    void information(QWidget*, const QString&, const QString&) override {}
    void warning(QWidget*, const QString&, const QString&) override {}
    QString next_open_path;
};

ScriptedDialogs* dialogs = nullptr;
cw::CrosshairOverlay* overlay = nullptr;

double seconds_since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

template <typename Action>
double seconds_of(Action&& action)
{
    const auto start = Clock::now();
    action();
    return seconds_since(start);
}

fs::path settings_file()
{
    return fs::path(cw::SETTINGS_FILE().toStdString());
}

// No settings file, and none of the unusable ones a start kept beside it.
void clear_settings_files()
{
    for (const auto& entry : fs::directory_iterator(settings_file().parent_path()))
        if (entry.path().filename().string().rfind("overlay_settings", 0) == 0)
            fs::remove_all(entry.path());
}

std::unique_ptr<cw::App> start_window()
{
    cw::OutsideWorld world = cw::system_world();
    auto window = std::make_unique<cw::App>(*overlay, cw::OutsideWorld{*dialogs, world.ping_runner, world.beep,
                                                                       world.settings_file_ops, world.clock, {}, {}});
    // Nothing but the case measured: no border steps, autosaves or pings meanwhile.
    window->rgb_timer->stop();
    window->autosave_timer->stop();
    return window;
}

std::unique_ptr<cw::App> start_window_on(const std::string& file_bytes)
{
    clear_settings_files();
    std::ofstream(settings_file(), std::ios::binary) << file_bytes;
    return start_window();
}

// The settings files a start reads, by the index the benchmark is given.
std::pair<std::string, std::string> settings_file_case(int index)
{
    switch (index) {
    case 0: return {"a 50 MiB theme name", "{\"theme_name\": " + Json(note_text(big_size)).dump() + "}"};
    case 1: return {"a 50 MiB colour array", "{\"crosshair_color\": " + long_number_array("10, 20, 30", big_size) + "}"};
    case 2: return {"50 MiB of an unterminated string", "{\"theme_name\": \"" + std::string(big_size, 'a')};
    case 3: return {"50 MiB of opening brackets", std::string(big_size, '[')};
    case 4: return {"a 50 MiB array at the top", long_number_array("1", big_size)};
    default:
        return {"arrays nested 100,000 deep", "{\"notes\": " + nested_arrays(deep_nesting) + "}"};
    }
}

void BM_StartOnSettingsFile(benchmark::State& state)
{
    const auto [what, bytes] = settings_file_case(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        clear_settings_files();
        std::ofstream(settings_file(), std::ios::binary) << bytes;
        std::unique_ptr<cw::App> window;
        state.SetIterationTime(seconds_of([&] { window = start_window(); }));
    }
    state.SetLabel(what);
}

void BM_SaveOfHugeThemeName(benchmark::State& state)
{
    const auto window = start_window_on(settings_file_case(0).second);
    for (auto _ : state)
        state.SetIterationTime(seconds_of([&] { window->persist_settings(); }));
    state.SetLabel("what the autosave writes every three seconds");
}

void BM_MegabyteNote(benchmark::State& state)
{
    const QString text = QString::fromStdString(note_text(megabyte));
    double created = 0;
    double keystroke = 0;
    double restarted = 0;
    for (auto _ : state) {
        clear_settings_files();
        auto window = start_window();
        cw::StickyNote* note = nullptr;
        created = seconds_of([&] { note = window->notes_tab->create_note(std::nullopt, text, 250, 260); });
        QCoreApplication::processEvents();
        note->editor->setFocus();
        note->editor->moveCursor(QTextCursor::End);
        keystroke = seconds_of([&] { QTest::keyClick(note->editor, Qt::Key_X); });
        window.reset();
        restarted = seconds_of([&] { window = start_window(); });
        state.SetIterationTime(keystroke);
    }
    state.counters["create_ms"] = created * 1e3;
    state.counters["keystroke_ms"] = keystroke * 1e3;
    state.counters["start_ms"] = restarted * 1e3;
    state.SetLabel(std::string(keystroke < keystroke_limit_s ? "within" : "OVER") +
                   " 1 s for a keystroke (time: the keystroke, which saves the document)");
}

void BM_ThousandsOfNotes(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Json records = Json::array();
    for (int i = 0; i < count; ++i)
        records.push_back({{"text", "note " + std::to_string(i)}, {"x", i % 1000}, {"y", i / 10}});
    const std::string bytes = cw::format_settings_document({{"notes_visible", false}, {"notes", records}});
    std::vector<std::pair<const char*, double>> parts;
    for (auto _ : state) {
        std::unique_ptr<cw::App> window;
        const double started = seconds_of([&] { window = start_window_on(bytes); });
        parts = {
            {"save_ms", seconds_of([&] { window->persist_settings(); })},
            {"rgb_step_ms", seconds_of([&] { window->advance_rgb_border(); })},
            {"added_note_ms", seconds_of([&] { window->notes_tab->create_note_from_button(); })},
            // The event loop's first turn handles what showing and hiding every note queued.
            {"first_turn_ms", seconds_of([] { QCoreApplication::processEvents(); })},
            {"close_ms", seconds_of([&] { window.reset(); })},
        };
        state.SetIterationTime(started);
    }
    for (const auto& [name, seconds] : parts)
        state.counters[name] = seconds * 1e3;
    state.SetLabel("time: the start; notes restored without ids");
}

void BM_PastedMegabyteSearch(benchmark::State& state)
{
    const std::vector<std::string> pastes = {std::string(megabyte, 'a'), "rocket " + std::string(megabyte, '9'),
                                             note_text(megabyte)};
    const std::string& pasted = pastes[static_cast<std::size_t>(state.range(0))];
    clear_settings_files();
    const auto window = start_window();
    QLineEdit* input = window->search_tab->input;
    double worst = 0;
    for (auto _ : state) {
        input->clear();
        input->setFocus();
        QApplication::clipboard()->setText(QString::fromStdString(pasted));
        const double taken = seconds_of([&] {
            QTest::keySequence(input, QKeySequence::Paste);
            QTest::keyClick(input, Qt::Key_Return);
        });
        worst = std::max(worst, taken);
        state.SetIterationTime(taken);
    }
    state.SetLabel(std::string(worst < paste_limit_s ? "within" : "OVER") + " 2 s: paste of \"" + pasted.substr(0, 8) +
                   "...\" (1 MiB) and Return");
}

void BM_RefusedImport(benchmark::State& state)
{
    const bool deep = state.range(0) == 0;
    const std::string bytes = deep ? "{\"theme_name\": \"Neon\", \"x\": " + nested_arrays(deep_nesting) + "}"
                                   : std::string(big_size, '[');
    QTemporaryDir folder;
    const QString chosen = folder.filePath(QStringLiteral("chosen.json"));
    std::ofstream(chosen.toStdString(), std::ios::binary) << bytes;
    clear_settings_files();
    const auto window = start_window();
    dialogs->next_open_path = chosen;
    for (auto _ : state)
        state.SetIterationTime(seconds_of([&] { window->import_settings(); }));
    state.SetLabel(deep ? "arrays nested 100,000 deep" : "50 MiB of opening brackets");
}

BENCHMARK(BM_StartOnSettingsFile)->DenseRange(0, 5)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveOfHugeThemeName)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MegabyteNote)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ThousandsOfNotes)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PastedMegabyteSearch)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RefusedImport)->DenseRange(0, 1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    const cw::bench::WindowBenchHome home;
    if (!home.ready())
        return 1;
    QApplication application(argc, argv);
    ScriptedDialogs scripted;
    dialogs = &scripted;
    cw::CrosshairOverlay crosshair;
    overlay = &crosshair;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
