#include "platform/MidiSynth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

// The synthesizer reports through one log for the whole process. While a
// file is tried on this thread its complaints are kept as the reason the
// file cannot play; every other message is written as the library would.
thread_local std::string* heldComplaints = nullptr;

void Log(int level, const char* message, void* data) {
  if (heldComplaints) {
    if (level <= FLUID_ERR) {
      if (!heldComplaints->empty()) *heldComplaints += "; ";
      *heldComplaints += message;
    }
    return;
  }
  fluid_default_log_function(level, message, data);
}

void RouteTheLog() {
  static const bool routed = [] {
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN}) fluid_set_log_function(level, Log, nullptr);
    return true;
  }();
  (void)routed;
}

// A new synthesizer. The library sets up its shared tables (the default
// modulators among them) with the first one and does not guard that: two
// threads starting their first synthesizers at once left one with broken
// modulators, every note at full loudness. So they start one at a time.
// It also warns about its own built-in modulators as it starts, lines that
// say nothing to a player: they are held back.
fluid_synth_t* NewSynth(fluid_settings_t* settings) {
  static std::mutex oneAtATime;
  std::lock_guard lock(oneAtATime);
  std::string* held = heldComplaints;
  std::string startup;
  heldComplaints = &startup;
  fluid_synth_t* synth = new_fluid_synth(settings);
  heldComplaints = held;
  return synth;
}

// Frames of one synthesizer block.
constexpr int BlockFrames = 64;

// The small synthesizer files are tried on: one per thread, kept for the
// next file. No soundfont, no effects, so it costs nothing to run.
fluid_synth_t* TryoutSynth() {
  struct Tryout {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    Tryout() {
      settings = new_fluid_settings();
      if (!settings) return;
      fluid_settings_setnum(settings, "synth.sample-rate", MidiSynth::TryoutRate);
      fluid_settings_setint(settings, "synth.reverb.active", 0);
      fluid_settings_setint(settings, "synth.chorus.active", 0);
      synth = NewSynth(settings);
    }
    ~Tryout() {
      if (synth) delete_fluid_synth(synth);
      if (settings) delete_fluid_settings(settings);
    }
  };
  thread_local Tryout tryout;
  return tryout.synth;
}

}  // namespace

MidiSynth::~MidiSynth() {
  if (loader_.joinable()) loader_.join();
  std::lock_guard lock(mutex_);
  StopPlayer();
  if (synth_) delete_fluid_synth(synth_);
  if (settings_) delete_fluid_settings(settings_);
}

void MidiSynth::Start(const std::string& soundFont, int sampleRate) {
  std::lock_guard lock(mutex_);
  if (started_) return;
  started_ = true;
  RouteTheLog();
  // The caller's synthesizer for trying files is started first, so that the
  // loader never waits for it nor it for the loader.
  TryoutSynth();
  loader_ = std::thread(&MidiSynth::Load, this, soundFont, sampleRate);
}

// The loader's thread: everything slow happens here, away from the caller.
void MidiSynth::Load(std::string soundFont, int sampleRate) {
  fluid_settings_t* settings = new_fluid_settings();
  fluid_synth_t* synth = nullptr;
  bool read = false;
  if (settings) {
    fluid_settings_setnum(settings, "synth.sample-rate", sampleRate);
    synth = NewSynth(settings);
  }
  std::string why = "the synthesizer does not start";
  if (synth) {
    std::string complaints;
    heldComplaints = &complaints;
    read = fluid_synth_sfload(synth, soundFont.c_str(), 1) != FLUID_FAILED;
    heldComplaints = nullptr;
    why = complaints.empty() ? "not a soundfont it can read" : complaints;
    // A track was the mixer's at full volume: the synthesizer's gain that
    // sounds as loud.
    fluid_synth_set_gain(synth, 1.2f);
  }
  if (!read) {
    std::fprintf(stderr, "Lanternfield: cannot read the soundfont \"%s\" (%s); music is off.\n",
                 soundFont.c_str(), why.c_str());
  }
  std::lock_guard lock(mutex_);
  settings_ = settings;
  synth_ = synth;
  sampleRate_ = sampleRate;
  ready_ = true;
  usable_ = read;
  if (usable_ && wanted_) StartPlayer();
  readyChanged_.notify_all();
}

void MidiSynth::StartPlayer() {
  StopPlayer();
  player_ = new_fluid_player(synth_);
  if (!player_) return;
  fluid_player_add_mem(player_, track_.data(), track_.size());
  fluid_player_play(player_);
}

void MidiSynth::StopPlayer() {
  if (!player_) return;
  fluid_player_stop(player_);
  delete_fluid_player(player_);
  player_ = nullptr;
  // Cut off every note at once, as a halted track always did, and leave the
  // synthesizer as a fresh one for the next track: its channels reset, and
  // its voices, reverb and chorus made anew by setting its rate again (the
  // resets alone leave the voices ringing and the chorus where it was). A
  // reset after this would bring the voices back: the next track needs none.
  fluid_synth_all_sounds_off(synth_, -1);
  fluid_synth_system_reset(synth_);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  fluid_synth_set_sample_rate(synth_, static_cast<float>(sampleRate_));
#pragma GCC diagnostic pop
}

void MidiSynth::Play(const std::vector<std::uint8_t>& midi) {
  std::lock_guard lock(mutex_);
  track_ = midi;
  wanted_ = true;
  if (usable_) StartPlayer();
}

void MidiSynth::Halt() {
  std::lock_guard lock(mutex_);
  wanted_ = false;
  StopPlayer();
}

bool MidiSynth::Playing() {
  std::lock_guard lock(mutex_);
  if (!wanted_ || (ready_ && !usable_)) return false;
  if (!player_) return !ready_;
  return fluid_player_get_status(player_) == FLUID_PLAYER_PLAYING;
}

void MidiSynth::Render(std::int16_t* out, int frames) {
  // Block by block, so that a track switch waits for one block at most.
  for (int done = 0; done < frames; done += BlockFrames) {
    const int n = std::min(BlockFrames, frames - done);
    std::int16_t* at = out + 2 * done;
    std::lock_guard lock(mutex_);
    // A track that came to its end is cut there, as a track always was.
    if (!player_ || fluid_player_get_status(player_) != FLUID_PLAYER_PLAYING) {
      std::memset(at, 0, sizeof(std::int16_t) * 2 * static_cast<std::size_t>(n));
    } else {
      fluid_synth_write_s16(synth_, n, at, 0, 2, at, 1, 2);
    }
  }
}

void MidiSynth::WaitUntilReady() {
  std::unique_lock lock(mutex_);
  readyChanged_.wait(lock, [&] { return ready_ || !started_; });
}

std::string MidiSynth::Refusal(const std::vector<std::uint8_t>& midi) {
  RouteTheLog();
  fluid_synth_t* synth = TryoutSynth();
  if (!synth) return {};  // nothing to try it on: the real play tells

  std::string complaints;
  heldComplaints = &complaints;
  fluid_player_t* player = new_fluid_player(synth);
  std::string why;
  if (player && fluid_player_add_mem(player, midi.data(), midi.size()) == FLUID_OK &&
      fluid_player_play(player) == FLUID_OK) {
    // The player reads the file in its first block; a few more blocks show
    // a track that ends at once (no real track is over in 12 ms) or a clock
    // that has lost its place (a tempo of 0 throws it far before the start).
    std::int16_t block[2 * BlockFrames];
    for (int done = 0; done < TryoutFrames && why.empty(); done += BlockFrames) {
      fluid_synth_write_s16(synth, BlockFrames, block, 0, 2, block, 1, 2);
      if (fluid_player_get_status(player) == FLUID_PLAYER_DONE) {
        why = complaints.empty() ? "the track ends as soon as it starts" : complaints;
      } else if (fluid_player_get_current_tick(player) < 0) {
        why = "the player loses its place in the track";
      }
    }
  } else {
    why = complaints.empty() ? "the player does not take it" : complaints;
  }
  if (player) delete_fluid_player(player);
  fluid_synth_system_reset(synth);
  heldComplaints = nullptr;
  return why;
}

}  // namespace platform
