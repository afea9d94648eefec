#include "overlays/ping.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cmath>
#include <utility>

#include "overlays/ping_process.h"

namespace cw {
namespace {

constexpr std::chrono::milliseconds ping_time_limit{3000};
// How often a waiting run looks at its cancel flag.
constexpr int cancel_poll_ms = 50;

std::shared_ptr<PingRunner>& runner_override()
{
    static std::shared_ptr<PingRunner> runner;
    return runner;
}

std::optional<QString> decode_locale_text(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::System);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

}  // namespace

PingCommand ping_command(const QString& host, bool windows)
{
    if (windows)
        return {{QStringLiteral("ping"), QStringLiteral("-n"), QStringLiteral("1"), QStringLiteral("-w"),
                 QStringLiteral("1000"), host},
                create_no_window_flag};
    return {{QStringLiteral("ping"), QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-W"),
             QStringLiteral("1"), host},
            0};
}

std::optional<ProcessOutput> ProcessPingRunner::run(const PingCommand& command, std::chrono::milliseconds limit,
                                                    const std::atomic<bool>& cancelled)
{
    if (command.arguments.isEmpty())
        return std::nullopt;
    QProcess process;
    process.setProgram(command.arguments.first());
    process.setArguments(command.arguments.mid(1));
    apply_creation_flags(process, command.creation_flags);
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(static_cast<int>(limit.count())))
        return std::nullopt;

    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!process.waitForFinished(cancel_poll_ms)) {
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

std::shared_ptr<PingRunner> default_ping_runner()
{
    if (runner_override())
        return runner_override();
    return std::make_shared<ProcessPingRunner>();
}

void set_default_ping_runner(std::shared_ptr<PingRunner> runner)
{
    runner_override() = std::move(runner);
}

QString ping_text_from_output(const ProcessOutput& output)
{
    const auto out = decode_locale_text(output.standard_output);
    const auto err = decode_locale_text(output.standard_error);
    if (!out || !err)
        return no_ping_text;
    static const QRegularExpression reply_time(QStringLiteral("time[=<]\\s*(\\d+(?:\\.\\d+)?)\\s*ms"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = reply_time.match(*out + QLatin1Char('\n') + *err);
    if (!match.hasMatch())
        return no_ping_text;
    bool ok = false;
    const double milliseconds = match.captured(1).toDouble(&ok);
    if (!ok || !std::isfinite(milliseconds))
        return no_ping_text;
    return QString::number(std::trunc(milliseconds), 'f', 0) + QStringLiteral(" ms");
}

QString measure_ping(PingRunner& runner, const QString& host, const std::atomic<bool>& cancelled)
{
    try {
        const auto output = runner.run(ping_command(host, ping_on_windows()), ping_time_limit, cancelled);
        if (!output)
            return no_ping_text;
        return ping_text_from_output(*output);
    } catch (...) {
        return no_ping_text;
    }
}

}  // namespace cw
