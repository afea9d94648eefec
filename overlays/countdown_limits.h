#pragma once

// The countdown's selection, shared by the Timer tab's boxes and the settings document that
// stores them. No Qt: the settings document's reader uses them alone.

namespace cw {

inline constexpr int TIMER_MINUTES_MAX = 999;
inline constexpr int TIMER_SECONDS_MAX = 59;
inline constexpr int TIMER_DEFAULT_MINUTES = 15;

}  // namespace cw
