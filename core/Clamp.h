#pragma once
// Values the game keeps in 16 bits: a sum that would leave the range stops at
// its end instead of wrapping round (the item table's values are 32-bit).
#include <algorithm>
#include <cstdint>

inline std::int16_t Clamp16(long long v) { return static_cast<std::int16_t>(std::clamp<long long>(v, -32768, 32767)); }
