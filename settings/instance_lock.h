#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace cw {

// An open lock file, from InstanceLockOps::open.
struct LockHandle {
    std::intptr_t value = -1;  // a file descriptor, or a Windows HANDLE
    bool open() const { return value != -1; }
};

// The file-system steps of taking and giving back a data folder's lock file. The defaults do
// the real work (a POSIX and a Win32 version); tests override a step to end the process
// there. Every step reports the system's error instead of throwing.
class InstanceLockOps {
public:
    virtual ~InstanceLockOps() = default;

    enum class EntryKind { missing, regular_file, other };
    // What lies at the path, without following a link.
    virtual EntryKind entry_kind(const std::filesystem::path& path);
    // Renames whatever lies at `from` to `to`, which must not exist.
    virtual std::error_code move_aside(const std::filesystem::path& from, const std::filesystem::path& to);
    // Opens the regular file at the path for reading and writing, creating it when missing,
    // without following a link and without handing it to child processes. On Windows this
    // is the lock itself, and a file another process holds gives lock_held_error().
    virtual std::error_code open(const std::filesystem::path& path, LockHandle& handle);
    // Takes the system's exclusive lock on the open file without waiting: lock_held_error()
    // when another process holds it. The system drops it when the process ends, however it ends.
    virtual std::error_code lock(LockHandle& handle);
    // Whether the open file is still the one at the path: a program that gave the lock back
    // removes the file, possibly after this one opened it.
    virtual bool is_file_at(const LockHandle& handle, const std::filesystem::path& path);
    // Replaces the file's content.
    virtual std::error_code write_content(LockHandle& handle, std::string_view bytes);
    // The content of the file at the path, read while another process may hold it.
    virtual std::optional<std::string> read_content(const std::filesystem::path& path);
    // Closes a handle that did not become the lock.
    virtual void close(LockHandle& handle);
    // Removes the file at the path and gives the lock back with the handle, in the order that
    // lets no other start find a removed file still locked.
    virtual void release(LockHandle& handle, const std::filesystem::path& path);
    virtual std::int64_t process_id();
};

// What open() and lock() give when a live process holds the lock.
std::error_code lock_held_error();

// The system's steps.
InstanceLockOps& system_instance_lock_ops();

// The lock file of one data folder, held by the one program that runs on it. The system's
// lock on the open file says that the folder is taken, not the file's content: the system
// drops it when its process ends, so whatever a crash, a kill or a power cut leaves (no
// file, an empty, half-written or foreign one, a folder, a link) never keeps a later start
// out. Only a live process that holds the lock does.
class InstanceLock {
public:
    enum class State {
        unlocked,
        acquired,  // this process holds the lock
        held,      // another live process holds it
        failed,    // the lock file cannot be made or locked
    };

    explicit InstanceLock(std::filesystem::path file, InstanceLockOps& ops = system_instance_lock_ops());
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock when no live process holds it, writing this process's id into the
    // file. Anything but a regular file at the path is first renamed beside it (see
    // moved_aside). May be called again after held or failed.
    State try_lock();
    // Removes the file and gives the lock back; the destructor does it too.
    void unlock();

    State state() const { return state_; }
    const std::filesystem::path& file() const { return file_; }
    // After held: the process id the holder wrote, when the file names one.
    std::optional<std::int64_t> holder_process_id() const { return holder_; }
    // After failed: why.
    std::error_code error() const { return error_; }
    // Where try_lock put what it found in place of the lock file, or empty.
    const std::filesystem::path& moved_aside() const { return moved_aside_; }

private:
    // The state it reached, or nothing when another process changed the path between two
    // steps and the attempt starts again.
    std::optional<State> attempt();
    std::optional<State> move_aside(InstanceLockOps::EntryKind seen);
    State take_held();
    State take_failed(std::error_code error);
    std::filesystem::path free_aside_name();

    std::filesystem::path file_;
    InstanceLockOps& ops_;
    LockHandle handle_;
    State state_ = State::unlocked;
    std::optional<std::int64_t> holder_;
    std::error_code error_;
    std::filesystem::path moved_aside_;
};

// The process id a lock file's content names: the digits of its first line.
std::optional<std::int64_t> process_id_in_lock_content(std::string_view content);

}  // namespace cw
