#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <optional>

namespace cw {

// One run of the system ping: the argument vector (the program first, found on the search
// path; no shell) and the process creation flags, which only Windows reads.
struct PingCommand {
    QStringList arguments;
    unsigned long creation_flags = 0;
};

// Keeps a console window from opening for the child on Windows.
inline constexpr unsigned long create_no_window_flag = 0x08000000;

// A single echo request with a one-second reply wait, in the spelling of either system.
PingCommand ping_command(const QString& host, bool windows);
// Whether this build runs on Windows, which decides the spelling above.
// Defined beside the system's process runner.
bool ping_on_windows();

// What a command printed, as UTF-8: the Windows runner converts it from the console's code
// page; elsewhere it is taken as printed, the locales of these systems being UTF-8.
struct ProcessOutput {
    QByteArray standard_output;
    QByteArray standard_error;
};

// Runs a command and hands back what it printed. Tests put a fake in place of the real one.
class PingRunner {
public:
    virtual ~PingRunner() = default;
    // Nothing when the program cannot be started, runs past the limit (it is then killed)
    // or `cancelled` becomes true while it runs. Called on the ping worker thread.
    virtual std::optional<ProcessOutput> run(const PingCommand& command, std::chrono::milliseconds limit,
                                             const std::atomic<bool>& cancelled) = 0;
};

// How often a running child is checked against its limit and the cancel flag.
inline constexpr std::chrono::milliseconds ping_poll_interval{50};

// Runs the command as a child process, one implementation per system.
class ProcessPingRunner : public PingRunner {
public:
    std::optional<ProcessOutput> run(const PingCommand& command, std::chrono::milliseconds limit,
                                     const std::atomic<bool>& cancelled) override;
};

// The text the stats box shows for a ping's output: "23 ms" (the reply time cut toward zero,
// read in any language, see reply_milliseconds) or "-- ms" when the output holds no reply
// time or is not UTF-8 text.
QString ping_text_from_output(const ProcessOutput& output);
inline const QString no_ping_text = QStringLiteral("-- ms");

// One whole ping of the host with the 3-second limit: never throws, "-- ms" on every failure.
QString measure_ping(PingRunner& runner, const QString& host, const std::atomic<bool>& cancelled);

}  // namespace cw
