#include "app/app.h"

#include <exception>
#include <iostream>

#include "settings/settings_store.h"

namespace cw {

void App::persist_settings()
{
    // A restore saves once at its end; after the final save of a close nothing is written.
    if (is_restoring || is_closing)
        return;
    try {
        settings = collect_settings();
    } catch (const std::exception& error) {
        std::cout << "Persist failed: " << error.what() << std::endl;
        return;
    }
    save_settings(settings, world.settings_file_ops);
}

}  // namespace cw
