#include "overlays/ping.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <cmath>
#include <utility>

namespace cw {
namespace {

constexpr std::chrono::milliseconds ping_time_limit{3000};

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
