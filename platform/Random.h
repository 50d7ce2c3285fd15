#pragma once
// The game's random numbers: uniform single-precision values in [0, 1).

#include <vector>

namespace platform {

// Reseeds the generator from the clock.
void Randomize();
// The next draw, in [0, 1).
float Rnd();
// Tests: the next draws come from this list, in order, before the generator
// takes over again.
void ScriptDraws(std::vector<float> draws);
// Tests: how many draws were taken so far.
long DrawsTaken();

}  // namespace platform
