#pragma once
// The music of the whole run: one FluidSynth synthesizer whose soundfont is
// read once, on a thread of its own, and kept. A track open or switch only
// hands the track's bytes to a new MIDI player on that synthesizer, so it
// costs the caller no disk read and no soundfont load; the mixer pulls the
// sound through Render on its own thread.
//
// A track asked for before the soundfont is ready waits, reported as
// playing, and starts the moment the soundfont is in.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;

namespace platform {

class MidiSynth {
 public:
  MidiSynth() = default;
  ~MidiSynth();
  MidiSynth(const MidiSynth&) = delete;
  MidiSynth& operator=(const MidiSynth&) = delete;

  // Starts reading the soundfont for a mixer that runs at sampleRate. Once
  // per synthesizer; later calls do nothing.
  void Start(const std::string& soundFont, int sampleRate);

  // Plays the track from its beginning, cutting off whatever sounds.
  void Play(const std::vector<std::uint8_t>& midi);
  void Halt();
  // True from Play until the track ends or is halted, also while it waits
  // for the soundfont. False for good when the soundfont could not be read.
  bool Playing();

  // Writes frames of interleaved 16-bit stereo: the track, or silence when
  // none sounds. The mixer's thread.
  void Render(std::int16_t* out, int frames);

  // Blocks until the soundfont is read (or failed). Tests and benchmarks.
  void WaitUntilReady();
  // Why the synthesizer's MIDI player could never play these bytes, "" when
  // it plays them. The player reads a file only once its play has begun and
  // then gives up with a line of its own (SMPTE time, for one); a file that
  // ends the moment it starts would be started again on every tick, and at a
  // tempo of 0 its clock loses its place and notes hang. Runs the player itself over the bytes, on a small synthesizer
  // without a soundfont, on the calling thread: well under a millisecond.
  static std::string Refusal(const std::vector<std::uint8_t>& midi);
  // How long the player runs a file for Refusal: these many frames at this
  // rate, about 12 ms. A file it takes plays at least that long.
  static constexpr int TryoutFrames = 512;
  static constexpr int TryoutRate = 44100;

 private:
  void Load(std::string soundFont, int sampleRate);
  void StartPlayer();  // mutex_ held, synth_ ready
  void StopPlayer();   // mutex_ held

  std::mutex mutex_;  // everything below; the mixer's Render holds it too
  std::condition_variable readyChanged_;
  std::thread loader_;
  bool started_ = false;
  bool ready_ = false;   // the soundfont is read, or failed
  bool usable_ = false;  // ... and read
  _fluid_synth_t* synth_ = nullptr;
  _fluid_hashtable_t* settings_ = nullptr;
  _fluid_player_t* player_ = nullptr;
  int sampleRate_ = 0;
  bool wanted_ = false;  // a track should sound
  std::vector<std::uint8_t> track_;
};

}  // namespace platform
