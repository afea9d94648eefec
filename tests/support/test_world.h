#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QStringList>

#include "app/outside_world.h"
#include "settings/settings_file_ops.h"
#include "settings/toggle_key.h"
#include "support/fake_dialogs.h"
#include "support/fake_ping.h"
#include "support/manual_clock.h"

namespace cw::test {

// The outside world a window meets in a test: dialogs answered from a script, a ping that
// starts no process, a beep that is only counted, a clock the test moves on by hand, tray
// messages kept in a list, and the
// system's file steps unless the test puts others in their place before it builds the window.
struct TestWorld {
    FakeDialogs dialogs;
    std::shared_ptr<FakePingRunner> ping_runner = std::make_shared<FakePingRunner>();
    int beeps = 0;
    SettingsFileOps system_file_ops;
    SettingsFileOps* file_ops = &system_file_ops;
    ManualClock clock;
    QStringList notifications;  // "title: text", one for each tray message
    std::vector<std::string> registered_keys;  // each toggle key the window registered
    std::vector<std::string> refused_keys;  // keys the system refuses, as toggle_key_text writes them

    // The parts above as the window takes them; they must outlive the window.
    OutsideWorld outside()
    {
        return {dialogs, ping_runner, [this] { ++beeps; }, *file_ops, clock,
                [this](const QString& title, const QString& text) { notifications << title + ": " + text; },
                [this](const ToggleKey& key) {
                    const std::string text = toggle_key_text(key);
                    if (std::find(refused_keys.begin(), refused_keys.end(), text) != refused_keys.end())
                        return false;
                    registered_keys.push_back(text);
                    return true;
                }};
    }
};

}  // namespace cw::test
