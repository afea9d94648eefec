#include "app/window_recall.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTimer>

#include "app/app.h"
#include "style/brand_images.h"

namespace cw {
namespace {

constexpr int restore_button_size = 48;

QPixmap glyph_pixmap()
{
    QPixmap picture(64, 64);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(52);
    painter.setFont(font);
    painter.setPen(QColor(0xe5, 0xe7, 0xeb));
    painter.drawText(picture.rect(), Qt::AlignCenter, QString(QChar(HEADER_ICON_GLYPH)));
    return picture;
}

}  // namespace

QIcon recall_icon(const App& window)
{
    const QPixmap header_icon = window.load_header_icon_pixmap();
    return QIcon(header_icon.isNull() ? glyph_pixmap() : header_icon);
}

WindowRecall::WindowRecall(App& window, bool tray_available)
    : QObject(&window),
      window_(window),
      mode_(tray_available ? Mode::tray_icon : Mode::restore_button)
{
    const QIcon icon = recall_icon(window);
    if (mode_ == Mode::tray_icon)
        build_tray_icon(icon);
    else
        build_restore_button(icon);
    window_.installEventFilter(this);
}

WindowRecall::~WindowRecall() = default;

void WindowRecall::build_tray_icon(const QIcon& icon)
{
    tray_menu_ = std::make_unique<QMenu>();
    show_hide_action_ = tray_menu_->addAction(QStringLiteral("Show / Hide"));
    quit_action_ = tray_menu_->addAction(QStringLiteral("Quit"));
    connect(show_hide_action_, &QAction::triggered, &window_, &App::toggle_visibility);
    connect(quit_action_, &QAction::triggered, this, &WindowRecall::quit);

    tray_icon_ = new QSystemTrayIcon(icon, this);
    tray_icon_->setToolTip(window_.windowTitle());
    tray_icon_->setContextMenu(tray_menu_.get());
    connect(tray_icon_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger)
                    window_.toggle_visibility();
            });
    tray_icon_->show();
}

void WindowRecall::build_restore_button(const QIcon& icon)
{
    // A tool window, so it neither keeps the application alive nor shows in the task bar.
    restore_button_ = std::make_unique<QPushButton>();
    restore_button_->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    restore_button_->setObjectName(QStringLiteral("RestoreButton"));
    restore_button_->setIcon(icon);
    restore_button_->setIconSize(QSize(36, 36));
    restore_button_->setFixedSize(restore_button_size, restore_button_size);
    restore_button_->setToolTip(QStringLiteral("Show ") + window_.windowTitle());
    connect(restore_button_.get(), &QPushButton::clicked, &window_, &App::toggle_visibility);
}

bool WindowRecall::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_ && restore_button_) {
        switch (event->type()) {
        case QEvent::Close:
            window_closed_ = true;
            restore_button_->hide();
            break;
        case QEvent::Show:
            restore_button_->hide();
            break;
        case QEvent::Hide:
            // A change of window flags hides and re-shows at once; only a window that stays
            // hidden gets the button.
            QTimer::singleShot(0, this, &WindowRecall::show_restore_button_if_still_hidden);
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void WindowRecall::show_restore_button_if_still_hidden()
{
    if (window_closed_ || window_.isVisible())
        return;
    // Where the header's logo sits, so it is found where the window was.
    restore_button_->move(window_.pos() + QPoint(18, 18));
    restore_button_->show();
    restore_button_->raise();
}

void WindowRecall::quit()
{
    // The window's close makes the final save; quitting also covers a hidden window, whose
    // close alone would not end the event loop.
    window_.close();
    QCoreApplication::quit();
}

}  // namespace cw

#include "moc_window_recall.cpp"
