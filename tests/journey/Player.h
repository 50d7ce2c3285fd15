#pragma once
// A player for the whole game: walks the shipped world with the arrow keys
// along paths found by the world checker's step rules, opens chests, takes
// scrolls, drinks at springs, fights with the battle window's buttons and
// lists, equips through the equipment window, saves and loads through their
// windows, and watches the ending. It only presses keys, types, clicks,
// closes windows with their close box and moves the clock; it reads the
// game's state to decide and to report. Every tick is painted; at each
// window's close, each battle's end and each change of the map screen what
// the windows show is checked against a drawing made afresh.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/journey/Screen.h"
#include "tools/worldcheck.h"

namespace platform {
class TextBox;
}

namespace Journey {

// One record of the item table, read from the shipped file.
struct ItemInfo {
  std::string name;  // 20 characters as the lists show them
  int kind = 0;
  int value = 0;
};

struct BossFigures {
  int round = 0;
  std::array<int, 2> level{}, hp{}, maxHp{}, mp{}, maxMp{};
  std::array<std::string, 2> weapon, armour, book;
  int turns = 0;  // choices the party made
  int potions = 0;  // battle items in the bag as the fight began
  bool won = false;
};

struct RoundFigures {
  int chests = 0, scrolls = 0, battles = 0;
};

class Player {
 public:
  Player(WorldCheck::World world, std::vector<ItemInfo> items, std::string saveFile);

  // The title, "始めから", the name entry and the opening.
  void StartNewGame();
  // One round: everything found, the save and load, the boss beaten.
  void PlayRound();
  // The cave, the last boss and the final scene.
  void PlayCave();
  // The credits to their last frame, then the press that ends the program.
  void WatchEnding();

  // What the run found.
  int battles = 0;
  int gameOvers = 0;
  int escapes = 0;
  int fled = 0;  // ordinary battles left through the window's close box
  // The level both characters train to near a spring before each round's
  // boss (0: no training).
  std::array<int, 4> trainTo{};
  // The level both train to at the start of a round, before exploring.
  std::array<int, 4> trainFirst{};
  bool verbose = false;  // a line for every battle
  bool stopped = false;  // a game over with no save of the run to go back to
  std::array<RoundFigures, 5> rounds{};
  std::vector<BossFigures> bosses;
  std::int64_t fieldSteps = 0;
  std::vector<std::string> faults;  // windows found in states their rules never allow
  Screen screen;  // the paints, the tick times and the checks of what is shown
  std::vector<std::string> log;     // what the player did, for the report

  // The game state of the last save, packed, for the comparison after loading.
  std::vector<std::uint8_t> savedRecord, loadedRecord;
  std::array<int, 4> savedPlace{}, loadedPlace{};
  int saveLoadChecks = 0;
  int saveLoadMismatches = 0;

 private:
  using Spot = WorldCheck::Spot;
  using Goal = std::function<bool(const Spot&, int tile)>;

  // The clock, one field tick at a time.
  void Tick(int n = 1);
  void Advance(int ms);
  void ClickView();
  void PressKey(int dir);
  void ReleaseKey();
  // A key as the window system delivers it, to the active window.
  void SendKey(int qtKey, bool pressed, const std::string& text = "");
  // Clicks into a text box and types the text into it key by key.
  void Type(platform::TextBox& box, const std::string& text);
  // What every visible window shows, checked against a fresh drawing; on
  // the field the map too, once a tick has drawn the screen walked onto.
  void Checkpoint(const std::string& where);
  void CheckMapScreen();

  // Where the hero stands, read from the game.
  Spot Here() const;
  std::string InteriorShown() const;
  bool HiddenOpen() const;
  // Directions of a shortest walk to a spot the goal accepts; nullopt when
  // there is none.
  std::optional<std::vector<int>> FindPath(const Spot& from, const Goal& goal, bool bossAllowed) const;
  // Walks there; false when there is no way.
  bool WalkTo(const Goal& goal, const std::string& what, bool bossAllowed = false);
  // After any tick on the field: a battle to fight, a message to close.
  bool HandleInterruptions();
  void CloseMessage();

  // Finds.
  int ChestsLeft() const;
  int ScrollsLeft() const;
  bool CollectNext(bool startScreenOnly = false);
  void Recover(const std::string& why);
  void Train(int level);
  bool Hurt(double fraction) const;
  bool NeedsRest() const;

  // Screens.
  void ManageBag();
  // Outside battle; battle potions only when asked, elixirs never.
  bool UseBagItem(int c, bool potions = false);
  void EquipBest();
  void SaveAndReload();

  // Battles.
  void Fight();
  // The checks of what is shown as a battle ends, `how`.
  void BattleEnds(const std::string& how);
  void ChooseAction();
  bool UsePotion(int target, bool elixir);
  bool CastHeal(const std::array<int, 2>& reach);
  bool UseTechnique(bool boss);
  bool CastAttackSpell(bool boss);
  void PlainAttack();
  void TargetFirstAlive();
  int AliveEnemies() const;
  bool Hopeless() const;
  bool SparePotion() const;
  void RecordBoss();
  void Restart();  // after a game over: the program again and the last save

  void Fault(const std::string& what);
  void Note(const std::string& what);

  WorldCheck::World world_;
  std::vector<ItemInfo> items_;
  std::string saveFile_;
  int heldDir_ = -1;
  unsigned long keyTime_ = 0;  // the last key event's time stamp
  std::array<int, 6> mapScreen_{};  // column, row, inside, in the cave, the door inside leads to
  bool mapCheckDue_ = false;
  bool saved_ = false;
  int deviations_ = 0;
  bool resting_ = false;
  int restarts_ = 0;  // the program started again after a game over
  bool toBoss_ = false;  // on the way to the boss: magic is kept for the fight
  bool training_ = false;  // walking out from a spring to meet battles
};

// The item table as records 1..n of the shipped file (index 0 unused).
std::vector<ItemInfo> ReadItemTable(const std::string& path);

}  // namespace Journey
