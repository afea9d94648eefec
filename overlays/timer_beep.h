#pragma once

#include <functional>

namespace cw {

// The one sound the countdown makes when it reaches zero: the application beep, unless a
// test has put a counter in its place.
void timer_beep();

// Replaces the beep; an empty function puts the application beep back.
void set_timer_beep(std::function<void()> beep);

}  // namespace cw
