#include "settings/settings_file_ops.h"

#include <windows.h>
#include <sddl.h>

#include <random>
#include <string>
#include <vector>

namespace cw {
namespace {

std::error_code last_error()
{
    return {static_cast<int>(GetLastError()), std::system_category()};
}

HANDLE native(const TempFile& file)
{
    return reinterpret_cast<HANDLE>(file.handle);
}

std::wstring random_part()
{
    static std::mt19937_64 generator{std::random_device{}() ^ GetTickCount64() ^ GetCurrentProcessId()};
    static const wchar_t letters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
    std::wstring part;
    for (int i = 0; i < 8; ++i)
        part += letters[generator() % (sizeof(letters) / sizeof(letters[0]) - 1)];
    return part;
}

// The SID of the user this program runs as, in its string form ("S-1-5-21-..."); empty when
// it cannot be read.
std::wstring current_user_sid()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    std::wstring text;
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    LPWSTR sid = nullptr;
    if (size != 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
        ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &sid)) {
        text = sid;
        LocalFree(sid);
    }
    CloseHandle(token);
    return text;
}

// Full access for this user and the system account only, not inherited from the folder.
// The user is named by their SID rather than by "owner rights", which wine does not map
// to the file's owner (it would leave the file unreadable to a user who is not root).
class OwnerOnlySecurity {
public:
    OwnerOnlySecurity()
    {
        attributes_.nLength = sizeof(attributes_);
        attributes_.bInheritHandle = FALSE;
        const std::wstring user = current_user_sid();
        if (user.empty())
            return;
        const std::wstring sddl = L"D:P(A;;FA;;;" + user + L")(A;;FA;;;SY)";
        if (ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor_, nullptr))
            attributes_.lpSecurityDescriptor = descriptor_;
    }
    ~OwnerOnlySecurity() { LocalFree(descriptor_); }
    OwnerOnlySecurity(const OwnerOnlySecurity&) = delete;
    OwnerOnlySecurity& operator=(const OwnerOnlySecurity&) = delete;
    bool valid() const { return descriptor_ != nullptr; }
    SECURITY_ATTRIBUTES* get() { return &attributes_; }

private:
    PSECURITY_DESCRIPTOR descriptor_ = nullptr;
    SECURITY_ATTRIBUTES attributes_{};
};

}  // namespace

std::error_code SettingsFileOps::create_temp(const std::filesystem::path& folder, TempFile& file)
{
    OwnerOnlySecurity security;
    if (!security.valid())
        return last_error();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path name = folder / (L"overlay_settings_" + random_part() + L".tmp");
        // CREATE_NEW fails when the name exists, so the file is ours alone.
        const HANDLE handle = CreateFileW(name.c_str(), GENERIC_WRITE, 0, security.get(), CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            file.path = name;
            file.handle = reinterpret_cast<std::intptr_t>(handle);
            return {};
        }
        if (GetLastError() != ERROR_FILE_EXISTS)
            return last_error();
    }
    return std::make_error_code(std::errc::file_exists);
}

std::error_code SettingsFileOps::write_all(TempFile& file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD chunk = bytes.size() > 0x10000000 ? 0x10000000 : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!WriteFile(native(file), bytes.data(), chunk, &written, nullptr))
            return last_error();
        bytes.remove_prefix(written);
    }
    return {};
}

std::error_code SettingsFileOps::flush_to_disk(TempFile& file)
{
    if (!FlushFileBuffers(native(file)))
        return last_error();
    return {};
}

std::error_code SettingsFileOps::close(TempFile& file)
{
    if (!file.open())
        return {};
    const BOOL closed = CloseHandle(native(file));
    file.handle = -1;
    if (!closed)
        return last_error();
    return {};
}

std::error_code SettingsFileOps::replace(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return last_error();
    return {};
}

std::error_code SettingsFileOps::sync_directory(const std::filesystem::path&)
{
    // MOVEFILE_WRITE_THROUGH has already made the rename durable.
    return {};
}

std::error_code SettingsFileOps::remove(const std::filesystem::path& file)
{
    if (!DeleteFileW(file.c_str()))
        return last_error();
    return {};
}

}  // namespace cw
