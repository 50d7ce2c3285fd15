// The player in battle: the command buttons, the tabs and the four lists.
#include <algorithm>
#include <array>
#include <vector>

#include "battle/Battle.h"
#include "core/GameState.h"
#include "core/Main.h"
#include "core/State.h"
#include "platform/Clock.h"
#include "platform/Dispatch.h"
#include "tests/journey/Player.h"

namespace Journey {

namespace {

std::size_t U(int i) { return static_cast<std::size_t>(i); }

constexpr int HealAllSpell = 8, HealSpell = 3;
constexpr int BigMonsterKind = 13;
constexpr int Elixir = 49;
constexpr int LastTechnique = 10;
// Battle potions kept for the boss: an ordinary battle lost without them is
// left through the close box instead.
constexpr int KeptPotions = 2;
bool IsHealSpell(int k) { return k == HealSpell || k == HealAllSpell; }
bool IsSingleTargetSpell(int k) { return k == 1 || k == 2; }

std::string Trim(const std::string& s) {
  std::size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

}  // namespace

// More battle potions (not elixirs) in the bag than the round's boss is
// left: an ordinary battle may use one.
bool Player::SparePotion() const {
  int n = 0;
  for (int slot = 0; slot < BagSize; ++slot) n += Game.Inventory[U(slot)] >= 47 && Game.Inventory[U(slot)] <= 48;
  return n > KeptPotions;
}

int Player::AliveEnemies() const {
  int n = 0;
  for (int s = 0; s < 6; ++s) n += Shared.EnemyAlive[U(s)];
  return n;
}

// An ordinary battle the party is losing: with neither a potion nor a heal
// left, plain blows on the first enemy standing do not fell the pack before
// the blows of a turn played out with a bad draw fell both characters (a
// character down takes no more, and half the blows then miss).
bool Player::Hopeless() const {
  if (BigEnemyBattle()) return false;
  bool potion = SparePotion();
  bool heal = !Shared.Fainted[1] && Game.MagicLearned[HealSpell - 1] && Game.MP[1] >= Shared.MagicMP[HealSpell - 1];
  if (potion || heal) return false;
  int kind = Shared.MonsterKind, defense = Shared.Monsters.MonDefense[U(kind)];
  std::array<int, 2> hp{}, blow{}, hit{};
  for (int t = 0; t < 2; ++t) {
    hp[U(t)] = Shared.Fainted[U(t)] ? 0 : Game.HP[U(t)];
    blow[U(t)] = std::max(1, 10 * Game.Attack[U(t)] - 2 * defense);
    hit[U(t)] = std::max(0, 2 * Shared.Monsters.MonAttack[U(kind)] + 7 * Game.Round - Game.Defense[U(t)] / 2);
  }
  std::vector<int> enemies;
  for (int s = 0; s < Shared.EnemyCount; ++s)
    if (Shared.EnemyAlive[U(s)]) enemies.push_back(Shared.EnemyHP[U(s)]);
  // The one choosing now may already be past the other's turn this round.
  bool first = true;
  for (int turn = 0; turn < 60; ++turn) {
    for (int t = 0; t < 2 && !enemies.empty(); ++t) {
      if (hp[U(t)] <= 0 || (first && Shared.HeroActedFlag[U(t)])) continue;
      enemies.front() -= blow[U(t)];
      if (enemies.front() <= 0) enemies.erase(enemies.begin());
    }
    first = false;
    if (enemies.empty()) return false;
    int n = static_cast<int>(enemies.size());
    for (int t = 0; t < 2; ++t)
      if (hp[U(t)] > 0) hp[U(t)] -= (n + 1) / 2 * hit[U(t)];
    if (hp[0] <= 0 && hp[1] <= 0) return true;
  }
  return true;
}

void Player::RecordBoss() {
  BossFigures b;
  b.round = Game.Round;
  for (int c = 0; c < 2; ++c) {
    b.level[U(c)] = Game.Level[U(c)];
    b.hp[U(c)] = Game.HP[U(c)];
    b.maxHp[U(c)] = Game.MaxHP[U(c)];
    b.mp[U(c)] = Game.MP[U(c)];
    b.maxMp[U(c)] = Game.MaxMP[U(c)];
    b.weapon[U(c)] = Trim(Game.WeaponName[U(c)]);
    b.armour[U(c)] = Trim(Game.ArmorName[U(c)]);
    b.book[U(c)] = Trim(Game.BookName[U(c)]);
  }
  for (int slot = 0; slot < BagSize; ++slot) b.potions += Game.Inventory[U(slot)] >= 47 && Game.Inventory[U(slot)] != EmptySlot;
  bosses.push_back(b);
}

void Player::TargetFirstAlive() {
  int line = 1;
  if (!BigEnemyBattle()) {
    for (int s = 1; s <= Shared.EnemyCount; ++s)
      if (Shared.EnemyAlive[U(s - 1)]) {
        line = s;
        break;
      }
  }
  if (!Battle->List2.Visible() || !Battle->List2.ClickLine(line)) Fault("the target list did not take line " + std::to_string(line));
}

void Player::PlainAttack() {
  if (!Battle->Command1.Press()) {
    Fault("\"戦う\" could not be pressed");
    return;
  }
  TargetFirstAlive();
}

bool Player::UsePotion(int target, bool elixir) {
  int deficit = Game.MaxHP[U(target)] - Game.HP[U(target)];
  int best = -1, bestValue = 0;
  for (int slot = 0; slot < BagSize; ++slot) {
    int item = Game.Inventory[U(slot)];
    if (item == EmptySlot || item < 47 || U(item) >= items_.size()) continue;
    // The elixirs' magic is what the last boss is beaten with.
    if ((item == Elixir) != elixir) continue;
    int v = items_[U(item)].value;
    // The smallest potion that fills the gap, else the largest.
    bool better = best < 0 || (v >= deficit ? (bestValue < deficit || v < bestValue) : (bestValue < deficit && v > bestValue));
    if (better) best = slot, bestValue = v;
  }
  if (best < 0) return false;
  if (verbose) Note("  potion " + std::to_string(Game.Inventory[U(best)]) + " for " + std::to_string(target));
  if (!Battle->Command4.Press() || !Battle->List3.ClickLine(best + 1) || !Battle->List4.Visible() ||
      !Battle->List4.ClickLine(target + 1)) {
    Fault("the bag and item-target lists refused a potion");
    return false;
  }
  return true;
}

// The cheaper heal when it lifts both out of the enemies' reach (or to their
// maximum), else the stronger one: the heroine's magic lasts longer.
bool Player::CastHeal(const std::array<int, 2>& reach) {
  auto lifts = [&](int k) {
    double m = Game.Proficiency[U(k - 1)][1] >= Shared.MagicMaster[U(k - 1)] ? 1.3 : 1.0;
    for (int t = 0; t < 2; ++t) {
      int hp = Shared.Fainted[U(t)] ? 0 : Game.HP[U(t)];
      int after = hp + static_cast<int>((Game.MaxHP[U(t)] / (t == 0 ? 8 : 9) + Game.Spirit[1] * k) * m);
      if (after < Game.MaxHP[U(t)] && after <= reach[U(t)]) return false;
    }
    return true;
  };
  auto usable = [&](int k) { return Game.MagicLearned[U(k - 1)] && Game.MP[1] >= Shared.MagicMP[U(k - 1)]; };
  int spell = 0;
  if (usable(HealSpell) && lifts(HealSpell)) spell = HealSpell;
  else if (usable(HealAllSpell)) spell = HealAllSpell;
  else if (usable(HealSpell)) spell = HealSpell;
  if (spell == 0) return false;
  if (!Battle->Command2.Press() || !Battle->List1.ClickLine(spell)) {
    Fault("the spell list refused a heal");
    return false;
  }
  return true;
}

bool Player::UseTechnique(bool /*boss*/) {
  for (int k = 10; k >= 1; --k) {
    if (!Game.WazaLearned[U(k - 1)] || Game.MP[0] < Shared.WazaMP[U(k - 1)]) continue;
    if (!Battle->Command3.Press() || !Battle->List1.ClickLine(k)) {
      Fault("the technique list refused a technique");
      return false;
    }
    TargetFirstAlive();
    return true;
  }
  return false;
}

bool Player::CastAttackSpell(bool boss) {
  // The heroine keeps magic for heals: one outside a boss fight, four in one.
  int reserve = 0;
  if (Game.MagicLearned[HealSpell - 1]) reserve = (boss ? 4 : Game.Round >= 3 ? 3 : 1) * Shared.MagicMP[HealSpell - 1];
  // The last boss is a long fight: the heroine is its healer first.
  if (Shared.InCave && Game.MagicLearned[HealAllSpell - 1]) reserve = 6 * Shared.MagicMP[HealAllSpell - 1];
  // The cheapest spell that fells every enemy standing, else the one that
  // does most harm, if it beats a plain blow.
  int alive = BigEnemyBattle() ? 1 : AliveEnemies();
  int toughest = 0;
  for (int s = 0; s < 6; ++s)
    if (Shared.EnemyAlive[U(s)]) toughest = std::max(toughest, Shared.EnemyHP[U(s)]);
  int defense = Shared.Monsters.MonDefense[U(Shared.MonsterKind)];
  double best = 1.2 * (10.0 * Game.Attack[1] - 2.0 * defense);
  int bestSpell = 0, cheapestKill = 0;
  for (int k = 1; k <= 10; ++k) {
    if (IsHealSpell(k) || !Game.MagicLearned[U(k - 1)] || Game.MP[1] < Shared.MagicMP[U(k - 1)] + reserve) continue;
    double each = (Shared.MagicMP[U(k - 1)] + Game.Spirit[1] / 2.0) * (3 * k + 5);
    double harm = each * (IsSingleTargetSpell(k) ? 1 : alive);
    if (harm > best) best = harm, bestSpell = k;
    if (!boss && (alive == 1 || !IsSingleTargetSpell(k)) && each >= toughest &&
        (cheapestKill == 0 || Shared.MagicMP[U(k - 1)] < Shared.MagicMP[U(cheapestKill - 1)]))
      cheapestKill = k;
  }
  if (cheapestKill != 0) bestSpell = cheapestKill;
  if (bestSpell == 0) return false;
  if (verbose && Game.Round >= 3) Note("    spell " + std::to_string(bestSpell));
  if (!Battle->Command2.Press() || !Battle->List1.ClickLine(bestSpell)) {
    Fault("the spell list refused a spell");
    return false;
  }
  if (IsSingleTargetSpell(bestSpell)) TargetFirstAlive();
  return true;
}

void Player::ChooseAction() {
  int c = Battle->SSTab1.Tab();
  bool boss = BigEnemyBattle();
  if (verbose && (boss || Game.Round >= 3))
    Note("  " + std::string(c == 0 ? "hero" : "heroine") + " chooses; HP " + std::to_string(Game.HP[0]) + "/" +
         std::to_string(Game.HP[1]) + ", MP " + std::to_string(Game.MP[0]) + "/" + std::to_string(Game.MP[1]) +
         ", enemy HP " + std::to_string(Shared.EnemyHP[0]) + " " + std::to_string(Shared.EnemyHP[1]) + " " +
         std::to_string(Shared.EnemyHP[2]) + " " + std::to_string(Shared.EnemyHP[3]) + " " +
         std::to_string(Shared.EnemyHP[BigEnemySlot - 1]));
  // Someone down, low, or within reach of the next enemy phase: the heroine
  // heals, else a potion from the bag.
  int kind = Shared.MonsterKind;
  int needy = -1;
  double worst = 2.0;
  bool inReach = false;
  std::array<int, 2> reach{};
  // Before the heroine can heal, an ordinary battle's potions go to the hero
  // only: on her small maximum most of one would be lost, and while she lies
  // fainted half the blows fall on her and miss.
  bool heroOnly = !boss && !Game.MagicLearned[HealSpell - 1];
  for (int t = 0; t < (heroOnly ? 1 : 2); ++t) {
    int hit = 2 * Shared.Monsters.MonAttack[U(kind)] + 9 * Game.Round - Game.Defense[U(t)] / 2;
    int phase = boss ? (Game.Round >= 3 ? 2 : 1) * hit : std::min(AliveEnemies(), 2) * hit;
    if (boss && Game.Round >= 2) phase = std::max(phase, Shared.InCave ? 1300 : Game.Round == 3 ? 900 : 400);
    reach[U(t)] = phase;
    double ratio = Shared.Fainted[U(t)] ? 0.0 : static_cast<double>(Game.HP[U(t)]) / Game.MaxHP[U(t)];
    bool low = ratio < (boss ? 0.5 : 0.35) || Game.HP[U(t)] <= phase;
    if (low && ratio < worst) needy = t, worst = ratio, inReach = Game.HP[U(t)] <= phase;
  }

  if (needy >= 0) {
    if (c == 1 && CastHeal(reach)) return;
    // The bag's few potions are kept for the bosses unless a life hangs on one
    // and more than the boss's share are left.
    // The heroine still to act this turn can heal before the enemies move.
    bool healer = c == 0 && Game.MagicLearned[HealSpell - 1] && !Shared.Fainted[1] && !Shared.HeroActedFlag[1] &&
                  Game.MP[1] >= Shared.MagicMP[HealSpell - 1];
    if (!healer && (boss || ((inReach || Shared.Fainted[U(needy)]) && SparePotion())) && UsePotion(needy, false))
      return;
    if (!healer && Shared.Fainted[U(needy)] && (Shared.InCave || Shared.Fainted[U(1 - needy)]) && UsePotion(needy, true))
      return;
  }
  // Against a boss the hero drinks an elixir for the magic of his last
  // technique; two are kept for the last boss.
  int elixirs = 0;
  for (int slot = 0; slot < BagSize; ++slot) elixirs += Game.Inventory[U(slot)] == Elixir;
  if (boss && (Shared.InCave || elixirs > 2) && c == 0 && Game.WazaLearned[LastTechnique - 1] &&
      Game.MP[0] < Shared.WazaMP[LastTechnique - 1] && UsePotion(0, true))
    return;
  if (!toBoss_ || boss) {
    if (c == 0 ? UseTechnique(boss) : CastAttackSpell(boss)) return;
  }
  PlainAttack();
}

void Player::BattleEnds(const std::string& how) {
  Checkpoint("a battle's end by " + how);
  const std::string difference = screen.CompareBattleBackground();
  if (!difference.empty()) Fault("the battle's background drawn with the kept shrinks differs: " + difference);
}

void Player::Fight() {
  ++battles;
  ++rounds[U(Game.Round)].battles;
  bool boss = Shared.BossEvent || Shared.InCave;
  if (boss) RecordBoss();
  int phases = 0;
  std::string opening = std::to_string(Shared.EnemyCount) + " x " + Trim(Shared.Monsters.MonName[U(Shared.MonsterKind)]) +
                        " at LV " + std::to_string(Game.Level[0]) + "/" + std::to_string(Game.Level[1]) + ", HP " +
                        std::to_string(Game.HP[0]) + "/" + std::to_string(Game.HP[1]);
  auto report = [&] {
    if (verbose)
      Note("battle " + std::to_string(battles) + ": " + opening + " -> HP " + std::to_string(Game.HP[0]) + "/" +
           std::to_string(Game.HP[1]) + ", " + std::to_string(phases) + " choices");
  };
  for (int guard = 0; guard < 100000; ++guard) {
    if (!Battle.Loaded() || !Battle->Visible()) return;
    if (Battle->Picture10.Visible()) {
      if (Battle->Timer1.Enabled()) Fault("the battle tick runs under the victory banner");
      if (boss) bosses.back().turns = phases, bosses.back().won = true;
      report();
      BattleEnds("the victory banner");
      Battle->Picture1.ClickAt(100, 100);
      if (Battle->Visible()) Fault("a click on the victory banner did not leave the battle");
      return;
    }
    if (Battle->Timer1.Enabled()) {
      try {
        Tick();
      } catch (const platform::ProgramEnded&) {
        ++gameOvers;
        if (boss) bosses.back().turns = phases;
        report();
        Note("GAME OVER in round " + std::to_string(Game.Round) + " against " +
             Trim(Shared.Monsters.MonName[U(Shared.MonsterKind)]));
        if (saved_) Restart();
        else stopped = true;
        return;
      }
      continue;
    }
    // Choosing: the window must offer the acting character something.
    bool listOpen = Battle->List1.Visible() || Battle->List2.Visible() || Battle->List3.Visible() ||
                    Battle->List4.Visible();
    int c = Battle->SSTab1.Tab();
    if (listOpen || !Battle->SSTab1.TabEnabled(c) || !Battle->Command1.Enabled() || Shared.Fainted[U(c)]) {
      Fault("the battle window waits for a choice it cannot take (tab " + std::to_string(c) + ")");
      return;
    }
    // The lone big monster is a fight for another day: the one battle with a
    // way out.
    if (Shared.MonsterKind == BigMonsterKind && !boss && Battle->Command5.Enabled()) {
      ++escapes;
      BattleEnds("an escape");
      Battle->Command5.Press();
      report();
      if (Battle->Visible()) Fault("\"逃げる\" did not leave the battle");
      return;
    }
    // A fight that is lost: the window's close box, the way a player leaves it.
    if (Hopeless()) {
      ++fled;
      if (verbose) Note("  fled through the close box");
      BattleEnds("the close box");
      Battle->Window()->close();
      report();
      if (Battle.Loaded() && Battle->Visible()) Fault("the close box did not leave an ordinary battle");
      return;
    }
    if (BigEnemyBattle()) {
      const std::string difference = screen.CompareBattleEnemy();
      if (!difference.empty()) Fault("the big enemy redrawn over itself differs from one drawn afresh: " + difference);
    }
    ChooseAction();
    ++phases;
    if (!Battle->Timer1.Enabled() && !Battle->Picture10.Visible()) {
      Fault("a choice did not start the battle tick");
      return;
    }
  }
  Fault("a battle never ended");
}

}  // namespace Journey
