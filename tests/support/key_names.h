#pragma once

#include <string>
#include <vector>

#include "settings/settings_keys.h"

namespace cw::test {

// The names of the settings document's keys, in the order they are written.
inline std::vector<std::string> setting_key_names()
{
    std::vector<std::string> names;
    for (const SettingKey& key : SETTINGS_KEYS)
        names.emplace_back(key.name);
    return names;
}

}  // namespace cw::test
