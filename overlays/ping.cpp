#include "overlays/ping.h"

#include <QStringDecoder>


#include "overlays/ping_reply.h"

namespace cw {
namespace {

constexpr std::chrono::milliseconds ping_time_limit{3000};

bool is_utf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoding is lazy: it runs when the result becomes a QString.
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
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

QString ping_text_from_output(const ProcessOutput& output)
{
    if (!is_utf8(output.standard_output) || !is_utf8(output.standard_error))
        return no_ping_text;
    const QByteArray text = output.standard_output + '\n' + output.standard_error;
    const std::optional<std::string> milliseconds = reply_milliseconds(std::string_view(text.data(), text.size()));
    if (!milliseconds)
        return no_ping_text;
    return QString::fromStdString(*milliseconds) + QStringLiteral(" ms");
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
