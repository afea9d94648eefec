#include "overlays/timer_beep.h"

#include <QApplication>

#include <utility>

namespace cw {
namespace {

std::function<void()>& beep_override()
{
    static std::function<void()> beep;
    return beep;
}

}  // namespace

void timer_beep()
{
    if (const auto& beep = beep_override())
        beep();
    else
        QApplication::beep();
}

void set_timer_beep(std::function<void()> beep)
{
    beep_override() = std::move(beep);
}

}  // namespace cw
