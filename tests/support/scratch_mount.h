#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace cw::test {

// A small tmpfs mounted over a folder for the life of the object, to give a test a full
// disk or a read-only file system. Needs root; ok() is false (with the reason) otherwise.
class ScratchMount {
public:
    ScratchMount(const std::filesystem::path& folder, const std::string& size) : folder_(folder)
    {
        if (geteuid() != 0) {
            reason_ = "not running as root";
            return;
        }
        const std::string options = "size=" + size + ",mode=0700";
        if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            reason_ = std::string("mount failed: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~ScratchMount()
    {
        if (mounted_)
            ::umount2(folder_.c_str(), MNT_DETACH);
    }
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool ok() const { return mounted_; }
    const std::string& reason() const { return reason_; }

    bool make_read_only()
    {
        return ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
    std::string reason_;
};

}  // namespace cw::test
