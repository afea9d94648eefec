#pragma once

#include <QObject>

#include <chrono>

namespace cw {

// A repeating timer whose time comes from a Clock: Qt's own timer in the program, one that
// a test moves on by hand, so that timed behaviour is tested without waiting.
class Ticker : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Starts ticking every `interval`; a running ticker starts its interval anew.
    virtual void start(std::chrono::milliseconds interval) = 0;
    virtual void stop() = 0;
    virtual bool is_active() const = 0;
    virtual std::chrono::milliseconds interval() const = 0;
    // The time left until the next tick; zero when stopped.
    virtual std::chrono::milliseconds remaining() const = 0;

signals:
    void ticked();
};

// Where timed events get their time from.
class Clock {
public:
    virtual ~Clock() = default;
    // A stopped ticker, owned by `parent`.
    virtual Ticker* make_ticker(QObject* parent) = 0;
};

// Qt's timers, on the thread that makes them.
class QtClock : public Clock {
public:
    Ticker* make_ticker(QObject* parent) override;
};

}  // namespace cw
