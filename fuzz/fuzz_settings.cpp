// Feeds arbitrary bytes to the settings file reader and to the conversion of a settings
// document into the values the restore applies. Nothing may crash, hang or trip a
// sanitizer; every value read must lie within its field's limits; a strict read either
// agrees with the lenient one or fails with the error that names the key.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include <QString>

#include "settings/settings_store.h"
#include "settings/settings_format.h"
#include "settings/settings_values.h"
#include "settings/user_data_dir.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool within(int value, int lowest, int highest)
{
    return value >= lowest && value <= highest;
}

void check_limits(const cw::SettingsValues& v)
{
    require(within(v.amount_value, cw::AMOUNT_MIN, cw::AMOUNT_MAX));
    require(within(v.timer_minutes, 0, cw::TIMER_MINUTES_MAX));
    require(within(v.timer_seconds, 0, cw::TIMER_SECONDS_MAX));
    require(v.timer_remaining_seconds >= 0);
    for (const int channel : v.solid_background_color)
        require(within(channel, 0, 255));
    if (v.crosshair_color)
        for (const int channel : *v.crosshair_color)
            require(within(channel, 0, 255));
}

void check_conversion(const Json& document)
{
    const cw::SettingsValues lenient = cw::read_settings_values(document, cw::SettingsReadMode::lenient);
    check_limits(lenient);
    try {
        const cw::SettingsValues strict = cw::read_settings_values(document, cw::SettingsReadMode::strict);
        require(lenient.fallbacks.empty());
        require(strict.notes.size() == lenient.notes.size());
        require(strict.recent_searches == lenient.recent_searches);
        require(strict.amount_value == lenient.amount_value);
        require(strict.timer_remaining_seconds == lenient.timer_remaining_seconds);
    } catch (const cw::SettingsValueError&) {
        require(!lenient.fallbacks.empty());
    }
    // What the writer makes of a document reads back as the same document.
    const std::string text = cw::format_settings_document(document);
    require(Json::parse(text) == document);
}

fs::path data_folder()
{
    return fs::path(cw::USER_DATA_DIR().toStdString());
}

// Leaves only the "crosshairs" folder, so that files the reader moves aside do not pile up.
void clear_data_folder()
{
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(data_folder(), error)) {
        if (entry.path().filename() != "crosshairs")
            fs::remove_all(entry.path(), error);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static std::string home = (fs::temp_directory_path() / ("cinderwatch-fuzz-" + std::to_string(::getpid()))).string();
    fs::create_directories(home);
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(home, ignored);
    });
    setenv("HOME", home.c_str(), 1);
    setenv("APPDATA", home.c_str(), 1);
    QString error;
    require(cw::init_user_data_dirs(&error));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream file(cw::SETTINGS_FILE().toStdString(), std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const Json loaded = cw::load_settings();
    require(loaded.is_object());
    check_conversion(loaded);
    clear_data_folder();

    // Documents the file reader refuses (other top levels, a byte-order mark) still reach the
    // conversion, which must cope with anything JSON can hold.
    const Json parsed = Json::parse(bytes, nullptr, false);
    if (!parsed.is_discarded())
        check_conversion(parsed);
    return 0;
}
