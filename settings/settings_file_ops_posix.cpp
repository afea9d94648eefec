#include "settings/settings_file_ops.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace cw {
namespace {

std::error_code last_error()
{
    return {errno, std::generic_category()};
}

int descriptor(const TempFile& file)
{
    return static_cast<int>(file.handle);
}

}  // namespace

std::error_code SettingsFileOps::create_temp(const std::filesystem::path& folder, TempFile& file)
{
    // Opened with O_EXCL and mode 0600, the six X replaced by random characters.
    std::string name = (folder / "overlay_settings_XXXXXX.tmp").string();
#ifdef __linux__
    const int fd = mkostemps(name.data(), 4, O_CLOEXEC);
#else
    const int fd = mkstemps(name.data(), 4);
    if (fd >= 0)
        fcntl(fd, F_SETFD, FD_CLOEXEC);
#endif
    if (fd < 0)
        return last_error();
    file.path = name;
    file.handle = fd;
    return {};
}

std::error_code SettingsFileOps::write_all(TempFile& file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor(file), bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return last_error();
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

std::error_code SettingsFileOps::flush_to_disk(TempFile& file)
{
    while (::fsync(descriptor(file)) != 0) {
        if (errno != EINTR)
            return last_error();
    }
    return {};
}

std::error_code SettingsFileOps::close(TempFile& file)
{
    if (!file.open())
        return {};
    const int result = ::close(descriptor(file));
    file.handle = -1;
    // After EINTR the descriptor is gone on Linux; retrying could close another file.
    if (result != 0 && errno != EINTR)
        return last_error();
    return {};
}

std::error_code SettingsFileOps::replace(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (::rename(from.c_str(), to.c_str()) != 0)
        return last_error();
    return {};
}

std::error_code SettingsFileOps::sync_directory(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return last_error();
    std::error_code error;
    while (::fsync(fd) != 0) {
        if (errno == EINTR)
            continue;
        // Some file systems cannot sync a folder; the rename is then as durable as they allow.
        if (errno != EINVAL && errno != ENOTSUP && errno != EBADF)
            error = last_error();
        break;
    }
    ::close(fd);
    return error;
}

std::error_code SettingsFileOps::remove(const std::filesystem::path& file)
{
    if (::unlink(file.c_str()) != 0)
        return last_error();
    return {};
}

}  // namespace cw
