#include "settings/settings_store.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "settings/settings_format.h"
#include "settings/user_data_dir.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

fs::path settings_file_path()
{
    if (SETTINGS_FILE().isEmpty())
        get_user_data_dir();
    return fs::path(SETTINGS_FILE().toStdU16String());
}

std::string local_timestamp()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
    return text;
}

std::string utf8(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

bool is_stale_temp_name(const std::string& name)
{
    static const std::string prefix = "overlay_settings_";
    static const std::string suffix = ".tmp";
    return name.size() >= prefix.size() + suffix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

std::string describe_error(const std::error_code& error)
{
    std::string text = error.message();
    // Windows ends its messages with a line break; the console line must stay one line.
    for (char& c : text) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '.'))
        text.pop_back();
    return text.empty() ? "error " + std::to_string(error.value()) : text;
}

SettingsFileRead read_settings_file(const fs::path& file)
{
    SettingsFileRead read;
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (status.type() == fs::file_type::not_found)
        return read;
    read.state = SettingsFileState::unusable;
    if (error || !fs::is_regular_file(status))
        return read;
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return read;
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad())
        return read;
    if (auto document = parse_settings_document(bytes)) {
        read.document = std::move(*document);
        read.state = SettingsFileState::usable;
    }
    return read;
}

std::error_code write_settings_file(const nlohmann::ordered_json& document, const fs::path& file,
                                    SettingsFileOps& ops)
{
    // Formatted before anything touches the disk, so a failure here leaves nothing behind.
    const std::string bytes = format_settings_document(document);
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    if (std::error_code error = ops.create_directories(folder))
        return error;

    TempFile temp;
    if (std::error_code error = ops.create_temp(folder, temp))
        return error;
    struct RemoveUnlessRenamed {
        SettingsFileOps& ops;
        TempFile& temp;
        bool renamed = false;
        ~RemoveUnlessRenamed()
        {
            ops.close(temp);
            if (!renamed)
                ops.remove(temp.path);
        }
    } cleanup{ops, temp};

    std::error_code error = ops.write_all(temp, bytes);
    if (!error)
        error = ops.flush_to_disk(temp);
    const std::error_code close_error = ops.close(temp);
    if (!error)
        error = close_error;
    if (error)
        return error;
    if ((error = ops.replace(temp.path, file)))
        return error;
    cleanup.renamed = true;
    return ops.sync_directory(folder);
}

fs::path keep_unusable_settings_file(const fs::path& file)
{
    const std::string stem = "overlay_settings.corrupt-" + local_timestamp();
    fs::path kept;
    std::error_code error = std::make_error_code(std::errc::file_exists);
    // Never over an earlier kept file: two bad starts within one second get "-2", "-3"...
    for (int n = 1; n < 1000 && error == std::errc::file_exists; ++n) {
        kept = file.parent_path() / (stem + (n == 1 ? "" : "-" + std::to_string(n)) + ".json");
        const bool taken = fs::exists(kept, error);
        if (!error && taken)
            error = std::make_error_code(std::errc::file_exists);
    }
    if (!error)
        fs::rename(file, kept, error);
    if (error) {
        std::cout << "Could not keep the unusable settings file " << utf8(file) << ": " << describe_error(error)
                  << std::endl;
        return {};
    }
    std::cout << "The settings file could not be used and was kept as " << utf8(kept)
              << "; starting with default settings." << std::endl;
    return kept;
}

void remove_stale_temp_files(const fs::path& folder)
{
    std::error_code error;
    for (fs::directory_iterator entry(folder, error); !error && entry != fs::directory_iterator();
         entry.increment(error)) {
        std::error_code ignored;
        if (is_stale_temp_name(utf8(entry->path().filename())) && entry->is_regular_file(ignored))
            fs::remove(entry->path(), ignored);
    }
}

nlohmann::ordered_json load_settings()
{
    const fs::path file = settings_file_path();
    SettingsFileRead read = read_settings_file(file);
    if (read.state == SettingsFileState::unusable)
        keep_unusable_settings_file(file);
    return std::move(read.document);
}

void save_settings(const nlohmann::ordered_json& document, SettingsFileOps& ops)
{
    try {
        if (const std::error_code error = write_settings_file(document, settings_file_path(), ops))
            std::cout << "Could not save settings: " << describe_error(error) << std::endl;
    } catch (const std::exception& error) {
        std::cout << "Could not save settings: " << error.what() << std::endl;
    }
}

}  // namespace cw
