// Windows: the ping child is started by QProcess with CREATE_NO_WINDOW, so no console
// window flashes up over the game every two seconds.
#include <QProcess>

#include "overlays/ping.h"

namespace cw {

bool ping_on_windows()
{
    return true;
}

std::optional<ProcessOutput> ProcessPingRunner::run(const PingCommand& command, std::chrono::milliseconds limit,
                                                    const std::atomic<bool>& cancelled)
{
    if (command.arguments.isEmpty())
        return std::nullopt;
    QProcess process;
    process.setProgram(command.arguments.first());
    process.setArguments(command.arguments.mid(1));
    const unsigned long flags = command.creation_flags;
    process.setCreateProcessArgumentsModifier(
        [flags](QProcess::CreateProcessArguments* arguments) { arguments->flags |= flags; });
    // The limit counts from the start request, so a slow start does not lengthen it.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(static_cast<int>(limit.count())))
        return std::nullopt;

    while (!process.waitForFinished(static_cast<int>(ping_poll_interval.count()))) {
        if (process.state() == QProcess::NotRunning)
            break;
        if (cancelled.load() || std::chrono::steady_clock::now() >= deadline) {
            process.kill();
            process.waitForFinished(1000);
            return std::nullopt;
        }
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return ProcessOutput{process.readAllStandardOutput(), process.readAllStandardError()};
}

}  // namespace cw
