#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/Random.h"
#include "tests/support/GameTest.h"

namespace {

class RandomTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    platform::ScriptDraws({});  // every draw from the generator
  }

  // The draws a generator seeded with `seed` gives, from its start.
  static std::vector<float> Seeded(std::uint32_t seed, int count) {
    std::mt19937 engine(seed);
    std::vector<float> out;
    for (int i = 0; i < count; ++i) out.push_back(static_cast<float>(engine() >> 8) / 16777216.0f);
    return out;
  }

  static std::vector<float> Take(int count) {
    std::vector<float> out;
    for (int i = 0; i < count; ++i) out.push_back(platform::Rnd());
    return out;
  }
};

TEST_F(RandomTest, DrawsAfterASeedAreTheSeededGeneratorsFromItsStart) {
  struct Case {
    const char* name;
    std::uint32_t seed;
    std::vector<float> scripted;  // taken first, after the seed is given
  };
  const Case cases[] = {
      {"a seed, then draws", 20261212u, {}},
      {"seed zero", 0u, {}},
      {"the largest seed", 0xFFFFFFFFu, {}},
      {"scripted draws first take nothing from the generator", 7u, {0.25f, 0.5f, 0.75f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::ScriptDraws(c.scripted);
    platform::Randomize(c.seed);
    EXPECT_EQ(Take(static_cast<int>(c.scripted.size())), c.scripted);
    EXPECT_EQ(Take(1000), Seeded(c.seed, 1000));
  }
}

TEST_F(RandomTest, EachReseedRestartsTheSequenceAndTheLastSeedGivenCounts) {
  platform::Randomize(1u);
  const std::vector<float> first = Take(5);
  EXPECT_EQ(first, Seeded(1u, 5));
  // Again the same seed: the same draws again, not the ones after them.
  platform::Randomize(1u);
  EXPECT_EQ(Take(5), first);
  // Several seeds before a draw: the last one.
  platform::Randomize(2u);
  platform::Randomize(3u);
  platform::Randomize(4u);
  EXPECT_EQ(Take(5), Seeded(4u, 5));
  // Draws fixed by a script in between do not use up the seed.
  platform::Randomize(5u);
  platform::ScriptDraws({}, 0.5f);
  EXPECT_EQ(Take(3), std::vector<float>(3, 0.5f));
  platform::ScriptDraws({});
  EXPECT_EQ(Take(5), Seeded(5u, 5));
  // Reseeded from the clock: the draws go on from a fresh seed, not from
  // the last seed's sequence.
  platform::Randomize(6u);
  Take(2);
  platform::Randomize();
  const std::vector<float> sixOn = Seeded(6u, 7);
  EXPECT_NE(Take(5), std::vector<float>(sixOn.begin() + 2, sixOn.end()));
}

}  // namespace
