// What one field tick costs: the map repaint with the hero, and the
// multimedia commands it sends.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench/Pace.h"
#include "core/Main.h"
#include "core/State.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/AudioManual.h"
#include "platform/Form.h"
#include "platform/Mci.h"
#include "platform/Picture.h"
#include "platform/Random.h"

namespace {

// 480 tile copies from the tile sheet, then the hero masked over them, as
// the field paints its view each tick.
void BM_FieldRepaint(benchmark::State& state) {
  QImage view(481, 304, QImage::Format_RGB32);
  view.fill(Qt::black);
  QImage tiles(480, 128, QImage::Format_RGB32);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 480; ++x) tiles.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x ^ y) % 256));
  QImage walk(144, 128, QImage::Format_RGB32);
  walk.fill(Qt::white);
  int v = 0;
  for (auto _ : state) {
    for (int x = 0; x < 30; ++x) {
      for (int y = 0; y < 16; ++y) {
        int code = (v++ % 240) + 1;
        platform::BitBlt(view, x * 16, y * 16, 16, 16, tiles, (code - 1) % 30 * 16, (code - 1) / 30 * 16,
                         platform::SRCCOPY);
      }
    }
    platform::BitBlt(view, 180, 64, 24, 32, walk, 72 + 24, 64, platform::SRCPAINT);
    platform::BitBlt(view, 180, 64, 24, 32, walk, 24, 64, platform::SRCAND);
    benchmark::DoNotOptimize(view.constBits());
  }
}
BENCHMARK(BM_FieldRepaint);

// The open of an alias that is already open, and its status, through the
// real interpreter and mixer.
void BM_FieldMusicCommands(benchmark::State& state) {
  std::string file = std::string(LF_GAME_DIR) + "/Sound/Round1.mid";
  platform::mciSendStringA("open \"" + file + "\" alias bgm1", nullptr, 0, nullptr);
  char reply[256] = {};
  for (auto _ : state) {
    platform::mciSendStringA("open \"" + file + "\" alias bgm1", nullptr, 0, nullptr);
    platform::mciSendStringA("status bgm1 mode", reply, sizeof reply, nullptr);
    benchmark::DoNotOptimize(reply);
  }
  platform::mciSendStringA("close bgm1", nullptr, 0, nullptr);
}
BENCHMARK(BM_FieldMusicCommands);

// A game on screen 3-3 of the shipped world, the opening over. The music
// plays through a silent backend, so that what is measured is the game's own
// work on its thread and not the synthesizer's.
void StartField() {
  static bool started = false;
  static platform::ManualAudioBackend silent;
  if (started) return;
  started = true;
  platform::MciUseBackend(silent);
  platform::SetProgramFolder(LF_GAME_DIR);
  Main->Show();
  Shared.GameStarted = true;
  Shared.OpeningDone = true;
  Main->Form_Activate();
  Main->Timer1.setEnabled(false);  // the benchmark runs the ticks itself
  // No encounter: a battle would hide the field, and the ticks after it
  // would repaint nothing.
  platform::ScriptDraws({}, 0.0f);
}

// One whole field tick with the hero walking back and forth: music
// commands, map paint, step, hero, refresh.
void BM_FieldTick(benchmark::State& state) {
  StartField();
  int n = 0;
  for (auto _ : state) {
    bool right = (n++ / 8) % 2 == 0;
    Shared.MoveRight = right;
    Shared.MoveLeft = !right;
    Main->Timer1_Timer();
  }
  Shared.MoveRight = Shared.MoveLeft = false;
}
BENCHMARK(BM_FieldTick);

// One dialogue tick: the line, the face, the map and the refresh.
void BM_DialogueTick(benchmark::State& state) {
  StartField();
  for (auto _ : state) Main->Timer3_Timer();
}
BENCHMARK(BM_DialogueTick);

// A field tick with its repaint delivered (offscreen, or the X server under
// Xvfb with QT_QPA_PLATFORM=xcb), one tick every 16 ms as the field timer
// runs, the event loop running in between; argument 0 the hero stands
// still, 1 he walks.
void BM_FieldTickPaced(benchmark::State& state) {
  StartField();
  const bool walking = state.range(0) != 0;
  std::vector<double> times, ticks;
  auto next = std::chrono::steady_clock::now();
  int n = 0;
  for (auto _ : state) {
    next += std::chrono::milliseconds(16);
    WaitForTick(next);
    const bool right = (n++ / 8) % 2 == 0;
    Shared.MoveRight = walking && right;
    Shared.MoveLeft = walking && !right;
    const auto t0 = std::chrono::steady_clock::now();
    Main->Timer1_Timer();
    const auto t1 = std::chrono::steady_clock::now();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(us / 1e6);
    times.push_back(us);
    ticks.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  Shared.MoveRight = Shared.MoveLeft = false;
  std::sort(times.begin(), times.end());
  state.counters["median_us"] = times[times.size() / 2];
  state.counters["max_us"] = times.back();
  // The game's own drawing, without the repaint that delivers it.
  std::sort(ticks.begin(), ticks.end());
  state.counters["draw_us"] = ticks[ticks.size() / 2];
}
BENCHMARK(BM_FieldTickPaced)->Arg(0)->Arg(1)->UseManualTime()->Iterations(250);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  platform::Clock::UseManual();
  // LF_BENCH_KERNELS=plain|avx2 measures the stretches with lesser kernels.
  if (const char* level = std::getenv("LF_BENCH_KERNELS")) {
    const std::string name = level;
    platform::UseKernels(name == "plain"  ? platform::Kernels::Plain
                         : name == "avx2" ? platform::Kernels::Avx2
                                          : platform::Kernels::Best);
  }
  // LF_BENCH_KEEP_STRETCHED=0 works out every stretch of the field and
  // battle benchmarks afresh, to see what the pictures kept shrunk whole
  // bring (the stretch benchmark sets its own).
  if (const char* keep = std::getenv("LF_BENCH_KEEP_STRETCHED")) {
    platform::KeepStretchedPictures(std::string(keep) != "0");
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  platform::FormRefBase::DiscardAll();
  return 0;
}
