// Placeholder until the settings store is built: nothing is read or written yet.
#include "settings/settings_store.h"

namespace cw {

nlohmann::ordered_json load_settings()
{
    return nlohmann::ordered_json::object();
}

void save_settings(const nlohmann::ordered_json&) {}

}  // namespace cw
