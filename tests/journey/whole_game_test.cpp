// The whole game, played through its windows on the shipped world, item
// table and story: from the title to the last frame of the ending and the
// program's end, on the manual clock with a fixed sequence of random draws.
// Every tick is painted as the program paints it, and what the windows show
// is checked against a fresh drawing along the way; the run prints how long
// its ticks took with their repaints (figures only: the time a run takes
// depends on the machine).
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <random>
#include <sstream>

#include "core/Main.h"
#include "core/State.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "screens/Ending.h"
#include "tests/journey/Player.h"
#include "tests/support/GameTest.h"

namespace {

// Every draw the game takes, in order, from one seeded generator: the run is
// the same on every machine and every time.
constexpr unsigned Seed = 20261212;
constexpr std::size_t Draws = 4'000'000;

class WholeGameTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The program's folder: the shipped files, and a copy of one save slot
    // for the run to write over.
    QDir game(QString::fromStdString(GameDir()));
    for (const char* linked : {"Mapdata", "Pictures", "Sound"})
      QFile::link(game.filePath(linked), dir.filePath(linked));
    QFile::copy(game.filePath("Item.dat"), dir.filePath("Item.dat"));
    QFile::copy(game.filePath("Save1.sav"), dir.filePath("Save1.sav"));
    QFile::setPermissions(dir.filePath("Save1.sav"), QFile::ReadOwner | QFile::WriteOwner);
    platform::SetProgramFolder(dir.path().toStdString());
    platform::ChDirToProgramFolder();
    unsigned seed = Seed;
    if (const char* s = std::getenv("LF_JOURNEY_SEED")) seed = static_cast<unsigned>(std::stoul(s));
    std::mt19937 engine(seed);
    std::vector<float> draws(Draws);
    for (auto& d : draws) d = static_cast<float>(engine() >> 8) / 16777216.0f;
    platform::ScriptDraws(std::move(draws));
  }

  QTemporaryDir dir;
};

std::string Figures(const Journey::Player& p, std::int64_t clockMs, std::uint64_t ticks, double seconds) {
  std::ostringstream out;
  out << "battles fought: " << p.battles << "\n";
  out << "game-overs: " << p.gameOvers << "; escapes from the big monster: " << p.escapes
      << "; lost battles left through the close box: " << p.fled << "\n";
  for (int r = 1; r <= 4; ++r) {
    const auto& f = p.rounds[static_cast<std::size_t>(r)];
    out << (r < 4 ? "round " + std::to_string(r) : std::string("cave")) << ": " << f.chests << " chests, "
        << f.scrolls << " scrolls, " << f.battles << " battles\n";
  }
  const char* who[2] = {"hero", "heroine"};
  for (const auto& b : p.bosses) {
    out << (b.round < 4 ? "round " + std::to_string(b.round) + " boss" : std::string("last boss")) << " ("
        << b.turns << " choices, " << b.potions << " battle items in the bag, " << (b.won ? "won" : "lost") << "):\n";
    for (std::size_t c = 0; c < 2; ++c)
      out << "  " << who[c] << " LV " << b.level[c] << ", HP " << b.hp[c] << "/" << b.maxHp[c] << ", MP " << b.mp[c]
          << "/" << b.maxMp[c] << ", " << b.weapon[c] << " / " << b.armour[c] << " / " << b.book[c] << "\n";
  }
  out << "field steps: " << p.fieldSteps << "; timer ticks fired: " << ticks << "\n";
  out << "manual clock: " << clockMs << " ms, " << std::fixed << std::setprecision(1) << clockMs / 60000.0
      << " minutes of play\n";
  out << "save and load checked " << p.saveLoadChecks << " times, " << p.saveLoadMismatches << " differences\n";
  out << "wall time: " << std::setprecision(1) << seconds << " s\n";
  return out.str();
}

// The player with the shipped world and item table and the policy's levels.
Journey::Player MakePlayer() {
  std::vector<std::string> errors;
  WorldCheck::World world = WorldCheck::LoadWorld(GameDir() + "/Mapdata", errors);
  for (const auto& e : errors) ADD_FAILURE() << e;
  Journey::Player player(world, Journey::ReadItemTable(GameDir() + "/Item.dat"), "Save1.sav");
  // Knobs for looking into a run by hand: LF_JOURNEY_VERBOSE lists every
  // battle and boss choice, LF_JOURNEY_SEED and LF_JOURNEY_TRAIN try another
  // sequence of draws or other training levels ("trainTo 1 2 3, trainFirst 3
  // 1 2", e.g. "10 30 62 45 0 0"). tests/journey/sweep.sh plays the whole game
  // on many seeds: run it after changing the player or the number of draws
  // the game takes (last run: seeds 0-59 and the fixed one all finished).
  player.verbose = std::getenv("LF_JOURNEY_VERBOSE") != nullptr;
  // Before each round's boss both train near a spring: to the level the item
  // table's notes plan for the sea dragon, to one that keeps round 3's packs
  // of four survivable, and to one that outlasts the last boss: the cave has
  // no spring, and below about 60 the heroine's magic and the three elixirs
  // ran out before the last boss in one run of five.
  player.trainTo = {0, 10, 30, 62};
  // Round 3's packs of four hit for as much as a character holds: the party
  // first trains by the village spring.
  player.trainFirst = {0, 0, 0, 45};
  if (const char* t = std::getenv("LF_JOURNEY_TRAIN")) {
    std::istringstream in(t);
    for (int r = 1; r <= 3; ++r) in >> player.trainTo[static_cast<std::size_t>(r)];
    for (int r : {3, 1, 2}) in >> player.trainFirst[static_cast<std::size_t>(r)];
  }
  return player;
}

// Where the run began: the wall clock, the manual clock and its ticks.
struct Start {
  std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
  std::int64_t clock = platform::Clock::Now();
  std::uint64_t ticks = platform::Clock::TicksFired();
};

// Every tick was painted and the checkpoints compared what was shown: the
// windows at every window's close, battle's end and map screen change, the
// field's map a tick after each change, each battle's background at its end,
// the big enemy at each choice, as the view held it.
void ExpectScreenChecked(const Journey::Player& player) {
  const Journey::Screen& screen = player.screen;
  EXPECT_GT(screen.Paints(), screen.tickMs.size() / 2);
  EXPECT_GT(screen.windowChecks, player.battles);
  EXPECT_GT(screen.mapChecks, 0);
  EXPECT_EQ(screen.backgroundChecks, player.battles - player.gameOvers);
  EXPECT_GT(screen.enemyChecksHeld, 0);
}

void Report(const Journey::Player& player, const Start& start) {
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start.wall).count();
  std::string figures =
      Figures(player, platform::Clock::Now() - start.clock, platform::Clock::TicksFired() - start.ticks, seconds) +
      player.screen.Figures();
  std::cout << figures;
  // What the player did, step by step, when asked for or when the run failed.
  bool failed = !player.faults.empty() || player.stopped || player.gameOvers > 0;
  if (player.verbose || failed)
    for (const auto& line : player.log) std::cout << "  " << line << "\n";
  ::testing::Test::RecordProperty("figures", figures);
}

// Round 1 whole, in every build: every window the game has but the ending.
TEST_F(WholeGameTest, TheFirstRoundFromTheTitleToTheSecond) {
  Start start;
  Journey::Player player = MakePlayer();
  player.StartNewGame();
  player.PlayRound();
  Report(player, start);

  EXPECT_TRUE(player.faults.empty()) << player.faults.front();
  EXPECT_EQ(player.gameOvers, 0);
  EXPECT_FALSE(player.stopped);
  EXPECT_EQ(Game.Round, 2);
  EXPECT_EQ(player.saveLoadChecks, 1);
  EXPECT_EQ(player.saveLoadMismatches, 0);
  EXPECT_EQ(player.rounds[1].chests, 15);
  EXPECT_EQ(player.rounds[1].scrolls, 3);
  ASSERT_EQ(player.bosses.size(), 1u);
  EXPECT_TRUE(player.bosses[0].won);
  ExpectScreenChecked(player);
}

TEST_F(WholeGameTest, FromTheTitleToTheLastFrameOfTheEnding) {
#ifdef LF_SANITIZED_BUILD
  GTEST_SKIP() << "the whole game takes about nine minutes under the sanitizers; this build plays round 1 "
                  "only (TheFirstRoundFromTheTitleToTheSecond)";
#endif
  Start start;
  Journey::Player player = MakePlayer();

  player.StartNewGame();
  for (int round = 1; round <= 3 && player.faults.empty() && !player.stopped; ++round) {
    ASSERT_EQ(Game.Round, round);
    player.PlayRound();
  }
  if (player.faults.empty() && !player.stopped) {
    EXPECT_EQ(Game.Round, CaveRound);
    EXPECT_TRUE(Shared.InCave);
    player.PlayCave();
  }
  if (player.faults.empty() && !player.stopped) player.WatchEnding();

  Report(player, start);

  EXPECT_TRUE(player.faults.empty()) << player.faults.front();
  EXPECT_FALSE(player.stopped) << "a game over before the first save";
  EXPECT_EQ(player.gameOvers, 0);
  EXPECT_EQ(player.saveLoadChecks, 3);
  EXPECT_EQ(player.saveLoadMismatches, 0);
  ASSERT_EQ(player.bosses.size(), 4u);
  EXPECT_TRUE(Ending.Loaded() && Ending->Finished);
  ExpectScreenChecked(player);
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(player.rounds[static_cast<std::size_t>(r)].chests, 15) << "round " << r;
    EXPECT_EQ(player.rounds[static_cast<std::size_t>(r)].scrolls, r < 3 ? 3 : 4) << "round " << r;
  }
}

}  // namespace
