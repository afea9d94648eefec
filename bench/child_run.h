#pragma once

#include <map>
#include <string>

#include "bench/idle_probe.h"

namespace cw::bench {

// What one measuring child printed, and when it was started.
struct ChildResult {
    bool ok = false;  // ran to its end and printed every figure
    std::map<std::string, double> figures;
    long long spawn_ns = 0;  // steady clock just before the child was created
    std::string failure;
};

// Runs this program again as a measuring child with a fresh, private HOME (and APPDATA and
// runtime folder), on the offscreen platform unless QT_QPA_PLATFORM names another, and
// collects its "probe" lines. The folder is removed afterwards. A child that outlives
// `time_limit_s` is killed.
ChildResult run_child(const ProbeSettings& settings, double time_limit_s, bool show_child_errors);

}  // namespace cw::bench
