// A note holding one line without a single space (a pasted key, a log line, a base64
// blob): the real window started from a settings file with such a note, and the same line
// pasted into an open note. Each step is timed alone, as the event loop sees it: the
// window's construction (reading, restoring and saving the settings), its first turn of the
// event loop (the first layout and paint of the window and the note), the paste with the
// save it triggers, the turn after the paste, one save alone, a keystroke at the end of the
// line (with its save) and Ctrl+Home back to its start. No layout may hold the event loop
// for more than a frame (16 ms). Offscreen, with HOME and APPDATA in a temporary folder. The
// argument is the line's length.
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/outside_world.h"
#include "overlays/crosshair_overlay.h"
#include "overlays/notes_tab.h"
#include "overlays/stats_overlay.h"
#include "overlays/sticky_note.h"
#include "settings/settings_format.h"
#include "settings/user_data_dir.h"
#include "window_bench_home.h"

namespace {

using Json = nlohmann::ordered_json;

template <typename Action>
double seconds(Action&& action)
{
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string long_line(std::int64_t length)
{
    std::string line(static_cast<std::size_t>(length), 'x');
    for (std::size_t i = 0; i < line.size(); ++i)
        line[i] = static_cast<char>('a' + i % 26);
    return line;
}

// Nothing but the steps measured: no border steps, autosaves or pings between them.
void stop_timers(cw::App& window)
{
    window.rgb_timer->stop();
    window.autosave_timer->stop();
    window.stats_overlay->update_timer->stop();
}

void BM_StartWithOneLongLineNote(benchmark::State& state)
{
    const std::string line = long_line(state.range(0));
    Json document = Json::object();
    document["notes"] = Json::array({Json{{"id", "note_1"}, {"text", line}, {"x", 250}, {"y", 260}}});
    document["notes_visible"] = true;
    const std::string file_text = cw::format_settings_document(document);
    cw::CrosshairOverlay overlay;
    double built = 0;
    double first_turn = 0;
    for (auto _ : state) {
        std::ofstream(cw::SETTINGS_FILE().toStdString(), std::ios::binary) << file_text;
        std::unique_ptr<cw::App> window;
        built = seconds([&] { window = std::make_unique<cw::App>(overlay, cw::system_world()); });
        stop_timers(*window);
        window->show();
        first_turn = seconds([] { QCoreApplication::processEvents(); });
        state.SetIterationTime(built + first_turn);
        if (window->notes_tab->notes().size() != 1 || window->notes_tab->notes()[0].second->get_data().at("text") != line)
            state.SkipWithError("the note was not restored whole");
    }
    state.counters["built_ms"] = built * 1000.0;
    state.counters["first_turn_ms"] = first_turn * 1000.0;
}
// Length 0: the same start with an empty note, for comparison.
BENCHMARK(BM_StartWithOneLongLineNote)->Arg(0)->Arg(100000)->Arg(1000000)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PasteOneLongLineIntoANote(benchmark::State& state)
{
    const QString line = QString::fromStdString(long_line(state.range(0)));
    cw::CrosshairOverlay overlay;
    QFile::remove(cw::SETTINGS_FILE());
    cw::App window(overlay, cw::system_world());
    stop_timers(window);
    window.show();
    double paste = 0;
    double next_turn = 0;
    double save = 0;
    double keystroke = 0;
    double to_start = 0;
    for (auto _ : state) {
        window.notes_tab->create_note_from_button();
        cw::StickyNote* note = window.notes_tab->notes().back().second;
        QCoreApplication::processEvents();
        QGuiApplication::clipboard()->setText(line);
        note->editor->setFocus();
        paste = seconds([&] { note->editor->paste(); });
        next_turn = seconds([] { QCoreApplication::processEvents(); });
        // Every change saves the whole document, the note included; here is that save alone.
        save = seconds([&] { window.persist_settings(); });
        keystroke = seconds([&] {
            QTest::keyClick(note->editor, Qt::Key_Z);
            QCoreApplication::processEvents();
        });
        to_start = seconds([&] {
            QTest::keyClick(note->editor, Qt::Key_Home, Qt::ControlModifier);
            QCoreApplication::processEvents();
        });
        state.SetIterationTime(paste + next_turn);
        if (note->get_data().at("text") != (line + u'z').toStdString())
            state.SkipWithError("the pasted line was not kept whole");
        note->delete_self();
        QCoreApplication::processEvents();
    }
    state.counters["paste_ms"] = paste * 1000.0;
    state.counters["next_turn_ms"] = next_turn * 1000.0;
    state.counters["save_ms"] = save * 1000.0;
    state.counters["keystroke_ms"] = keystroke * 1000.0;
    state.counters["ctrl_home_ms"] = to_start * 1000.0;
}
BENCHMARK(BM_PasteOneLongLineIntoANote)->Arg(100000)->Arg(1000000)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    const cw::bench::WindowBenchHome home;
    if (!home.ready())
        return 1;
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
