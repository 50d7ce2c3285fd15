// Battle ticks with their repaint: every tick of every action and effect in
// every kind of battle is timed once to find the worst, and the worst are
// then measured back-to-back and paced as the battle timer runs them, one
// tick every 16 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#include "battle/Battle.h"
#include "bench/Pace.h"
#include "core/CharAct.h"
#include "core/GameState.h"
#include "core/Main.h"
#include "core/State.h"
#include "platform/AudioManual.h"
#include "platform/Controls.h"
#include "platform/Files.h"
#include "platform/Form.h"
#include "platform/Mci.h"
#include "platform/MsgBox.h"
#include "platform/PaintRecord.h"
#include "platform/Picture.h"
#include "platform/Random.h"
#include "platform/Text.h"

namespace {

using Clock = std::chrono::steady_clock;

// Paint events posted by a tick are delivered, so a tick's time includes
// its repaint (to the offscreen backing store, or the X server under Xvfb).
void FlushPaint() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

struct Battle_ {
  const char* name;
  int round, kind, count;  // kind 0: round boss, -1: last boss
  float draw;              // every random draw of the battle
};

const Battle_ Battles[] = {
    {"ordinary battle of four", 1, 4, 4, 0.5f},
    {"big monster", 3, 13, 1, 0.5f},
    {"round-3 boss, special attack", 3, 0, 1, 0.25f},
    {"round-2 boss, special attack", 2, 0, 1, 0.25f},
    {"last boss in the cave, special attack", CaveRound, -1, 1, 0.25f},
    {"last boss in the cave", CaveRound, -1, 1, 0.5f},
};

void Prepare() {
  static bool ready = false;
  static platform::ManualAudioBackend silent;
  // The party as it stood before the first battle: every battle starts from
  // it, so that a level-up in one does not change the next and each round
  // runs the same ticks every time.
  static GameState party;
  if (!ready) {
    ready = true;
    platform::MciUseBackend(silent);
    platform::SetProgramFolder(LF_GAME_DIR);
    platform::SetMsgBoxResponder([](const platform::MsgBoxSeen&) { return platform::vbOK; });
    Main->Show();
    party = Game;
  }
  Game = party;
  Shared.GameStarted = true;
  Shared.OpeningDone = true;
  Main->Timer1.setEnabled(false);
}

// Starts the battle; `us`, when given, receives the time of the start with
// its first paint.
// The characters' hit points at a battle's start.
int StartHP = 9999;

// The battle the open battle window was set up for. A window still open
// goes on with the enemies it rolled when it was set up, so a round of
// another battle starts in a fresh window, as after a close; the rounds of
// one battle go on in its window, as they do in the scan.
const Battle_* OpenFor = nullptr;

void StartBattle(const Battle_& b, double* us = nullptr) {
  if (OpenFor != &b) {
    ::Battle.Unload();
    FlushPaint();
  }
  OpenFor = &b;
  Prepare();
  Game.HeroName = {platform::FixedText("ユウ", 8), platform::FixedText("ミア", 8), std::string(8, '\0')};
  for (int c = 0; c < 2; ++c) {
    Game.MaxHP[static_cast<std::size_t>(c)] = Game.HP[static_cast<std::size_t>(c)] = static_cast<std::int16_t>(StartHP);
    Game.MaxMP[static_cast<std::size_t>(c)] = Game.MP[static_cast<std::size_t>(c)] = 999;
  }
  for (auto& f : Game.WazaLearned) f = -1;
  for (auto& f : Game.MagicLearned) f = -1;
  Game.Round = static_cast<std::int16_t>(b.round);
  Shared.BossEvent = b.kind == 0;
  Shared.InCave = b.kind == -1;
  const int first = b.round == 1 ? 3 : b.round == 2 ? 8 : 13;
  const int kind = b.kind > 0 ? b.kind : 3;
  platform::ScriptDraws({(kind - first + 0.5f) / 5.0f, (b.count - 1 + 0.5f) / 4.0f}, b.draw);
  const auto t0 = Clock::now();
  CharAct::StartBattle();
  FlushPaint();
  if (us) *us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
  for (auto& hp : Shared.EnemyHP) hp = 30000;
  FlushPaint();
}

struct Sample {
  std::string what;
  double us;
  double paintUs;  // of which the repaint
};

// With LF_BENCH_PERF_CTL and LF_BENCH_PERF_ACK naming the control and
// acknowledgement fifos of `perf record --control -D -1`, the profile is on
// only during the ticks measured (the tick's place in its round), so that it
// shows the worst tick alone.
int ProfiledTick = -1;

void PerfControl(const char* command) {
  static FILE* ctl = std::getenv("LF_BENCH_PERF_CTL") ? std::fopen(std::getenv("LF_BENCH_PERF_CTL"), "w") : nullptr;
  static FILE* ack = std::getenv("LF_BENCH_PERF_ACK") ? std::fopen(std::getenv("LF_BENCH_PERF_ACK"), "r") : nullptr;
  if (!ctl) return;
  std::fprintf(ctl, "%s\n", command);
  std::fflush(ctl);
  char line[16];
  if (ack && !std::fgets(line, sizeof line, ack)) ack = nullptr;
}

// One action by each character, then the enemies' turn; every tick timed.
// With `lethal`, the hero's attack ends the battle in a victory with a
// level-up.
void RunRound(const Battle_& b, const std::string& act, int k, bool lethal, std::vector<Sample>* out,
              const std::function<void()>& beforeTick) {
  StartBattle(b);
  if (lethal) {
    for (auto& hp : Shared.EnemyHP) hp = 1;
    Game.Exp = {100000, 100000, 0};
  }
  auto& w = *Battle;
  auto runTicks = [&](const std::string& what) {
    for (int n = 0; n < 400 && w.Timer1.Enabled() && Shared.BattleMode != ModeIdle; ++n) {
      if (beforeTick) beforeTick();
      const int mode = Shared.BattleMode;
      const bool profiled = out && static_cast<int>(out->size()) == ProfiledTick;
      if (profiled) PerfControl("enable");
      const auto t0 = Clock::now();
      w.Timer1_Timer();
      const auto t1 = Clock::now();
      FlushPaint();
      const auto t2 = Clock::now();
      if (profiled) PerfControl("disable");
      const double us = std::chrono::duration<double, std::micro>(t2 - t0).count();
      const double paintUs = std::chrono::duration<double, std::micro>(t2 - t1).count();
      if (out) {
        out->push_back({b.name + std::string(", ") + what + ", mode " + std::to_string(mode) + " tick " +
                            std::to_string(Shared.BattleTick),
                        us, paintUs});
      }
    }
  };
  if (act == "waza") {
    w.Command3.Press();
    w.List1.ClickLine(k);
    w.List2.ClickLine(1);
  } else {
    w.Command1.Press();
    w.List2.ClickLine(1);
  }
  if (std::getenv("LF_BENCH_DEBUG"))
    std::printf("%s %s %d: shown %d mode %d timer %d\n", b.name, act.c_str(), k, w.Visible(), Shared.BattleMode,
                w.Timer1.Enabled());
  runTicks(act == "waza" ? "technique " + std::to_string(k) : lethal ? "winning attack" : "attack");
  if (lethal) {
    // The player's click closes the victory panel and leaves the battle.
    w.Picture1.ClickAt(10, 10);
    FlushPaint();
    // A fresh battle window for the next round, as after a close.
    ::Battle.Unload();
    FlushPaint();
    OpenFor = nullptr;
    return;
  }
  if (act == "magic") {
    w.Command2.Press();
    w.List1.ClickLine(k);
    if (k <= 2) w.List2.ClickLine(1);
  } else {
    w.Command1.Press();
    w.List2.ClickLine(1);
  }
  runTicks((act == "magic" ? "spell " + std::to_string(k) : std::string("heroine's attack")) + " and the enemies");
}

// Waits before each tick until 16 ms after the last, as the battle timer
// runs them, the first 16 ms from now.
std::function<void()> PacedFromNow() {
  auto next = std::make_shared<Clock::time_point>(Clock::now());
  return [next] {
    *next += std::chrono::milliseconds(16);
    WaitForTick(*next);
  };
}

struct Round {
  const Battle_* battle;
  std::string act;
  int k;
  bool lethal;
};

std::vector<Round> AllRounds() {
  std::vector<Round> rounds;
  for (const auto& b : Battles) {
    for (int k = 1; k <= 10; ++k) rounds.push_back({&b, "waza", k, false});
    for (int k = 1; k <= 10; ++k) rounds.push_back({&b, "magic", k, false});
    rounds.push_back({&b, "attack", 0, true});
  }
  return rounds;
}

// The worst ticks found by the scan, slowest first, with the round that
// holds them.
struct Worst {
  Sample sample;
  Round round;
  std::size_t index;  // the tick's place in the round
};

// Every tick of every round, each timed `passes` times; a tick counts at
// its fastest, since another program taking the processor only ever adds
// time, so that the worst ticks named are those with the most work.
// With `only`, a round none of whose ticks it names is run once and left.
std::vector<Worst> Scan(int passes, const char* only, bool paced = false) {
  std::vector<Worst> all;
  for (const Round& r : AllRounds()) {
    std::vector<Sample> best;
    for (int pass = 0; pass < passes; ++pass) {
      std::vector<Sample> samples;
      RunRound(*r.battle, r.act, r.k, r.lethal, &samples, paced ? PacedFromNow() : nullptr);
      if (only && pass == 0 && std::none_of(samples.begin(), samples.end(), [only](const Sample& s) {
            return s.what.find(only) != std::string::npos;
          }))
        break;
      if (best.empty()) {
        best = samples;
        continue;
      }
      for (std::size_t i = 0; i < std::min(best.size(), samples.size()); ++i) {
        if (samples[i].us < best[i].us) best[i] = samples[i];
      }
    }
    for (std::size_t i = 0; i < best.size(); ++i) all.push_back({best[i], r, i});
  }
  std::sort(all.begin(), all.end(), [](const Worst& a, const Worst& b) { return a.sample.us > b.sample.us; });
  return all;
}

const std::vector<Worst>& WorstTicks() {
  static std::vector<Worst> worst = [] {
    // LF_BENCH_ONLY names the ticks to measure (part of their description),
    // so that two builds can be compared on the same ticks.
    const char* only = std::getenv("LF_BENCH_ONLY");
    // A first pass warms the pictures and fonts.
    Scan(1, only);
    // LF_BENCH_SCAN_PACED=N scans in N passes with the ticks paced 16 ms
    // apart, as the battle timer runs them, to name the ticks slowest when
    // paced.
    const int pacedPasses = std::getenv("LF_BENCH_SCAN_PACED") ? std::atoi(std::getenv("LF_BENCH_SCAN_PACED")) : 0;
    auto all = pacedPasses > 0 ? Scan(pacedPasses, only, true) : Scan(3, only);
    if (only) {
      std::vector<Worst> kept;
      for (const Worst& w : all)
        if (w.sample.what.find(only) != std::string::npos) kept.push_back(w);
      if (!kept.empty()) all = kept;
    }
    std::printf("Battle ticks scanned: %zu. The slowest:\n", all.size());
    const std::size_t listed =
        std::getenv("LF_BENCH_LIST") ? std::strtoul(std::getenv("LF_BENCH_LIST"), nullptr, 10) : 8;
    for (std::size_t i = 0; i < std::min<std::size_t>(listed, all.size()); ++i)
      std::printf("  %8.1f us (repaint %6.1f)  %s\n", all[i].sample.us, all[i].sample.paintUs,
                  all[i].sample.what.c_str());
    all.resize(std::min<std::size_t>(3, all.size()));
    return all;
  }();
  return worst;
}

// Times the tick at `index` of round `r`, with every tick of the round run
// back-to-back or paced 16 ms apart; nothing when the tick never came again.
std::optional<Sample> TimeTick(const Worst& w, bool paced) {
  std::vector<Sample> samples;
  const std::function<void()> pace = paced ? PacedFromNow() : nullptr;
  // Draws seeded from the clock can take a round another way, where the
  // tick's place holds another tick or none: such a round is run again,
  // rather than timing another tick (or none) in its stead.
  for (int attempt = 0; attempt < 20; ++attempt) {
    samples.clear();
    ProfiledTick = static_cast<int>(w.index);
    RunRound(*w.round.battle, w.round.act, w.round.k, w.round.lethal, &samples, pace);
    ProfiledTick = -1;
    if (w.index < samples.size() && samples[w.index].what == w.sample.what) return samples[w.index];
  }
  return std::nullopt;
}

void Report(benchmark::State& state, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  state.counters["median_us"] = times[times.size() / 2];
  state.counters["max_us"] = times.back();
}

void BM_BattleWorstTick(benchmark::State& state) {
  const Worst& w = WorstTicks()[static_cast<std::size_t>(state.range(0))];
  const bool paced = state.range(1) != 0;
  state.SetLabel(w.sample.what + (paced ? ", paced 16 ms" : ", back-to-back"));
  std::vector<double> times, paints;
  for (auto _ : state) {
    const std::optional<Sample> tick = TimeTick(w, paced);
    if (!tick) {
      // The rest of the benchmarks still run.
      state.SkipWithError("the tick did not come again in 20 rounds");
      break;
    }
    state.SetIterationTime(tick->us / 1e6);
    times.push_back(tick->us);
    paints.push_back(tick->paintUs);
  }
  if (times.empty()) return;
  Report(state, times);
  std::sort(paints.begin(), paints.end());
  state.counters["paint_median_us"] = paints[paints.size() / 2];
}
BENCHMARK(BM_BattleWorstTick)->ArgsProduct({{0, 1, 2}, {0}})->UseManualTime()->Iterations(15);
// LF_BENCH_PACED_RUNS sets how many paced rounds each worst tick is timed in.
BENCHMARK(BM_BattleWorstTick)
    ->ArgsProduct({{0, 1, 2}, {1}})
    ->UseManualTime()
    ->Iterations(std::getenv("LF_BENCH_PACED_RUNS") ? std::max(1, std::atoi(std::getenv("LF_BENCH_PACED_RUNS"))) : 5);

// A battle's start with its first paint, in a fresh window as after the
// last battle's close, one start every 16 ms.
void BM_BattleStart(benchmark::State& state) {
  std::vector<double> times;
  auto next = Clock::now();
  for (auto _ : state) {
    ::Battle.Unload();
    FlushPaint();
    OpenFor = nullptr;
    next += std::chrono::milliseconds(16);
    std::this_thread::sleep_until(next);
    double us = 0;
    StartBattle(Battles[0], &us);
    state.SetIterationTime(us / 1e6);
    times.push_back(us);
  }
  Report(state, times);
}
BENCHMARK(BM_BattleStart)->UseManualTime()->Iterations(25);

// The process's resident memory, in MB.
double ResidentMB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// Where the memory lies: the heap's pages, what of them is in use and free,
// and what the drawing caches hold (each has its bound).
void PrintMemory(int battles) {
  const struct mallinfo2 heap = mallinfo2();
  constexpr double MB = 1 << 20;
  std::printf("%d battles: %.2f MB; heap %.2f MB, %.2f in use, %.2f free; caches: records %.2f, kept stretched %.2f, "
              "labels %.2f MB\n",
              battles, ResidentMB(), static_cast<double>(heap.arena + heap.hblkhd) / MB,
              static_cast<double>(heap.uordblks + heap.hblkhd) / MB, static_cast<double>(heap.fordblks) / MB,
              static_cast<double>(platform::PaintRecordBytes()) / MB,
              static_cast<double>(platform::KeptStretchedPixels()) * 4 / MB,
              static_cast<double>(platform::LabelDrawingBytes()) / MB);
}

// Memory over many battles, each won and closed as the player does: what
// it holds after 50 battles and after 300 (LF_BENCH_BATTLES sets the last).
void BM_BattleMemory(benchmark::State& state) {
  const int last = std::getenv("LF_BENCH_BATTLES") ? std::max(51, std::atoi(std::getenv("LF_BENCH_BATTLES"))) : 300;
  for (auto _ : state) {
    for (int n = 1; n <= last; ++n) {
      // Every battle draws differently and starts from other hit points, so
      // that the figures shown differ, as in a game.
      StartHP = 2000 + n * 23;
      Battle_ b = Battles[static_cast<std::size_t>(n) % std::size(Battles)];
      b.draw = 0.05f + 0.9f * static_cast<float>((n * 37) % 101) / 101.0f;
      RunRound(b, n % 3 == 0 ? "magic" : n % 3 == 1 ? "waza" : "attack", 1 + n % 10, n % 3 == 2, nullptr,
               nullptr);
      ::Battle.Unload();
      FlushPaint();
      OpenFor = nullptr;
      if (n == 50) state.counters["MB_after_50"] = ResidentMB();
      if (n % 50 == 0 && std::getenv("LF_BENCH_DEBUG")) PrintMemory(n);
    }
    state.counters["MB_after_last"] = ResidentMB();
  }
  StartHP = 9999;
}
BENCHMARK(BM_BattleMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every tick of the slowest round, paced: the slowest single tick.
void BM_BattleRoundPaced(benchmark::State& state) {
  const Worst& w = WorstTicks()[0];
  std::vector<double> worstOfRun;
  for (auto _ : state) {
    std::vector<Sample> samples;
    RunRound(*w.round.battle, w.round.act, w.round.k, w.round.lethal, &samples, PacedFromNow());
    double m = 0;
    for (const auto& s : samples) m = std::max(m, s.us);
    state.SetIterationTime(m / 1e6);
    worstOfRun.push_back(m);
  }
  Report(state, worstOfRun);
}
BENCHMARK(BM_BattleRoundPaced)->UseManualTime()->Iterations(5);

}  // namespace
