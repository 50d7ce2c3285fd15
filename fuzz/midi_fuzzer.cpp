// A music file as the game's open takes it: the check of its bytes, then the
// synthesizer's own MIDI player tried over it, and, when both take it, a
// play on a synthesizer with the soundfont, pulled as the mixer pulls it.
// A file both take must still be playing after as long as the tryout ran
// it: one the player ends at once would be started again on every tick.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <fluidsynth.h>

#include "platform/AudioMidiCheck.h"
#include "platform/AudioSdl.h"
#include "platform/MidiSynth.h"

namespace {

// The run's synthesizer with the installed soundfont; null without one.
platform::MidiSynth* Synth() {
  static platform::MidiSynth* synth = [] {
    const auto font = platform::FindSoundFont();
    if (!font) {
      std::fprintf(stderr, "midi fuzzer: no soundfont installed; the files are only checked and tried\n");
      return static_cast<platform::MidiSynth*>(nullptr);
    }
    auto* s = new platform::MidiSynth;
    // At the tryout's rate, so that as many frames span as much of the track.
    s->Start(*font, platform::MidiSynth::TryoutRate);
    s->WaitUntilReady();
    // The synthesizer warns at every program the soundfont lacks, which
    // random files ask for all the time: hundreds of megabytes of log in a
    // run. Its errors still show.
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    return s;
  }();
  return synth;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::MidiSynth* synth = Synth();
  const std::vector<std::uint8_t> midi(data, data + size);
  if (!platform::MidiFileProblem(midi).empty() || !platform::MidiSynth::Refusal(midi).empty()) return 0;
  if (!synth) return 0;
  synth->Play(midi);
  std::vector<std::int16_t> frames(2 * platform::MidiSynth::TryoutFrames);
  synth->Render(frames.data(), platform::MidiSynth::TryoutFrames);
  if (!synth->Playing()) {
    std::fprintf(stderr, "midi fuzzer: a file the check and the tryout took ended at once when played\n");
    std::abort();
  }
  synth->Halt();
  return 0;
}
