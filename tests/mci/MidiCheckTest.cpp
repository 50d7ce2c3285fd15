// The MIDI check against what the synthesizer does with each file: the
// files it gives up on or ends at once (and that the loop would start on
// every tick) are found, the files it plays are passed.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/AudioMidiCheck.h"
#include "platform/MidiSynth.h"

namespace platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes Header(int format, int tracks, int length = 6) {
  return {'M', 'T', 'h', 'd', 0, 0, 0, static_cast<std::uint8_t>(length), 0, static_cast<std::uint8_t>(format),
          0, static_cast<std::uint8_t>(tracks), 0x01, 0xE0};
}

Bytes Track(const Bytes& events, std::size_t length) {
  auto l = static_cast<std::uint32_t>(length);
  return Bytes{'M', 'T', 'r', 'k', static_cast<std::uint8_t>(l >> 24), static_cast<std::uint8_t>(l >> 16),
               static_cast<std::uint8_t>(l >> 8), static_cast<std::uint8_t>(l)} +
         events;
}
Bytes Track(const Bytes& events) { return Track(events, events.size()); }

const Bytes Note{0x00, 0x90, 0x3C, 0x64, 0x83, 0x60, 0x80, 0x3C, 0x40};
const Bytes End{0x00, 0xFF, 0x2F, 0x00};

struct Case {
  const char* name;
  Bytes file;
  bool plays;
};

Bytes WithSmpteTime(Bytes file) {
  file[12] = 0xE7;  // -25 frames a second
  file[13] = 40;    // ticks a frame
  return file;
}

// Files as they play, or do not, on the synthesizer's MIDI player.
std::vector<Case> Cases() {
  return {
      {"one note", Header(0, 1) + Track(Note + End), true},
      {"running status", Header(0, 1) + Track(Bytes{0x00, 0x90, 0x3C, 0x64, 0x83, 0x60, 0x3C, 0x00} + End), true},
      {"tempo of three bytes", Header(0, 1) + Track(Bytes{0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20} + Note + End),
       true},
      {"system exclusive", Header(0, 1) + Track(Bytes{0x00, 0xF0, 0x02, 0x7E, 0xF7} + Note + End), true},
      {"no end-of-track event", Header(0, 1) + Track(Note), true},
      {"a track longer than the file", Header(0, 1) + Track(Note + End, 400), true},
      {"bytes after the last track", Header(0, 1) + Track(Note + End) + Bytes{'j', 'u', 'n', 'k'}, true},
      {"two tracks", Header(1, 2) + Track(Note + End) + Track(Note + End), true},

      {"a track cut short", Header(0, 1) + Track(Bytes{0x00, 0x90, 0x3C}, 64), false},
      {"a data byte with no status before it", Header(0, 1) + Track(Bytes{0x00, 0x3C, 0x64} + Note + End), false},
      {"tempo of two bytes", Header(0, 1) + Track(Bytes{0x00, 0xFF, 0x51, 0x02, 0x07, 0xA1} + Note + End), false},
      {"an F7 event", Header(0, 1) + Track(Bytes{0x00, 0xF7, 0x01, 0x00} + Note + End), false},
      {"header length 5", Header(0, 1, 5) + Track(Note + End), false},
      {"format 3", Header(3, 1) + Track(Note + End), false},
      {"a chunk name that is not ASCII", Header(0, 1) + Bytes{0x80, 'T', 'r', 'k', 0, 0, 0, 0} + Track(Note + End),
       false},
      {"a track missing", Header(1, 2) + Track(Note + End), false},
      {"not MIDI at all", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 0, 0}, false},
      {"empty", Bytes{}, false},
      {"SMPTE time division", WithSmpteTime(Header(0, 1) + Track(Note + End)), false},
      {"a tempo of 0", Header(0, 1) + Track(Bytes{0x00, 0xFF, 0x51, 0x03, 0, 0, 0} + Note + End), false},
  };
}

TEST(MidiCheck, FindsTheFilesTheSynthesizerGivesUpOn) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    std::string problem = MidiFileProblem(c.file);
    EXPECT_EQ(problem.empty(), c.plays) << problem;
  }
}

// The player itself, run over the same files, gives the same verdicts: the
// check sees what the player would refuse when its play begins.
TEST(MidiPlayer, RefusesWhatTheCheckFinds) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    std::string refusal = MidiSynth::Refusal(c.file);
    EXPECT_EQ(refusal.empty(), c.plays) << refusal;
  }
}

TEST(MidiCheck, PassesEveryShippedTrack) {
  int tracks = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(LF_GAME_DIR) + "/Sound")) {
    if (entry.path().extension() != ".mid") continue;
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path(), std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(MidiFileProblem(bytes), "");
    EXPECT_EQ(MidiSynth::Refusal(bytes), "");
    ++tracks;
  }
  EXPECT_EQ(tracks, 8);
}

}  // namespace
}  // namespace platform
