// What a close and re-open of a sound costs: two battle techniques close an
// effect in the middle of an animation frame and open it again at once.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Audio.h"
#include "platform/AudioSdl.h"

namespace {

const char* const ReopenedFiles[] = {"Bom.wav", "Ice.wav", "Win.wav", "Round1.mid"};

// The backend's side of "close A" then "open <file> alias A" on SDL2_mixer
// (the dummy driver unless SDL_AUDIODRIVER says otherwise).
void BM_SoundReopen(benchmark::State& state) {
  const std::string name = ReopenedFiles[state.range(0)];
  const std::string path = std::string(LF_GAME_DIR) + "/Sound/" + name;
  const bool music = name.ends_with(".mid");
  platform::AudioBackend& audio = platform::SdlAudio();
  auto load = [&] { return music ? audio.LoadMusic(path) : audio.LoadEffect(path); };
  platform::SoundId id = load();
  if (id == platform::NoSound) {
    state.SkipWithError("the sound does not load");
    return;
  }
  for (auto _ : state) {
    if (music) {
      audio.HaltMusic();
      audio.FreeMusic(id);
    } else {
      audio.HaltChannel(0);
      audio.FreeEffect(id);
    }
    id = load();
    benchmark::DoNotOptimize(id);
  }
  if (music) {
    audio.FreeMusic(id);
  } else {
    audio.FreeEffect(id);
  }
  state.SetLabel(name);
}
BENCHMARK(BM_SoundReopen)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
