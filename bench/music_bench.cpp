// What the music costs the main thread where a player feels it: a battle's
// start (the field's last frame to the battle's first), the click on the
// victory panel back to the field with its music playing, and one track's
// open and play. Real windows, the real SDL backend (SDL's dummy driver
// unless SDL_AUDIODRIVER says otherwise) and the soundfont the program would
// use. bench/music_stall.sh runs these under Xvfb, also on one core.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "battle/Battle.h"
#include "core/CharAct.h"
#include "core/GameState.h"
#include "core/Main.h"
#include "core/State.h"
#include "platform/Files.h"
#include "platform/Mci.h"
#include "platform/MsgBox.h"
#include "platform/Random.h"
#include "platform/Text.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Paint events posted so far are delivered: the window's frame is drawn.
void FlushPaint() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

bool Playing(const std::string& alias) {
  std::array<char, 64> reply{};
  return platform::mciSendStringA("status " + alias + " mode", reply.data(), reply.size(), nullptr) ==
             platform::MciOk &&
         std::strcmp(reply.data(), "playing") == 0;
}

// The field of round 1 with its music, on the real sound backend.
void ShowField() {
  static bool ready = false;
  static GameState party;
  if (!ready) {
    ready = true;
    platform::MciReset();
    platform::SetProgramFolder(LF_GAME_DIR);
    platform::SetMsgBoxResponder([](const platform::MsgBoxSeen&) { return platform::vbOK; });
    Main->Show();
    party = Game;
  }
  Game = party;
  Game.HeroName = {platform::FixedText("ユウ", 8), platform::FixedText("ミア", 8), std::string(8, '\0')};
  Game.Round = 1;
  Shared.GameStarted = true;
  Shared.OpeningDone = true;
  Shared.BossEvent = false;
  Shared.InCave = false;
  Main->Timer1.setEnabled(false);
  for (int i = 0; i < 3; ++i) {
    Main->Timer1_Timer();
    FlushPaint();
  }
}

void Report(benchmark::State& state, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["worst_ms"] = ms.back();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// An ordinary battle of round 1 starts from the field: the field's music
// closes, the battle's music and effects open, the battle window draws.
void StartBattle() {
  platform::ScriptDraws({(4 - 3 + 0.5f) / 5.0f, (4 - 1 + 0.5f) / 4.0f}, 0.5f);
  CharAct::StartBattle();
  FlushPaint();
}

// The victory panel's click: the battle's music closes and the field shows;
// then field ticks until its music plays again. Each step is one stall of
// the main thread; the worst is returned.
double LeaveBattleAfterVictory() {
  Battle->Picture10.setVisible(true);
  auto t0 = Clock::now();
  Battle->Picture1_Click();
  FlushPaint();
  double worst = MsSince(t0);
  for (int tick = 0; tick < 3 || (tick < 60 && !Playing("bgm1")); ++tick) {
    t0 = Clock::now();
    Main->Timer1_Timer();
    FlushPaint();
    worst = std::max(worst, MsSince(t0));
  }
  return worst;
}

// The first battle of the run also builds the battle window and reads its
// pictures; it is timed on its own, and the 50 after it are the sample.
double firstBattleMs = 0;

void BM_BattleStart(benchmark::State& state) {
  ShowField();
  if (firstBattleMs == 0) {
    auto t0 = Clock::now();
    StartBattle();
    Battle->Timer2_Timer();
    FlushPaint();
    firstBattleMs = MsSince(t0);
    LeaveBattleAfterVictory();
  }
  state.counters["first_ms"] = firstBattleMs;
  std::vector<double> ms;
  for (auto _ : state) {
    auto t0 = Clock::now();
    StartBattle();
    Battle->Timer2_Timer();  // the battle's music starts on its first tick
    FlushPaint();
    const double took = MsSince(t0);
    state.SetIterationTime(took / 1000.0);
    ms.push_back(took);
    state.PauseTiming();
    LeaveBattleAfterVictory();
    state.ResumeTiming();
  }
  Report(state, ms);
}
BENCHMARK(BM_BattleStart)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

void BM_VictoryToField(benchmark::State& state) {
  ShowField();
  std::vector<double> ms;
  for (auto _ : state) {
    state.PauseTiming();
    StartBattle();
    Battle->Timer2_Timer();
    FlushPaint();
    state.ResumeTiming();
    const double worst = LeaveBattleAfterVictory();
    state.SetIterationTime(worst / 1000.0);
    ms.push_back(worst);
  }
  Report(state, ms);
}
BENCHMARK(BM_VictoryToField)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

// The commands a track switch sends for one track: its open and its play.
void BM_MusicOpenAndPlay(benchmark::State& state) {
  ShowField();
  const std::string open =
      "open " + platform::MciQuoted(std::string(LF_GAME_DIR) + "/Sound/Battle1.mid") + " alias bgm4";
  std::vector<double> ms;
  for (auto _ : state) {
    auto t0 = Clock::now();
    platform::mciSendStringA(open, nullptr, 0, nullptr);
    platform::mciSendStringA("play bgm4 from 0", nullptr, 0, nullptr);
    const double took = MsSince(t0);
    state.SetIterationTime(took / 1000.0);
    ms.push_back(took);
    state.PauseTiming();
    platform::mciSendStringA("close bgm4", nullptr, 0, nullptr);
    state.ResumeTiming();
  }
  Report(state, ms);
}
BENCHMARK(BM_MusicOpenAndPlay)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
