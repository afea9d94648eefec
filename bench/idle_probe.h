#pragma once

#include <chrono>
#include <string>

namespace cw::bench {

// What one measuring child of the idle-cost benchmark does inside the real program.
enum class ProbeMode {
    startup,     // first frame and memory, then quit
    rgb,         // RGB border running, five notes and the stats box shown
    static_border,  // the same with the RGB border switched off
    hidden,      // main window hidden (F10), notes and stats box still shown, RGB running
    all_hidden,  // main window, notes and stats box all hidden, RGB running
    split,       // the cost of one RGB step, part by part
};

struct ProbeSettings {
    ProbeMode mode = ProbeMode::startup;
    double seconds = 20.0;  // measured wall time of the CPU modes
    int steps = 300;        // RGB steps timed by the split mode
    // For comparison with the program's own copies of kept pixels, Qt paints the main
    // window's border band (drawImage of the same pixels) and/or the notes' close buttons
    // (their style sheets, at every step).
    bool qt_band = false;
    bool qt_buttons = false;
};

// The environment variable that makes the benchmark program a measuring child.
inline constexpr const char* probe_variable = "CINDERWATCH_IDLE_PROBE";

// "mode:seconds:steps[:qt-band][:qt-buttons]" both ways; parse gives false for text of another shape.
std::string format_probe(const ProbeSettings& settings);
bool parse_probe(const std::string& text, ProbeSettings& settings);
const char* mode_name(ProbeMode mode);
bool mode_from_name(const std::string& name, ProbeMode& mode);

// Arms the probe for the QApplication the program is about to create. `main_entry` is the
// moment the child's main() began, reported beside the first frame.
void arm_probe(const ProbeSettings& settings, std::chrono::steady_clock::time_point main_entry);

// Called as the QApplication is created: hooks an armed probe into it.
void install_armed_probe();

}  // namespace cw::bench
