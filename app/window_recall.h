#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>

#include <memory>

class QAction;
class QMenu;
class QPushButton;
class QSystemTrayIcon;

namespace cw {

class App;

// The way back to a hidden main window where no global key is registered: a tray icon when
// the desktop has a tray, otherwise a small always-on-top button left where the window was
// while it is hidden. Without one of them a hidden frameless window could not be reached.
class WindowRecall : public QObject {
    Q_OBJECT

public:
    enum class Mode { tray_icon, restore_button };

    // tray_available: whether the desktop shows tray icons (QSystemTrayIcon's own check at
    // start-up; tests pass either answer).
    WindowRecall(App& window, bool tray_available);
    ~WindowRecall() override;

    Mode mode() const { return mode_; }
    QSystemTrayIcon* tray_icon() const { return tray_icon_; }
    QAction* show_hide_action() const { return show_hide_action_; }
    QAction* quit_action() const { return quit_action_; }
    // The button shown while the window is hidden (restore-button mode only).
    QPushButton* restore_button() const { return restore_button_.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_tray_icon(const QIcon& icon);
    void build_restore_button(const QIcon& icon);
    void show_restore_button_if_still_hidden();
    void quit();

    App& window_;
    Mode mode_;
    bool window_closed_ = false;
    QSystemTrayIcon* tray_icon_ = nullptr;
    std::unique_ptr<QMenu> tray_menu_;
    QAction* show_hide_action_ = nullptr;
    QAction* quit_action_ = nullptr;
    std::unique_ptr<QPushButton> restore_button_;
};

// The header icon, or the header's glyph drawn into a picture when the icon is missing.
QIcon recall_icon(const App& window);

}  // namespace cw
