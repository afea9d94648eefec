#include "settings/instance_lock.h"

#include <charconv>
#include <utility>

namespace cw {
namespace {

// Each round that does not decide was undone by another process between two steps (a start
// that moved the same folder aside, a holder that removed the file on its way out), so a
// few rounds settle every race.
constexpr int max_attempts = 16;

}  // namespace

std::error_code lock_held_error()
{
    return std::make_error_code(std::errc::device_or_resource_busy);
}

InstanceLockOps& system_instance_lock_ops()
{
    static InstanceLockOps ops;
    return ops;
}

std::optional<std::int64_t> process_id_in_lock_content(std::string_view content)
{
    const std::string_view line = content.substr(0, content.find('\n'));
    std::int64_t id = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), id);
    if (error != std::errc() || end != line.data() + line.size() || id <= 0)
        return std::nullopt;
    return id;
}

InstanceLock::InstanceLock(std::filesystem::path file, InstanceLockOps& ops)
    : file_(std::move(file)), ops_(ops)
{
}

InstanceLock::~InstanceLock()
{
    unlock();
}

InstanceLock::State InstanceLock::try_lock()
{
    if (state_ == State::acquired)
        return state_;
    holder_.reset();
    error_.clear();
    for (int round = 0; round < max_attempts; ++round) {
        if (const std::optional<State> reached = attempt())
            return *reached;
    }
    return take_failed(std::make_error_code(std::errc::resource_unavailable_try_again));
}

std::optional<InstanceLock::State> InstanceLock::attempt()
{
    // No program of ours makes a folder or a link there.
    const InstanceLockOps::EntryKind kind = ops_.entry_kind(file_);
    if (kind == InstanceLockOps::EntryKind::other)
        return move_aside(kind);

    LockHandle handle;
    if (const std::error_code error = ops_.open(file_, handle)) {
        if (error == lock_held_error())
            return take_held();
        switch (ops_.entry_kind(file_)) {
        case InstanceLockOps::EntryKind::other:
            return std::nullopt;  // something else took the path since it was looked at
        case InstanceLockOps::EntryKind::regular_file:
            // A file this user may not write (made read-only, or by another user).
            if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
                return move_aside(InstanceLockOps::EntryKind::regular_file);
            break;
        case InstanceLockOps::EntryKind::missing:
            break;
        }
        return take_failed(error);
    }
    if (const std::error_code error = ops_.lock(handle)) {
        ops_.close(handle);
        if (error == lock_held_error())
            return take_held();
        return take_failed(error);
    }
    if (!ops_.is_file_at(handle, file_)) {
        ops_.close(handle);
        return std::nullopt;
    }
    handle_ = handle;
    state_ = State::acquired;
    // The lock stands without the content (a full disk); only the process id that a later
    // start would name in its message is missing then.
    (void)ops_.write_content(handle_, std::to_string(ops_.process_id()) + "\n");
    return state_;
}

std::optional<InstanceLock::State> InstanceLock::move_aside(InstanceLockOps::EntryKind seen)
{
    // What lies there is kept beside it rather than deleted: it is not ours to judge.
    const std::filesystem::path aside = free_aside_name();
    if (const std::error_code error = ops_.move_aside(file_, aside)) {
        if (error == std::errc::no_such_file_or_directory || ops_.entry_kind(file_) != seen)
            return std::nullopt;  // another start moved it first
        return take_failed(error);
    }
    moved_aside_ = aside;
    return std::nullopt;
}

InstanceLock::State InstanceLock::take_held()
{
    const std::optional<std::string> content = ops_.read_content(file_);
    holder_ = content ? process_id_in_lock_content(*content) : std::nullopt;
    return state_ = State::held;
}

InstanceLock::State InstanceLock::take_failed(std::error_code error)
{
    error_ = error;
    return state_ = State::failed;
}

std::filesystem::path InstanceLock::free_aside_name()
{
    const std::filesystem::path folder = file_.parent_path();
    const std::string stem = file_.filename().string() + ".moved-";
    std::filesystem::path name;
    for (int n = 1;; ++n) {
        name = folder / (stem + std::to_string(n));
        if (ops_.entry_kind(name) == InstanceLockOps::EntryKind::missing || n == 1000)
            return name;
    }
}

void InstanceLock::unlock()
{
    if (state_ != State::acquired)
        return;
    ops_.release(handle_, file_);
    state_ = State::unlocked;
}

}  // namespace cw
