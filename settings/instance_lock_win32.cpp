#include "settings/instance_lock.h"

#include <windows.h>

namespace cw {
namespace {

std::error_code last_error()
{
    return {static_cast<int>(GetLastError()), std::system_category()};
}

HANDLE native(const LockHandle& handle)
{
    return reinterpret_cast<HANDLE>(handle.value);
}

}  // namespace

InstanceLockOps::EntryKind InstanceLockOps::entry_kind(const std::filesystem::path& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? EntryKind::missing : EntryKind::other;
    }
    // A read-only file is none of the program's either: it makes none, and could neither
    // write nor remove one.
    constexpr DWORD not_a_lock_file =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_READONLY;
    return attributes & not_a_lock_file ? EntryKind::other : EntryKind::regular_file;
}

std::error_code InstanceLockOps::move_aside(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (!MoveFileExW(from.c_str(), to.c_str(), 0))
        return last_error();
    return {};
}

std::error_code InstanceLockOps::open(const std::filesystem::path& path, LockHandle& handle)
{
    // Shared for reading only: while this handle is open no other process can open the file
    // for writing or delete it, and the system closes it when the process ends. A handle
    // that is not inheritable stays out of the ping command's process.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION ? lock_held_error() : last_error();
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return std::make_error_code(std::errc::invalid_argument);
    }
    handle.value = reinterpret_cast<std::intptr_t>(file);
    return {};
}

std::error_code InstanceLockOps::lock(LockHandle&)
{
    return {};  // the open handle's sharing mode is the lock
}

bool InstanceLockOps::is_file_at(const LockHandle&, const std::filesystem::path&)
{
    return true;  // no other process can remove or replace the file while the handle is open
}

std::error_code InstanceLockOps::write_content(LockHandle& handle, std::string_view bytes)
{
    const HANDLE file = native(handle);
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(file, start, nullptr, FILE_BEGIN) || !SetEndOfFile(file))
        return last_error();
    while (!bytes.empty()) {
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
            return last_error();
        bytes.remove_prefix(written);
    }
    return {};
}

std::optional<std::string> InstanceLockOps::read_content(const std::filesystem::path& path)
{
    // Sharing writing, which the holder's handle has.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT,
                                    nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    char buffer[64];
    DWORD count = 0;
    const BOOL read = ReadFile(file, buffer, sizeof buffer, &count, nullptr);
    CloseHandle(file);
    if (!read)
        return std::nullopt;
    return std::string(buffer, count);
}

void InstanceLockOps::close(LockHandle& handle)
{
    if (handle.open())
        CloseHandle(native(handle));
    handle.value = -1;
}

void InstanceLockOps::release(LockHandle& handle, const std::filesystem::path& path)
{
    // Closed first: the handle itself keeps the file from being deleted. A start that opens
    // the file in between keeps it, and the deletion fails harmlessly.
    close(handle);
    DeleteFileW(path.c_str());
}

std::int64_t InstanceLockOps::process_id()
{
    return static_cast<std::int64_t>(GetCurrentProcessId());
}

}  // namespace cw
