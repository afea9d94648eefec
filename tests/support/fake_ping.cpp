#include "support/fake_ping.h"

#include <utility>

namespace cw::test {

FakePingRunner::FakePingRunner(std::optional<ProcessOutput> answer, bool hold)
    : answer_(std::move(answer)), held_(hold)
{
}

std::optional<ProcessOutput> FakePingRunner::run(const PingCommand& command, std::chrono::milliseconds,
                                                 const std::atomic<bool>& cancelled)
{
    std::unique_lock lock(mutex_);
    ++runs_;
    last_arguments_ = command.arguments;
    while (held_) {
        if (cancelled.load())
            return std::nullopt;
        released_changed_.wait_for(lock, std::chrono::milliseconds(10));
    }
    return answer_;
}

void FakePingRunner::release()
{
    {
        std::lock_guard lock(mutex_);
        held_ = false;
    }
    released_changed_.notify_all();
}

int FakePingRunner::runs() const
{
    std::lock_guard lock(mutex_);
    return runs_;
}

QStringList FakePingRunner::last_arguments() const
{
    std::lock_guard lock(mutex_);
    return last_arguments_;
}

ProcessOutput ping_output(const char* reply)
{
    return {QByteArray("PING 127.0.0.1 (127.0.0.1) 56(84) bytes of data.\n64 bytes from 127.0.0.1: icmp_seq=1 ttl=64 ") +
                reply + "\n",
            {}};
}

}  // namespace cw::test
