#pragma once

#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "overlays/ping.h"

namespace cw::test {

// A ping runner that starts no process: it answers every run with a scripted output (or a
// failure) and records what it was asked. Held runs wait until released or cancelled.
class FakePingRunner : public PingRunner {
public:
    explicit FakePingRunner(std::optional<ProcessOutput> answer = std::nullopt, bool hold = false);

    std::optional<ProcessOutput> run(const PingCommand& command, std::chrono::milliseconds limit,
                                     const std::atomic<bool>& cancelled) override;

    // Lets every held run, present and future, return.
    void release();
    int runs() const;
    QStringList last_arguments() const;

private:
    const std::optional<ProcessOutput> answer_;
    mutable std::mutex mutex_;
    std::condition_variable released_changed_;
    bool held_;
    int runs_ = 0;
    QStringList last_arguments_;
};

// Output in the form the system ping prints, with the given reply time text ("time=23.7 ms").
ProcessOutput ping_output(const char* reply);

}  // namespace cw::test
