#pragma once
// The game's random numbers: uniform single-precision values in [0, 1).

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// Reseeds the generator from the clock.
void Randomize();
// Reseeds the generator with `seed`: the draws that follow are the same for
// the same seed.
void Randomize(std::uint32_t seed);
// The next draw, in [0, 1).
float Rnd();
// Tests: the next draws come from this list, in order; after it, every draw
// is thenAlways when given, else the generator's.
void ScriptDraws(std::vector<float> draws, std::optional<float> thenAlways = std::nullopt);
// Tests: how many draws were taken so far.
long DrawsTaken();

}  // namespace platform
