// The one synthesizer of the run, driven as the mixer drives it: a track
// asked for before the soundfont is in, and a switch from one track to the
// next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/MidiSynth.h"

namespace platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

const char* const SmallSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

Bytes Track(const std::string& name) {
  std::ifstream in(std::string(LF_GAME_DIR) + "/Sound/" + name, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A track that sounds nothing for a long while.
const Bytes Silence = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,
                       'M', 'T', 'r', 'k', 0, 0, 0, 6, 0xFF, 0xFF, 0x7F, 0xFF, 0x2F, 0x00};

// The loudest sample of `seconds` of the synthesizer's output.
int Loudest(MidiSynth& synth, double seconds) {
  std::vector<std::int16_t> block(2 * 1024);
  int loudest = 0;
  for (int done = 0; done < seconds * 44100; done += 1024) {
    synth.Render(block.data(), 1024);
    for (std::int16_t s : block) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  }
  return loudest;
}

class MidiSynthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(SmallSoundFont)) GTEST_SKIP() << "the small soundfont is not installed";
  }
};

// The field's first music is asked for while the soundfont is still being
// read: it is reported as playing and sounds as soon as the soundfont is in.
TEST_F(MidiSynthTest, ATrackAskedForBeforeTheSoundFontSoundsOnceItIsIn) {
  MidiSynth synth;
  synth.Start(SmallSoundFont, 44100);
  synth.Play(Track("Round1.mid"));
  EXPECT_TRUE(synth.Playing());
  synth.WaitUntilReady();
  EXPECT_TRUE(synth.Playing());
  EXPECT_GT(Loudest(synth, 2.0), 1000);
  synth.Halt();
  EXPECT_FALSE(synth.Playing());
  EXPECT_LE(Loudest(synth, 0.1), 1);
}

// A switch cuts the last track off whole, as a track of its own synthesizer
// always was: its notes used to ring on under the next track for a second.
TEST_F(MidiSynthTest, ASwitchLeavesNothingOfTheLastTrackSounding) {
  MidiSynth synth;
  synth.Start(SmallSoundFont, 44100);
  synth.WaitUntilReady();
  for (const char* track : {"Round1.mid", "Battle1.mid", "Boss.mid"}) {
    SCOPED_TRACE(track);
    synth.Play(Track(track));
    ASSERT_GT(Loudest(synth, 2.0), 1000);
    synth.Play(Silence);
    EXPECT_TRUE(synth.Playing());
    EXPECT_LE(Loudest(synth, 0.5), 1);  // the synthesizer's dither at most
  }
}

}  // namespace
}  // namespace platform
