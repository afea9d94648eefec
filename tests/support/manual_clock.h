#pragma once

#include <chrono>
#include <vector>

#include "overlays/clock.h"

namespace cw::test {

// A clock that stands still until the test moves it on: advance() fires every tick that
// falls due on the way, in order, as Qt's timers would have.
class ManualClock : public Clock {
public:
    ~ManualClock() override;

    Ticker* make_ticker(QObject* parent) override;
    void advance(std::chrono::milliseconds time);
    std::chrono::milliseconds now() const { return now_; }

private:
    class ManualTicker;
    std::chrono::milliseconds now_{0};
    std::vector<ManualTicker*> tickers_;
};

}  // namespace cw::test
