#pragma once

#include <map>
#include <string>

namespace cw::bench {

// What one measuring child printed, and when it was started.
struct ChildResult {
    bool ok = false;  // ran to its end and printed every figure
    std::map<std::string, double> figures;
    long long spawn_ns = 0;  // steady clock just before the child was created
    std::string failure;
};

// Runs this program again as a measuring child with a fresh, private HOME (and APPDATA and
// runtime folder), on the offscreen platform unless QT_QPA_PLATFORM names another, with the
// environment variable `variable` set to `value` (what makes it a child and what it is to
// measure), and collects its "probe <name> <value>" lines; "probe done 1" marks a child
// that ran to its end. The folder is removed afterwards. A child that outlives
// `time_limit_s` is killed.
ChildResult run_child(const std::string& variable, const std::string& value, double time_limit_s,
                      bool show_child_errors);

}  // namespace cw::bench
