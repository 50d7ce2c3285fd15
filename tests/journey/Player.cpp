// The player on the field: walking, finds, springs, and the program's start.
#include "tests/journey/Player.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "core/InputName.h"
#include "core/Items.h"
#include "core/Main.h"
#include "core/State.h"
#include "battle/Battle.h"
#include "data/world/TileCodes.h"
#include "platform/Clock.h"
#include "platform/Dispatch.h"
#include "platform/Files.h"
#include "platform/Form.h"
#include "platform/Text.h"
#include "tests/support/Input.h"

namespace Journey {

namespace {

constexpr int KeyOfDir[4] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};

// The round boss's spot and the last boss's, on the foot point.
bool InRoundBossSpot(const WorldCheck::Spot& s) {
  return s.interior.empty() && s.col == 4 && s.row == 1 && s.x >= 224 && s.x <= 240 && s.y <= 116;
}
bool InLastBossSpot(const WorldCheck::Spot& s) { return s.x >= 224 && s.x <= 240 && s.y <= 48; }

std::uint64_t KeyOf(const WorldCheck::Spot& s, int interiorId) {
  auto u = [](int v, int bits) { return static_cast<std::uint64_t>(v + (1 << (bits - 1))) & ((1ull << bits) - 1); };
  return u(s.x, 10) | u(s.y, 10) << 10 | u(s.col, 5) << 20 | u(s.row, 5) << 25 |
         static_cast<std::uint64_t>(interiorId) << 30 | u(s.retX, 10) << 34 | u(s.retY, 10) << 44;
}

}  // namespace

std::vector<ItemInfo> ReadItemTable(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<ItemInfo> items(1);
  auto le32 = [&](std::size_t at) {
    return static_cast<int>(static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
                            static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
                            static_cast<std::uint32_t>(bytes[at + 3]) << 24);
  };
  for (std::size_t at = 0; at + 32 <= bytes.size(); at += 32) {
    ItemInfo item;
    item.name = platform::FromCp932(std::span<const std::uint8_t>(bytes.data() + at + 4, 20));
    item.kind = le32(at + 24);
    item.value = le32(at + 28);
    items.push_back(item);
  }
  return items;
}

Player::Player(WorldCheck::World world, std::vector<ItemInfo> items, std::string saveFile)
    : world_(std::move(world)), items_(std::move(items)), saveFile_(std::move(saveFile)) {}

void Player::Fault(const std::string& what) {
  faults.push_back(what);
  log.push_back("FAULT: " + what);
}

void Player::Note(const std::string& what) { log.push_back(what); }

void Player::Advance(int ms) { screen.Advance(ms); }

void Player::Tick(int n) { Advance(platform::TimerResolutionMs * n); }

void Player::ClickView() {
  // The map around the message window and above the status bar.
  Main->Picture1.ClickAt(300, 200);
}

void Player::SendKey(int qtKey, bool pressed, const std::string& text) {
  platform::Form* form = platform::Form::Active();
  if (!form || !form->Window()->windowHandle()) {
    Fault("a key pressed with no window of the game active");
    return;
  }
  // A release and a press of one key at the same moment are a held key's
  // repeat to the window system: the player's own presses come later.
  keyTime_ = std::max(keyTime_ + 1, static_cast<unsigned long>(platform::Clock::Now()));
  QKeyEvent ev(pressed ? QEvent::KeyPress : QEvent::KeyRelease, qtKey, Qt::NoModifier, QString::fromStdString(text));
  ev.setTimestamp(keyTime_);
  QApplication::sendEvent(form->Window()->windowHandle(), &ev);
}

void Player::Type(platform::TextBox& box, const std::string& text) {
  input::Click(box.Widget(), QPoint(4, box.Height() / 2));
  for (QChar c : QString::fromStdString(text)) {
    SendKey(Qt::Key_unknown, true, QString(c).toStdString());
    SendKey(Qt::Key_unknown, false, QString(c).toStdString());
  }
  if (box.Text() != text) Fault("typed \"" + text + "\", the text box holds \"" + box.Text() + "\"");
}

void Player::PressKey(int dir) {
  if (heldDir_ == dir) return;
  ReleaseKey();
  SendKey(KeyOfDir[dir], true);
  heldDir_ = dir;
}

// The key comes up in whatever window is active by then: a battle that the
// step started has the keyboard.
void Player::ReleaseKey() {
  if (heldDir_ < 0) return;
  if (platform::Form::Active()) SendKey(KeyOfDir[heldDir_], false);
  heldDir_ = -1;
}

void Player::Checkpoint(const std::string& where) {
  for (const std::string& difference : screen.CompareWindows()) Fault("at " + where + ": " + difference);
}

void Player::CheckMapScreen() {
  const std::array<int, 6> now{Shared.MapCol, Shared.MapRow, Shared.InSubMap, Shared.InCave,
                               Shared.InSubMap ? Shared.ReturnX : 0, Shared.InSubMap ? Shared.ReturnY : 0};
  if (now != mapScreen_) {
    mapScreen_ = now;
    Checkpoint("the change to map screen " + WorldCheck::OutdoorName(now[0], now[1]) + (now[2] ? " inside" : ""));
    // The tick that walks onto a screen still drew the one it left.
    mapCheckDue_ = true;
    return;
  }
  const bool field = Main.Loaded() && Main->Visible() && Main->Timer1.Enabled() && !Main->Timer2.Enabled() &&
                     !(Battle.Loaded() && Battle->Visible());
  if (!mapCheckDue_ || !field) return;
  mapCheckDue_ = false;
  const std::string difference = screen.CompareFieldMap();
  if (!difference.empty())
    Fault("the map of " + WorldCheck::OutdoorName(now[0], now[1]) + (now[2] ? " inside" : "") +
          " differs from the map drawn afresh: " + difference);
}

// ---- Starting

void Player::StartNewGame() {
  platform::Form::SetModalDriver([this](platform::Form&) {
    Screen::Paint();
    Type(InputName->Text1[0], "アレン");
    Type(InputName->Text1[1], "ミア");
    Checkpoint("the name entry");
    InputName->OKButton.Press();
  });
  Main->Show();
  if (!Main->Command1.Press()) Fault("the title offers no \"始めから\"");
  platform::Form::SetModalDriver(nullptr);
  if (!Shared.GameStarted) Fault("the name entry's OK started no game");
  for (int line = 0; line < 20 && !Shared.OpeningDone; ++line) {
    Advance(50);
    ClickView();
  }
  if (!Shared.OpeningDone || !Main->Timer1.Enabled()) Fault("the opening did not hand over to the field");
  Note("new game started; opening read");
}

// ---- Where the hero is

std::string Player::InteriorShown() const {
  for (const auto& [name, screen] : world_) {
    if (name.rfind("map", 0) == 0) continue;
    bool same = true;
    for (int x = 0; x < WorldCheck::MapColumns && same; ++x)
      for (int y = 0; y < WorldCheck::MapRows && same; ++y)
        same = screen.tile[x][y] == Shared.MapTile[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    if (same) return name;
  }
  return "?";
}

WorldCheck::Spot Player::Here() const {
  Spot s;
  s.col = Shared.MapCol;
  s.row = Shared.MapRow;
  s.x = Shared.HeroX;
  s.y = Shared.HeroY;
  if (Shared.InSubMap) {
    s.interior = InteriorShown();
    s.retX = Shared.ReturnX;
    s.retY = Shared.ReturnY;
  }
  return s;
}

bool Player::HiddenOpen() const {
  for (int k = 0; k <= 8; ++k)
    if (!Game.WazaLearned[static_cast<std::size_t>(k)]) return false;
  return true;
}

std::optional<std::vector<int>> Player::FindPath(const Spot& from, const Goal& goal, bool bossAllowed) const {
  struct Node {
    Spot spot;
    std::size_t parent;
    int dir;
  };
  auto tileOf = [&](const Spot& s) {
    const auto& screen = world_.at(s.interior.empty() ? WorldCheck::OutdoorName(s.col, s.row) : s.interior);
    return screen.At(s.x / 16, s.y / 16);
  };
  std::unordered_map<std::string, int> ids;
  auto idOf = [&](const std::string& name) {
    if (name.empty()) return 0;
    auto [it, added] = ids.emplace(name, static_cast<int>(ids.size()) + 1);
    return it->second;
  };
  std::vector<Node> nodes{{from, 0, -1}};
  std::unordered_map<std::uint64_t, bool> seen{{KeyOf(from, idOf(from.interior)), true}};
  bool hidden = HiddenOpen();
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    Spot s = nodes[i].spot;
    if (goal(s, tileOf(s))) {
      std::vector<int> dirs;
      for (std::size_t j = i; j != 0; j = nodes[j].parent) dirs.push_back(nodes[j].dir);
      return std::vector<int>(dirs.rbegin(), dirs.rend());
    }
    // A step taken from inside a boss spot starts that battle.
    if (i != 0 && !bossAllowed && (InRoundBossSpot(s) || (Shared.InCave && InLastBossSpot(s)))) continue;
    if (i == 0 && !bossAllowed && (InRoundBossSpot(s) || (Shared.InCave && InLastBossSpot(s)))) continue;
    for (int dir = 0; dir < 4; ++dir) {
      Spot next;
      if (!WorldCheck::TakeStep(world_, Game.Round, hidden, Shared.InCave, s, dir, next)) continue;
      if (seen.emplace(KeyOf(next, idOf(next.interior)), true).second) nodes.push_back({next, i, dir});
    }
  }
  return std::nullopt;
}

// ---- Walking

void Player::CloseMessage() {
  for (int i = 0; i < 4 && Main->Timer2.Enabled(); ++i) {
    Advance(50);  // the jingle and the prompt
    ClickView();
  }
  if (Main->Timer2.Enabled()) Fault("a field message would not close");
}

bool Player::HandleInterruptions() {
  bool any = false;
  if (stopped) return false;
  if (Battle.Loaded() && Battle->Visible()) {
    ReleaseKey();
    Fight();
    any = true;
  }
  if (Main.Loaded() && Main->Timer2.Enabled()) {
    ReleaseKey();
    CloseMessage();
    any = true;
  }
  return any;
}

bool Player::WalkTo(const Goal& goal, const std::string& what, bool bossAllowed) {
  for (int attempt = 0; attempt < 50; ++attempt) {
    Spot from = Here();
    auto path = FindPath(from, goal, bossAllowed);
    if (!path) {
      ReleaseKey();
      Note("no way to " + what);
      return false;
    }
    Spot expected = from;
    bool offPath = false;
    bool hidden = HiddenOpen();
    for (int dir : *path) {
      Spot next;
      WorldCheck::TakeStep(world_, Game.Round, hidden, Shared.InCave, expected, dir, next);
      PressKey(dir);
      Tick();
      ++fieldSteps;
      bool fought = Battle.Loaded() && Battle->Visible();
      if (!HandleInterruptions()) CheckMapScreen();
      if (fought && !stopped) {
        // Someone left very low: a recovery item before walking on.
        for (int c = 0; c < 2; ++c)
          if (Game.HP[static_cast<std::size_t>(c)] * 10 < Game.MaxHP[static_cast<std::size_t>(c)] * 3) {
            ReleaseKey();
            // Herbs first; a battle potion when the hero would not survive
            // the walk to a spring.
            if (!UseBagItem(c) && c == 0 && SparePotion()) UseBagItem(c, true);
          }
        if (Here() != next) {
          offPath = true;
          break;
        }
      }
      if (fought && !resting_ && (NeedsRest() || ((toBoss_ || training_) && Hurt(0.85)))) {
        ReleaseKey();
        return false;  // rest first
      }
      if (stopped || !Shared.GameStarted || Shared.BossEvent || Shared.FinalBossBeaten || !Main.Loaded()) return true;
      if (Here() != next) {
        if (deviations_++ < 20) {
          Spot h = Here();
          Note("off the path to " + what + ": expected " + WorldCheck::OutdoorName(next.col, next.row) + next.interior +
               " (" + std::to_string(next.x) + ", " + std::to_string(next.y) + "), at " +
               WorldCheck::OutdoorName(h.col, h.row) + h.interior + " (" + std::to_string(h.x) + ", " +
               std::to_string(h.y) + ")");
        }
        offPath = true;
        break;
      }
      expected = next;
    }
    ReleaseKey();
    if (!offPath) {
      // Standing still runs the events of the tile under the hero.
      Tick();
      if (!HandleInterruptions()) CheckMapScreen();
      return true;
    }
  }
  Fault("the walk to " + what + " kept leaving its path");
  return false;
}

// ---- Finds

int Player::ChestsLeft() const {
  int n = 0;
  for (int k = 0; k <= 14; ++k) n += Game.ChestFlags[static_cast<std::size_t>(k)] != 0;
  return n;
}

int Player::ScrollsLeft() const {
  int n = 0;
  for (int k = 0; k <= 3; ++k) n += Game.ScrollFlags[static_cast<std::size_t>(k)] != 0;
  return n;
}

bool Player::CollectNext(bool startScreenOnly) {
  // Chests and scroll spots still full whose screen can be reached now.
  Spot start = Here();
  auto wanted = [this, start, startScreenOnly](const Spot& s, int tile) {
    if (startScreenOnly && (s.col != start.col || s.row != start.row)) return false;
    if (tile == TileCodes::ChestTile) {
      for (std::size_t k = 0; k < WorldCheck::ChestTable.size(); ++k)
        if (WorldCheck::ChestTable[k].col == s.col && WorldCheck::ChestTable[k].row == s.row)
          return Game.ChestFlags[k] != 0;
    }
    if (TileCodes::IsScrollTile(tile)) {
      for (std::size_t k = 0; k < WorldCheck::ScrollTable.size(); ++k)
        if (WorldCheck::ScrollTable[k].col == s.col && WorldCheck::ScrollTable[k].row == s.row)
          return Game.ScrollFlags[k] != 0;
    }
    return false;
  };
  // Scrolls first: what they teach makes the rest of the round safer.
  auto scroll = [&](const Spot& s, int tile) { return TileCodes::IsScrollTile(tile) && wanted(s, tile); };
  bool scrollNext = !startScreenOnly && Game.Round >= 3 && FindPath(Here(), scroll, false).has_value();
  if (!scrollNext && !FindPath(Here(), wanted, false)) {
    if (ChestsLeft() > 0 && !startScreenOnly)
      Note("no way found to the finds left; at " + WorldCheck::OutdoorName(Shared.MapCol, Shared.MapRow) + " " +
           std::to_string(Shared.HeroX) + "," + std::to_string(Shared.HeroY) + (Shared.InSubMap ? " inside" : ""));
    return false;
  }
  int chests = ChestsLeft(), scrolls = ScrollsLeft();
  ManageBag();
  if (scrollNext)
    WalkTo(scroll, "the next scroll");
  else
    WalkTo(wanted, "the next chest");
  if (ChestsLeft() < chests || ScrollsLeft() < scrolls) EquipBest();
  return true;
}

bool Player::NeedsRest() const {
  // The heroine keeps magic for two heals.
  if (Game.MagicLearned[2] && Game.MaxMP[1] >= 4 * Shared.MagicMP[2] && Game.MP[1] < 2 * Shared.MagicMP[2]) return true;
  // A pack of four of the round's hardest hitters must not find a character
  // below what it deals in one enemy phase.
  for (int c = 0; c < 2; ++c) {
    std::size_t u = static_cast<std::size_t>(c);
    int hardest = 0;
    for (int kind = 3; kind <= 17; ++kind)
      if ((kind - 3) / 5 + 1 == Game.Round && kind != 13) hardest = std::max<int>(hardest, Shared.Monsters.MonAttack[static_cast<std::size_t>(kind)]);
    int phase = 4 * (2 * hardest + 9 * Game.Round - Game.Defense[u] / 2);
    if (Game.HP[u] < std::min(0.9 * Game.MaxHP[u], static_cast<double>(phase))) return true;
  }
  // Round 3's packs are only beaten with skills: both go out with magic.
  if (Game.Round >= 3 && (Game.MP[0] * 2 < Game.MaxMP[0] || Game.MP[1] * 2 < Game.MaxMP[1])) return true;
  return Hurt(0.6) || (Game.MP[0] * 10 < Game.MaxMP[0] * 3 && Game.MP[1] * 10 < Game.MaxMP[1] * 3);
}

bool Player::Hurt(double fraction) const {
  for (int c = 0; c < 2; ++c) {
    if (Game.HP[static_cast<std::size_t>(c)] < fraction * Game.MaxHP[static_cast<std::size_t>(c)]) return true;
  }
  return false;
}

void Player::Recover(const std::string& why) {
  auto spring = [](const Spot&, int tile) { return tile == TileCodes::RecoveryTile; };
  // Walk onto the spring, then one step off and back if it acted on an
  // earlier visit.
  resting_ = true;
  for (int visit = 0; visit < 2; ++visit) {
    if (!WalkTo(spring, "a spring")) break;
    if (!Hurt(0.999) && Game.MP[0] == Game.MaxMP[0] && Game.MP[1] == Game.MaxMP[1]) break;
    Spot here = Here();
    auto off = [here](const Spot& s, int) { return s != here; };
    WalkTo(off, "a step off the spring");
  }
  resting_ = false;
  Note("drank at a spring (" + why + ")");
}

// Walks out from the spring and back until both characters reach the level,
// resting whenever a battle leaves the party hurt.
void Player::Train(int level) {
  auto below = [&] { return std::min(Game.Level[0], Game.Level[1]) < level; };
  if (!below()) return;
  int battlesBefore = battles;
  for (int guard = 0; guard < 400 && below() && !stopped; ++guard) {
    Recover("training");
    Spot home = Here();
    int hx = home.interior.empty() ? home.x : home.retX, hy = home.interior.empty() ? home.y : home.retY;
    auto away = [&](const Spot& s, int) {
      return s.interior.empty() && s.col == home.col && s.row == home.row && std::abs(s.x - hx) + std::abs(s.y - hy) >= 160;
    };
    auto back = [&](const Spot& s, int) { return s == home; };
    training_ = true;
    bool out = WalkTo(away, "the training ground");
    training_ = false;
    if (!out) continue;
    WalkTo(back, "the spring");
  }
  Note("trained to LV " + std::to_string(Game.Level[0]) + "/" + std::to_string(Game.Level[1]) + " in " +
       std::to_string(battles - battlesBefore) + " battles");
}

// ---- A round

void Player::PlayRound() {
  int round = Game.Round;
  Note("round " + std::to_string(round) + " begins");
  saved_ = false;
  // The boss fight left marks: the bag's herbs before the first step.
  for (int c = 0; c < 2; ++c)
    while (Game.HP[static_cast<std::size_t>(c)] * 10 < Game.MaxHP[static_cast<std::size_t>(c)] * 7 && UseBagItem(c)) {
    }
  // The village's own chests before the first battle: each round's first
  // weapon lies there.
  for (int guard = 0; guard < 4 && !stopped && CollectNext(true); ++guard) {
  }
  // A hard round begins with training by the village spring before the
  // wilds.
  if (trainFirst[static_cast<std::size_t>(round)] > 0) Train(trainFirst[static_cast<std::size_t>(round)]);
  for (int guard = 0; guard < 600 && !stopped && Game.Round == round; ++guard) {
    if (NeedsRest()) Recover("hurt");
    if (!CollectNext()) break;
  }
  if (stopped) return;
  // Every chest and spot is full at the start of a round, so what is empty
  // now was taken, on purpose or on the way somewhere else.
  rounds[static_cast<std::size_t>(round)].chests = 15 - ChestsLeft();
  rounds[static_cast<std::size_t>(round)].scrolls = 4 - ScrollsLeft();
  if (ChestsLeft() > 0 || ScrollsLeft() > (round < 3 ? 1 : 0))
    Note("round " + std::to_string(round) + " left " + std::to_string(ChestsLeft()) + " chests and " +
         std::to_string(ScrollsLeft()) + " scrolls behind");
  EquipBest();
  Recover("before the save");
  // The save menu is off inside buildings.
  WalkTo([](const Spot& s, int) { return s.interior.empty(); }, "the open air");
  SaveAndReload();
  // From here a game over goes back to this save.
  for (int life = 0; life < 5 && !stopped && Game.Round == round; ++life) {
    int restarts = restarts_;
    if (trainTo[static_cast<std::size_t>(round)] > 0) Train(trainTo[static_cast<std::size_t>(round)]);
    if (restarts != restarts_) continue;
    Recover("before the boss");
    auto boss = [](const Spot& s, int) { return InRoundBossSpot(s); };
    // To the boss fresh: a battle on the way sends the party back to the spring.
    toBoss_ = true;
    for (int attempt = 0; attempt < 12 && !stopped && restarts == restarts_; ++attempt) {
      if (attempt > 0) Recover("back before the boss");
      if (WalkTo(boss, "the round boss", true)) break;
    }
    if (restarts != restarts_) continue;
    // Inside the spot: the next step starts the battle.
    for (int i = 0; i < 8 && !Shared.BossEvent && Game.Round == round; ++i) {
      int dir = Shared.HeroY > 100 ? 0 : (Shared.HeroX > 230 ? 2 : 3);
      PressKey(dir);
      Tick();
      HandleInterruptions();
    }
    ReleaseKey();
    if (Battle.Loaded() && Battle->Visible()) Fight();
    if (restarts != restarts_) continue;
    // The scene after the boss.
    for (int i = 0; i < 10 && Shared.BossEvent; ++i) {
      Advance(50);
      ClickView();
    }
  }
  toBoss_ = false;
  if (Game.Round == round) Fault("round " + std::to_string(round) + " did not end");
}

void Player::PlayCave() {
  Note("the cave");
  // No spring here: the bag's herbs and potions before the last fight (the
  // elixirs are kept for it).
  for (int c = 0; c < 2; ++c)
    while ((Game.HP[static_cast<std::size_t>(c)] * 10 < Game.MaxHP[static_cast<std::size_t>(c)] * 9 ||
            (c == 1 && Game.MP[1] * 2 < Game.MaxMP[1])) &&
           UseBagItem(c, true)) {
    }
  auto boss = [](const Spot& s, int) { return InLastBossSpot(s); };
  WalkTo(boss, "the last boss", true);
  for (int i = 0; i < 8 && !Shared.FinalBossBeaten; ++i) {
    PressKey(Shared.HeroY > 40 ? 0 : 2);
    Tick();
    HandleInterruptions();
  }
  ReleaseKey();
  if (!Shared.FinalBossBeaten) Fault("the last boss was not beaten");
  for (int i = 0; i < 20 && Main.Loaded() && Main->Visible(); ++i) {
    Advance(50);
    Checkpoint("the final scene");
    ClickView();
  }
}

}  // namespace Journey
