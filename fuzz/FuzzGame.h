#pragma once
// What the fuzz targets share: the game run headless as the tests run it
// (offscreen Qt, the manual clock, message boxes answered, silent audio), in
// a program folder of the fuzzer's own, and drivers that play the field, the
// battles and the menu screens as a player would, steered by the input.
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/support/GameTest.h"

namespace fuzz {

// The choices a player makes, taken from bytes of the input; once they run
// out every choice is the first one.
class Choices {
 public:
  Choices() = default;
  Choices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  // A whole number in [0, n); 0 when n <= 1 or the bytes have run out.
  int Pick(int n);
  // The same number for the same bytes.
  std::uint32_t Seed() const;

 private:
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t at_ = 0;
};

// Once per fuzzer process: Qt offscreen, the manual clock, and a program
// folder in a temporary directory holding copies of the built game's
// Item.dat, Mapdata and save slots (pictures and sounds linked).
void Init();
// The program folder.
const std::string& Folder();
// Writes bytes to a file in the program folder. With `shapes`, an input
// whose last byte is 0xFE or 0xFF puts a folder or a FIFO there instead, as
// a damaged program folder can hold.
void WriteFile(const std::string& name, const std::uint8_t* data, std::size_t size, bool shapes = false);
// Copies the built game's file over the program folder's own.
void RestoreFile(const std::string& name);

// A fresh program for one input: shared state reset, windows discarded,
// message boxes answered by the choices.
class Session : public GameTest {
 public:
  explicit Session(Choices& choices);
  ~Session() override;
  void TestBody() override {}

  // The program starts (the title). False when it ended instead.
  bool Start();
  // A game running on screen (col, row) with the hero at (x, y), as the
  // name entry leaves it.
  void StartGameAt(int col, int row, int x, int y);

  void Tick(int n = 1);
  // Holds an arrow key for n field ticks.
  void Walk(int key, int ticks);
  // Finishes whatever runs before the field takes keys again: a battle, a
  // scene, a found item's message. A battle still on after GiveUpTicks
  // field ticks, or in which neither side has come closer to winning (a new
  // low in its hit points) for StuckTicks, or too slow to end within
  // GiveUpTicks (see PaceTicks), is given up by its close box, as a player
  // would: it leaves an ordinary battle and, in a boss's, asks whether to
  // quit the game, and the player quits. A battle still on MaxSettleTicks
  // after that, or a scene or message still on after MaxSettleTicks, never
  // ends for a player: the program aborts (a finding).
  void Settle();
  static constexpr std::int64_t MaxSettleTicks = 20000;
  // The limits, from battles that end by themselves: a whole game played
  // through (the journey test, several seeds) has no battle, boss or not,
  // longer than about 660 field ticks, nor a stretch of more than about 170
  // in which neither side's hit points reach a new low. The fuzzer's own
  // player picks commands at random (cancels, heals, items, escapes) until
  // its blows have not brought the enemies lower for StallTicks; from then
  // on it strikes every turn (see PlayBattle). So played, the battles of
  // the fuzzer's corpus that end by themselves do so within 3,000 ticks,
  // nearly all with stretches of less than 600 in which neither side comes
  // closer to winning (one in some four thousand had 619). What runs past
  // these is a battle damaged statistics made endless or hopelessly slow (a
  // monster with thousands of hit points struck for 0 or 1), whose every
  // further turn repeats what its first turns ran, at the cost of a tenth
  // of a millisecond a tick under the sanitizers.
  static constexpr std::int64_t GiveUpTicks = 3000;
  static constexpr std::int64_t StuckTicks = 600;
  static constexpr std::int64_t StallTicks = 300;
  // Nor does such a battle speed up much: one that after PaceTicks is on
  // pace to last more than GiveUpTicks (neither side's hit points falling
  // fast enough to reach 0 by then) would only be given up later. Over the
  // fuzzer's corpus and runs, three battles in some four thousand that
  // ended by themselves were that slow (they ended after 2,300 to 2,600
  // ticks, two of them lost by a party worn down a few points a blow).
  static constexpr std::int64_t PaceTicks = 1200;
  // The battle on screen has run past GiveUpTicks, StuckTicks without
  // either side coming closer to winning, or is on such a pace. Checked
  // before every press, so that the player gives up at the limit, not at
  // the end of a turn's presses that may run hundreds of ticks past it.
  bool Hopeless();
  // Nothing holds the field: no battle, scene or message is on.
  bool FieldFree();
  // Walks onto one of the chests, scrolls and springs of the shipped world,
  // or up to the dragon's spot; choices pick which.
  void VisitSpot();
  void PlayBattle();
  // One menu screen of a running game, picked by the choices, driven and
  // closed.
  void VisitMenu();
  void PlayEquipment();
  void PlayItems();
  void PlayStatus();
  void PlaySettings();
  // Saves over the slot; false when the slot is not listed.
  bool SaveTo(const std::string& slot);
  // Loads the slot from the title screen; false when the game did not start.
  bool LoadFrom(const std::string& slot);

  using GameTest::boxes;

 private:
  // The next draws of the game's random numbers vary, the same way for the
  // same input: a list of draws from a generator seeded by the input, topped
  // up as the battle goes on.
  void VaryDraws();
  void TopUpDraws();
  void ScriptMoreDraws();
  static constexpr long DrawsBatch = 8192;
  std::mt19937 draws_;
  long scriptedUntil_ = 0;  // the count of draws taken when the list runs out

  Choices& choices_;
  std::string startFolder_;
  bool mainKept_ = false;  // the last input's main window, put back as built
  std::int64_t ticks_ = 0;  // field ticks run in this input
  bool givingUp_ = false;   // the player answers "quit" to the question
  // The battle that Settle plays: when it began, each side's hit points
  // then, the lowest each has been brought to and when either (and when the
  // enemies) last fell, and whether the player has given it up.
  struct BattleWatch {
    bool on = false;
    bool closed = false;
    std::int64_t start = 0;
    std::int64_t enemiesFirst = 0, partyFirst = 0;
    std::int64_t enemiesLow = INT64_MAX, partyLow = INT64_MAX, lastProgress = 0;
    std::int64_t enemiesFell = 0;  // when the enemies last reached a new low
  };
  BattleWatch watch_;
};

}  // namespace fuzz
