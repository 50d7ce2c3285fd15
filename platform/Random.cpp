#include "platform/Random.h"

#include <chrono>
#include <deque>
#include <random>

namespace platform {
namespace {
struct RandomState {
  std::mt19937 engine{12345};
  // The battle reseeds on every tick and every blow, but most of those seeds
  // are never drawn from (or the draws are scripted), and seeding the
  // generator costs as much as hundreds of draws: the last seed given is
  // put into the generator at the first draw that needs it.
  std::optional<std::mt19937::result_type> seed;
  std::deque<float> scripted;
  std::optional<float> always;
  long taken = 0;
};
RandomState& R() {
  static RandomState r;
  return r;
}
}  // namespace

void Randomize() {
  auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  Randomize(static_cast<std::uint32_t>(now ^ (now >> 32)));
}

void Randomize(std::uint32_t seed) { R().seed = seed; }

float Rnd() {
  auto& r = R();
  ++r.taken;
  if (!r.scripted.empty()) {
    float v = r.scripted.front();
    r.scripted.pop_front();
    return v;
  }
  if (r.always) return *r.always;
  if (r.seed) {
    r.engine.seed(*r.seed);
    r.seed.reset();
  }
  // 24 random bits: every value is exact in single precision and below 1.
  return static_cast<float>(r.engine() >> 8) / 16777216.0f;
}

void ScriptDraws(std::vector<float> draws, std::optional<float> thenAlways) {
  R().scripted.assign(draws.begin(), draws.end());
  R().always = thenAlways;
}

long DrawsTaken() { return R().taken; }

}  // namespace platform
