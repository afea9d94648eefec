#include "app/tray_notifier.h"

#include <QSystemTrayIcon>
#include <QTimer>

namespace cw {
namespace {

constexpr int message_ms = 8000;

}  // namespace

TrayNotifier::TrayNotifier(const QIcon& icon, bool tray_available, QObject* parent)
    : QObject(parent), icon_(icon), tray_available_(tray_available), hide_own_icon_(new QTimer(this))
{
    // An icon of its own has no menu and nothing to do once its message is gone.
    hide_own_icon_->setSingleShot(true);
    hide_own_icon_->setInterval(message_ms);
    connect(hide_own_icon_, &QTimer::timeout, this, [this] {
        if (own_icon_)
            own_icon_->hide();
    });
}

void TrayNotifier::use_icon(QSystemTrayIcon* icon)
{
    shared_icon_ = icon;
}

void TrayNotifier::notify(const QString& title, const QString& text)
{
    if (!tray_available_)
        return;
    QSystemTrayIcon* icon = shared_icon_;
    if (!icon) {
        if (!own_icon_) {
            own_icon_ = new QSystemTrayIcon(icon_, this);
            own_icon_->setToolTip(title);
        }
        own_icon_->show();
        hide_own_icon_->start();
        icon = own_icon_;
    }
    icon->showMessage(title, text, QSystemTrayIcon::Information, message_ms);
    last_ = icon;
}

QSystemTrayIcon* TrayNotifier::message_icon() const
{
    return last_;
}

}  // namespace cw
