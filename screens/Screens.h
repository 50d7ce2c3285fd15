#pragma once
// What every window opened from the menus shares.
#include <algorithm>
#include <cstdint>

namespace Screens {

// A sum stored in a 16-bit statistic stops at the ends of its range, as in
// battle, rather than wrapping round: the item table's values are 32-bit.
inline std::int16_t Clamp16(long long v) { return static_cast<std::int16_t>(std::clamp<long long>(v, -32768, 32767)); }

// Starts the main window's field timer again as a menu screen closes. The
// screens are modeless, so a battle or a story scene may have taken the field
// over while one was open; the field timer must not run under them.
void RestartFieldTimer();

}  // namespace Screens
