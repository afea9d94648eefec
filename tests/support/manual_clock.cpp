#include "support/manual_clock.h"

#include <algorithm>

namespace cw::test {

using std::chrono::milliseconds;

class ManualClock::ManualTicker : public Ticker {
public:
    ManualTicker(ManualClock& clock, QObject* parent) : Ticker(parent), clock_(&clock) {}
    ~ManualTicker() override
    {
        if (clock_)
            std::erase(clock_->tickers_, this);
    }

    void start(milliseconds interval) override
    {
        interval_ = interval;
        due_ = clock_->now_ + interval;
        active_ = true;
    }
    void stop() override { active_ = false; }
    bool is_active() const override { return active_; }
    milliseconds interval() const override { return interval_; }
    milliseconds remaining() const override { return active_ ? due_ - clock_->now_ : milliseconds(0); }

    milliseconds due() const { return due_; }
    void fire()
    {
        due_ += std::max(interval_, milliseconds(1));
        emit ticked();
    }
    void forget_clock() { clock_ = nullptr; }

private:
    ManualClock* clock_;
    milliseconds interval_{0};
    milliseconds due_{0};
    bool active_ = false;
};

ManualClock::~ManualClock()
{
    for (ManualTicker* ticker : tickers_)
        ticker->forget_clock();
}

Ticker* ManualClock::make_ticker(QObject* parent)
{
    auto* ticker = new ManualTicker(*this, parent);
    tickers_.push_back(ticker);
    return ticker;
}

void ManualClock::advance(milliseconds time)
{
    const milliseconds until = now_ + time;
    for (;;) {
        ManualTicker* next = nullptr;
        for (ManualTicker* ticker : tickers_)
            if (ticker->is_active() && ticker->due() <= until && (!next || ticker->due() < next->due()))
                next = ticker;
        if (!next)
            break;
        now_ = next->due();
        next->fire();
    }
    now_ = until;
}

}  // namespace cw::test
