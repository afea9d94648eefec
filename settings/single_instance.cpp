#include "settings/single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QThread>

namespace cw {
namespace {

constexpr int answer_wait_ms = 5000;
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

}  // namespace

SingleInstance::SingleInstance(const QString& data_folder, QObject* parent)
    : QObject(parent),
      lock_(QDir(data_folder).filePath(QStringLiteral("cinderwatch.lock"))),
      server_name_(server_name_for(data_folder))
{
    // Stale only when its process is gone, however long a program has been running.
    lock_.setStaleLockTime(0);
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
    if (lock_.tryLock(0)) {
        listen();
        return Role::first;
    }
    if (lock_.error() != QLockFile::LockFailedError) {
        problem_ = QStringLiteral("Warning: Could not create the lock file %1; another copy started on the same "
                                  "data folder would not be noticed.")
                       .arg(QDir::toNativeSeparators(lock_.fileName()));
        return Role::unguarded;
    }
    if (tell_running_program())
        return Role::handed_over;
    qint64 pid = 0;
    QString host;
    QString application;
    lock_.getLockInfo(&pid, &host, &application);
    problem_ = QStringLiteral("Cinderwatch is already running on this data folder (process %1) but does not answer.")
                   .arg(pid);
    return Role::unanswered;
}

void SingleInstance::listen()
{
    // The lock is ours, so a socket left by a killed program is stale.
    QLocalServer::removeServer(server_name_);
    if (!server_.listen(server_name_))
        problem_ = server_.errorString();
}

bool SingleInstance::tell_running_program()
{
    // The running program may have taken the lock a moment ago and not be listening yet.
    const QDeadlineTimer deadline(answer_wait_ms);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(server_name_);
        if (socket.waitForConnected(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)))) {
            socket.write(show_request);
            const bool sent = socket.waitForBytesWritten(answer_wait_ms);
            socket.disconnectFromServer();
            if (socket.state() != QLocalSocket::UnconnectedState)
                socket.waitForDisconnected(answer_wait_ms);
            if (sent)
                return true;
        }
        QThread::msleep(50);
    }
    return false;
}

}  // namespace cw
