#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>

class QSystemTrayIcon;
class QTimer;

namespace cw {

// Shows a message from the system tray: through the tray icon the window already has (the
// way back to a hidden window where no global key is registered), otherwise through an icon
// of its own that stays only while the message does. Does nothing where the desktop has no
// tray.
class TrayNotifier : public QObject {
    Q_OBJECT

public:
    TrayNotifier(const QIcon& icon, bool tray_available, QObject* parent = nullptr);

    // The icon to show messages through from now on; null: an icon of its own.
    void use_icon(QSystemTrayIcon* icon);
    void notify(const QString& title, const QString& text);

    // The icon the last message went through; null before the first or without a tray.
    QSystemTrayIcon* message_icon() const;

private:
    QIcon icon_;
    bool tray_available_;
    QPointer<QSystemTrayIcon> shared_icon_;
    QSystemTrayIcon* own_icon_ = nullptr;
    QTimer* hide_own_icon_ = nullptr;
    QSystemTrayIcon* last_ = nullptr;
};

}  // namespace cw
