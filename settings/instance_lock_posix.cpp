#include "settings/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace cw {
namespace {

std::error_code last_error()
{
    return {errno, std::generic_category()};
}

int descriptor(const LockHandle& handle)
{
    return static_cast<int>(handle.value);
}

}  // namespace

InstanceLockOps::EntryKind InstanceLockOps::entry_kind(const std::filesystem::path& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return errno == ENOENT ? EntryKind::missing : EntryKind::other;
    return S_ISREG(info.st_mode) ? EntryKind::regular_file : EntryKind::other;
}

std::error_code InstanceLockOps::move_aside(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (::rename(from.c_str(), to.c_str()) != 0)
        return last_error();
    return {};
}

std::error_code InstanceLockOps::open(const std::filesystem::path& path, LockHandle& handle)
{
    // O_NONBLOCK: a FIFO put there after the look at the path must not stall the start.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0)
        return last_error();
    struct stat info {};
    std::error_code error;
    if (::fstat(fd, &info) != 0)
        error = last_error();
    else if (!S_ISREG(info.st_mode))
        error = std::make_error_code(std::errc::invalid_argument);
    if (error) {
        ::close(fd);
        return error;
    }
    handle.value = fd;
    return {};
}

std::error_code InstanceLockOps::lock(LockHandle& handle)
{
    // flock, not fcntl: an fcntl lock ends when the process closes any descriptor of the
    // file, such as the one read_content opens.
    while (::flock(descriptor(handle), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        return errno == EWOULDBLOCK ? lock_held_error() : last_error();
    }
    return {};
}

bool InstanceLockOps::is_file_at(const LockHandle& handle, const std::filesystem::path& path)
{
    struct stat open_file {};
    struct stat at_path {};
    return ::fstat(descriptor(handle), &open_file) == 0 && ::lstat(path.c_str(), &at_path) == 0 &&
           open_file.st_dev == at_path.st_dev && open_file.st_ino == at_path.st_ino;
}

std::error_code InstanceLockOps::write_content(LockHandle& handle, std::string_view bytes)
{
    const int fd = descriptor(handle);
    if (::ftruncate(fd, 0) != 0)
        return last_error();
    off_t offset = 0;
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return last_error();
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
    return {};
}

std::optional<std::string> InstanceLockOps::read_content(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    // A process id and a line break; anything longer is not a lock file of ours.
    char buffer[64];
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (count < 0)
        return std::nullopt;
    return std::string(buffer, static_cast<std::size_t>(count));
}

void InstanceLockOps::close(LockHandle& handle)
{
    if (handle.open())
        ::close(descriptor(handle));
    handle.value = -1;
}

void InstanceLockOps::release(LockHandle& handle, const std::filesystem::path& path)
{
    // Removed while still locked: a start that opened the file meanwhile gets the lock only
    // after the close, finds the file gone (is_file_at) and starts over on a new one.
    ::unlink(path.c_str());
    close(handle);
}

std::int64_t InstanceLockOps::process_id()
{
    return static_cast<std::int64_t>(::getpid());
}

}  // namespace cw
