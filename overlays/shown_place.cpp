#include "overlays/shown_place.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace cw {
namespace {

// Long enough for the window manager's answers to a new window to have arrived.
constexpr int settle_ms = 300;

class ShownPlace : public QObject {
public:
    explicit ShownPlace(QWidget& window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ && event->type() == QEvent::Show) {
            const QPoint asked = window_.pos();
            QTimer::singleShot(settle_ms, this, [this, asked] {
                // Only a window that nothing has moved since: a drag under way wins.
                if (window_.isVisible() && window_.pos() != asked && window_.pos() == QPoint(0, 0))
                    window_.move(asked);
            });
        }
        return false;
    }

private:
    QWidget& window_;
};

}  // namespace

void keep_place_when_shown(QWidget& window)
{
    window.installEventFilter(new ShownPlace(window));
}

}  // namespace cw
