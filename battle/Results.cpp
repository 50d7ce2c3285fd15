// The outcome of every action, worked out once on its impact tick: damage is
// only stored here and taken off on the action's last tick; heals and items
// take effect at once.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "battle/Battle.h"
#include "battle/BattleModules.h"
#include "core/Clamp.h"
#include "core/Items.h"
#include "core/State.h"
#include "core/W_M_Name.h"
#include "platform/Random.h"

namespace {

// The impact ticks: the first tick of each action's floating numbers.
constexpr std::int32_t AttackImpactTick = 6;
constexpr std::int32_t SkillImpactTick = 26;  // techniques, spells, heals, items
constexpr std::int32_t EnemyImpactTick = 16;
constexpr std::int32_t SpecialImpactTick = 36;

// A mastered skill hits harder by 1.3, taken at single precision.
constexpr double MasteryFactor = static_cast<double>(1.3f);

// What the three battle items give: hit points, magic points.
struct BattleItem {
  std::int16_t item;
  int hp;
  int mp;
};
constexpr BattleItem BattleItems[] = {{47, 200, 20}, {48, 500, 50}, {49, 9999, 999}};

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// Sums that would leave their 32 bits stop at the end instead of failing.
std::int32_t Clamp32(double v) { return static_cast<std::int32_t>(std::clamp(v, -2147483648.0, 2147483647.0)); }

double Draw() { return static_cast<double>(platform::Rnd()); }

void ShowOverEnemy(int slot, std::int32_t value) { Battle->Label15[At(slot - 1)].setCaption(std::to_string(value)); }
void ShowByCharacter(int c, long value) { Battle->Label16[At(c)].setCaption(std::to_string(value)); }

std::int16_t EnemyDefense() { return Shared.Monsters.MonDefense[At(Shared.MonsterKind)]; }

// A character whose level or attack is below 1 comes only from a damaged
// save: a played game starts every character above 0 and only ever raises them.
bool DamagedStrength(int c) { return Game.Level[At(c)] < 1 || Game.Attack[At(c)] < 1; }

// A weak blow on a strong defence heals the enemy, as the game's rule has it;
// a blow struck with damaged statistics strikes for 0 instead of healing, so
// a damaged save never turns the party's blows into heals.
std::int32_t NeverHealsWhenDamaged(std::int32_t damage, bool damaged) { return damaged ? std::max(damage, 0) : damage; }

// One spell's damage on one slot, with a fresh draw for that slot.
void SpellOnSlot(int slot, int k, double m) {
  const int level = Game.Level[At(Battle->SSTab1.Tab())];
  const auto d = Clamp16(static_cast<long long>(std::floor(Draw() * level / 5)));
  const double base = Shared.MagicMP[At(k - 1)] + Game.Spirit[Heroine] / 2.0 + d;
  // Below 0 only with a damaged spirit or level: such a spell strikes for 0.
  Shared.MagicDamage[At(slot - 1)] = std::max(Clamp32(std::floor(base * m * (3 * k + 5))), 0);
  ShowOverEnemy(slot, Shared.MagicDamage[At(slot - 1)]);
}

}  // namespace

namespace BattleAction {

int FindChosenItem() {
  const std::int16_t chosen = Battle->ChosenItem;
  if (chosen == 0 || chosen == EmptySlot) return -1;
  const int listed = Battle->List3.ListIndex() - 1;
  if (listed >= 0 && listed < BagSize && Game.Inventory[At(listed)] == chosen) return listed;
  for (int slot = 0; slot < BagSize; ++slot)
    if (Game.Inventory[At(slot)] == chosen) return slot;
  return -1;
}

void CalcActionResult() {
  platform::Randomize();
  double m = 1.0;
  int t = Battle->List2.ListIndex();
  if (BigEnemyBattle()) t = BigEnemySlot;
  const int T = Battle->SSTab1.Tab();  // the acting character
  const int k = Battle->List1.ListIndex();
  const std::int32_t tick = Shared.BattleTick;

  switch (Shared.BattleMode) {
    case ModeAttack: {
      if (tick != AttackImpactTick) return;
      const auto a = Clamp16(static_cast<long long>(std::floor(Draw() * Game.Level[At(T)] * 5)));
      // Worked in 32 bits: a very strong attack on a weak defence cannot overflow.
      Shared.AttackDamage = NeverHealsWhenDamaged(10 * Game.Attack[At(T)] - 2 * EnemyDefense() + a, DamagedStrength(T));
      ShowOverEnemy(t, Shared.AttackDamage);
      return;
    }

    case ModeMagic: {
      if (tick != SkillImpactTick) return;
      if (Game.Proficiency[At(k - 1)][Heroine] >= Shared.MagicMaster[At(k - 1)]) m = MasteryFactor;
      if (BigEnemyBattle()) {
        SpellOnSlot(BigEnemySlot, k, m);
      } else if (k > 3) {
        // Every slot, the fallen included.
        const int count = Shared.EnemyCount;
        for (int s = 1; s <= count; ++s) SpellOnSlot(s, k, m);
      } else {
        SpellOnSlot(t, k, m);
      }
      return;
    }

    case ModeWaza: {
      if (tick != SkillImpactTick) return;
      if (Game.Proficiency[At(k - 1)][Hero] >= Shared.WazaMaster[At(k - 1)]) m = MasteryFactor;
      const auto w = Clamp16(static_cast<long long>(std::floor(k * k * (Draw() * 20))));
      const double b = std::floor(Game.Spirit[Hero] / 2.0) + Game.Attack[At(T)] + Shared.WazaMP[At(k - 1)] / 2.0;
      if (k == 10) {
        // The last technique carries no bonus for the hero's attack.
        Shared.WazaDamage = Clamp32(std::floor(b * m * k * 8 - 2 * EnemyDefense() + w));
      } else {
        Shared.WazaDamage =
            Clamp32(std::floor(b * m * k * 4 - 2 * EnemyDefense() + w) + 8.0 * Game.Attack[At(T)]);
      }
      Shared.WazaDamage = NeverHealsWhenDamaged(Shared.WazaDamage, DamagedStrength(T) || Game.Spirit[Hero] < 1);
      ShowOverEnemy(t, Shared.WazaDamage);
      return;
    }

    case ModeEnemyAttack: {
      if (tick != EnemyImpactTick) return;
      const int v = Shared.EnemyTargetDraw;
      const int h = v % 2;  // even draws hit the hero, odd ones the heroine
      const int attack = 2 * Shared.Monsters.MonAttack[At(Shared.MonsterKind)] + v * Game.Round;
      const auto halfDefense = static_cast<int>(std::floor(Game.Defense[At(h)] / 2.0));
      Shared.EnemyDamage = std::max(attack - halfDefense, 0);
      ShowByCharacter(h, Shared.EnemyDamage);
      return;
    }

    case ModeHealMagic: {
      if (tick == SkillImpactTick) {
        if (Game.Proficiency[At(k - 1)][Heroine] >= Shared.MagicMaster[At(k - 1)]) m = MasteryFactor;
        // The heroine's spirit drives both heals; each character's own maximum is the base.
        const int boost = Game.Spirit[Heroine] * k;
        Shared.HealAmount[Hero] = Clamp16(static_cast<long long>(std::floor((Game.MaxHP[Hero] / 8 + boost) * m)));
        Shared.HealAmount[Heroine] =
            Clamp16(static_cast<long long>(std::floor((Game.MaxHP[Heroine] / 9 + boost) * m)));
        for (int c : {Hero, Heroine}) {
          Game.HP[At(c)] = Clamp16(Game.HP[At(c)] + Shared.HealAmount[At(c)]);
          Shared.Fainted[At(c)] = false;
          Battle->SSTab1.setTabCaption(c, Game.HeroName[At(c)]);
          if (Game.HP[At(c)] > Game.MaxHP[At(c)]) Game.HP[At(c)] = Game.MaxHP[At(c)];
        }
      }
      ShowByCharacter(Hero, Shared.HealAmount[Hero]);
      ShowByCharacter(Heroine, Shared.HealAmount[Heroine]);
      return;
    }

    case ModeItem: {
      if (tick != SkillImpactTick) return;
      const int c = Battle->List4.ListIndex() - 1;
      const int slot = FindChosenItem();
      if (slot < 0) {
        // The chosen item left the bag after the target was picked (thrown
        // away or used from the item windows): the turn is spent, nothing
        // else leaves the bag, and no number rises.
        Battle->ChosenItem = 0;
        Battle->Label16[At(c)].setVisible(false);
        RefreshPartyStatus();
        return;
      }
      const std::int16_t item = Game.Inventory[At(slot)];
      // The item that takes effect is the one that leaves the bag, at once:
      // an escape after the heal cannot keep it. The slot empties where it
      // is; the item window's sort closes the gap.
      Game.Inventory[At(slot)] = EmptySlot;
      Game.ItemCount = static_cast<std::int16_t>(Game.ItemCount - 1);
      for (const BattleItem& it : BattleItems) {
        if (it.item != item) continue;
        Game.HP[At(c)] = Clamp16(Game.HP[At(c)] + it.hp);
        Game.MP[At(c)] = Clamp16(Game.MP[At(c)] + it.mp);
        ShowByCharacter(c, it.hp);
        Shared.Fainted[At(c)] = false;
        Battle->SSTab1.setTabCaption(c, Game.HeroName[At(c)]);
      }
      RefreshPartyStatus();
      return;
    }

    case ModeBossAttack:
    case ModeLastBossAttack: {
      if (tick != SpecialImpactTick) return;
      // The hero's draw first; defence plays no part.
      int heroBase = 0, heroineBase = 0, spread = 50;
      if (Shared.BattleMode == ModeLastBossAttack) {
        heroBase = 1200, heroineBase = 1100, spread = 100;
      } else if (Game.Round == 2) {
        heroBase = 350, heroineBase = 340;
      } else if (Game.Round == 3) {
        heroBase = 850, heroineBase = 750;
      } else {
        return;  // only the bosses of rounds 2 and 3 breathe fire
      }
      Shared.AllDamage[Hero] = Clamp16(static_cast<long long>(std::floor(Draw() * spread)) + heroBase);
      Shared.AllDamage[Heroine] = Clamp16(static_cast<long long>(std::floor(Draw() * spread)) + heroineBase);
      ShowByCharacter(Hero, Shared.AllDamage[Hero]);
      ShowByCharacter(Heroine, Shared.AllDamage[Heroine]);
      return;
    }

    default:
      return;
  }
}

}  // namespace BattleAction
