#include "settings/single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QThread>

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "settings/settings_store.h"

namespace cw {
namespace {

// How long a later start keeps asking a program that holds the lock: one that has just
// taken it may not listen yet, and one on its way out gives the lock back.
constexpr int answer_wait_ms = 5000;
constexpr int connect_wait_ms = 1000;
constexpr int retry_pause_ms = 50;
const QByteArray show_request = QByteArrayLiteral("show\n");

// Room for a socket path on every Unix (sun_path holds 104 to 108 bytes).
constexpr qsizetype max_socket_path_bytes = 100;

// On Unix the socket lies in the data folder itself, where no other user can take its name
// first; a folder too deep for a socket path, and Windows, use a name drawn from the folder
// (a file in the temporary folder, or a named pipe).
QString server_name_for(const QString& data_folder)
{
    const QString cleaned = QDir::cleanPath(data_folder);
#ifndef Q_OS_WIN
    const QString in_folder = cleaned + QStringLiteral("/cinderwatch.socket");
    if (in_folder.toUtf8().size() <= max_socket_path_bytes)
        return in_folder;
#endif
    const QByteArray digest = QCryptographicHash::hash(cleaned.toUtf8(), QCryptographicHash::Md5).toHex();
    return QStringLiteral("cinderwatch-") + QString::fromLatin1(digest.left(16));
}

std::filesystem::path lock_file_in(const QString& data_folder)
{
    return std::filesystem::path(data_folder.toStdU16String()) / "cinderwatch.lock";
}

QString native_path(const std::filesystem::path& path)
{
    return QDir::toNativeSeparators(QString::fromStdU16String(path.u16string()));
}

QString unanswered_problem(const std::optional<std::int64_t>& holder)
{
    if (!holder)
        return QStringLiteral("Cinderwatch is already running on this data folder but does not answer. Close it, "
                              "or end it in the system's task manager if it does not close, then start "
                              "Cinderwatch again.");
    return QStringLiteral("Cinderwatch is already running on this data folder (process %1) but does not answer. "
                          "Close it, or end process %1 in the system's task manager if it does not close, then "
                          "start Cinderwatch again.")
        .arg(*holder);
}

}  // namespace

SingleInstance::SingleInstance(const QString& data_folder, InstanceLockOps& lock_ops, QObject* parent)
    : QObject(parent), lock_(lock_file_in(data_folder), lock_ops), server_name_(server_name_for(data_folder))
{
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains(show_request.trimmed()))
                    emit activation_requested();
            });
        }
    });
}

SingleInstance::Role SingleInstance::claim()
{
    const QDeadlineTimer deadline(answer_wait_ms);
    Role role = Role::unanswered;
    for (;;) {
        const InstanceLock::State state = lock_.try_lock();
        if (state == InstanceLock::State::acquired) {
            listen();
            role = Role::first;
            break;
        }
        if (state == InstanceLock::State::failed) {
            problem_ = QStringLiteral("Warning: Could not create the lock file %1 (%2); another copy started on the "
                                      "same data folder would not be noticed.")
                           .arg(native_path(lock_.file()), QString::fromStdString(describe_error(lock_.error())));
            role = Role::unguarded;
            break;
        }
        const int wait_ms = static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), 1, connect_wait_ms));
        if (ask_running_program_to_show(wait_ms)) {
            role = Role::handed_over;
            break;
        }
        if (deadline.hasExpired()) {
            problem_ = unanswered_problem(lock_.holder_process_id());
            break;
        }
        QThread::msleep(retry_pause_ms);
    }
    if (!lock_.moved_aside().empty())
        std::cout << "The place of the lock file " << native_path(lock_.file()).toStdString()
                  << " was taken by something else, which was kept as "
                  << native_path(lock_.moved_aside()).toStdString() << "." << std::endl;
    return role;
}

void SingleInstance::listen()
{
    // The lock is ours, so a socket left by a killed program is stale.
    QLocalServer::removeServer(server_name_);
    if (!server_.listen(server_name_))
        problem_ = server_.errorString();
}

bool SingleInstance::ask_running_program_to_show(int wait_ms)
{
    QLocalSocket socket;
    socket.connectToServer(server_name_);
    if (!socket.waitForConnected(wait_ms))
        return false;
    socket.write(show_request);
    const bool sent = socket.waitForBytesWritten(wait_ms);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(wait_ms);
    return sent;
}

}  // namespace cw
