#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

#include "settings/instance_lock.h"

namespace cw {

// One program per data folder. The first start holds the folder's lock file and listens on
// a local socket; a later start finds the lock taken, asks the running program through the
// socket to show its window, and ends. Two programs on one folder would overwrite each
// other's saves.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Role {
        first,       // this process owns the folder and listens for later starts
        handed_over, // another process owns it and was asked to show its window
        unanswered,  // another process owns it but could not be reached
        unguarded,   // the lock file cannot be made; the program runs without the guard
    };

    explicit SingleInstance(const QString& data_folder, InstanceLockOps& lock_ops = system_instance_lock_ops(),
                            QObject* parent = nullptr);

    // Needs the application object. Call once.
    Role claim();
    // Why the role is unanswered or unguarded, for one line on standard error.
    QString problem() const { return problem_; }

signals:
    // A later start asked for the window.
    void activation_requested();

private:
    bool ask_running_program_to_show(int wait_ms);
    void listen();

    InstanceLock lock_;
    QLocalServer server_;
    QString server_name_;
    QString problem_;
};

}  // namespace cw
