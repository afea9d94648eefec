#include "overlays/clock.h"

#include <QTimer>

namespace cw {
namespace {

class QtTicker : public Ticker {
public:
    explicit QtTicker(QObject* parent) : Ticker(parent)
    {
        connect(&timer_, &QTimer::timeout, this, &Ticker::ticked);
    }

    void start(std::chrono::milliseconds interval) override { timer_.start(interval); }
    void stop() override { timer_.stop(); }
    bool is_active() const override { return timer_.isActive(); }
    std::chrono::milliseconds interval() const override { return timer_.intervalAsDuration(); }
    std::chrono::milliseconds remaining() const override
    {
        return timer_.isActive() ? timer_.remainingTimeAsDuration() : std::chrono::milliseconds(0);
    }

private:
    QTimer timer_;
};

}  // namespace

Ticker* QtClock::make_ticker(QObject* parent)
{
    return new QtTicker(parent);
}

}  // namespace cw

#include "moc_clock.cpp"
