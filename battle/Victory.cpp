// Results applied: damage to the enemies and to the party, the status tabs,
// and the victory with its experience, proficiency and level-ups.
#include <algorithm>
#include <cstdint>
#include <string>

#include "battle/Battle.h"
#include "battle/BattleModules.h"
#include "core/Clamp.h"
#include "core/Sound.h"
#include "core/State.h"
#include "core/W_M_Name.h"
#include "platform/Text.h"

namespace {

const std::string FaintedCaption = "気絶";

// Proficiency a victory adds to the trained skill.
constexpr int BossProficiencyPerRound = 20;
constexpr int BigMonsterProficiency = 20;

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// Sums that would leave their width stop at its end instead of wrapping.
std::int32_t Clamp32(long long v) {
  return static_cast<std::int32_t>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

// A negative damage raises the enemy's hit points.
void HitSlot(int slot, std::int32_t damage) {
  auto& hp = Shared.EnemyHP[At(slot - 1)];
  hp = Clamp32(static_cast<long long>(hp) - damage);
  BattleAction::CheckEnemyDefeated(static_cast<std::int16_t>(slot));
}

void MarkFainted(int c) {
  Shared.Fainted[At(c)] = true;
  Battle->SSTab1.setTabCaption(c, FaintedCaption);
}

}  // namespace

namespace BattleAction {

void DamageEnemies() {
  int t = Battle->List2.ListIndex();
  if (BigEnemyBattle()) t = BigEnemySlot;
  switch (Shared.BattleMode) {
    case ModeAttack:
      HitSlot(t, Shared.AttackDamage);
      break;
    case ModeWaza:
      HitSlot(t, Shared.WazaDamage);
      break;
    case ModeMagic: {
      const int k = Battle->List1.ListIndex();
      if (BigEnemyBattle()) {
        HitSlot(BigEnemySlot, Shared.MagicDamage[At(BigEnemySlot - 1)]);
      } else if (k <= 3) {
        HitSlot(t, Shared.MagicDamage[At(t - 1)]);
      } else {
        // Every slot, the fallen included; theirs stay fallen.
        const int count = Shared.EnemyCount;
        for (int s = 1; s <= count; ++s) HitSlot(s, Shared.MagicDamage[At(s - 1)]);
      }
      break;
    }
    default:
      break;
  }
}

void CheckEnemyDefeated(std::int16_t s) {
  if (Shared.EnemyHP[At(s - 1)] > 0) return;
  Shared.EnemyAlive[At(s - 1)] = false;
  // The slot's block of background: three cells each way. Slot 5's lies
  // inside the big figure, which the redraw on the same tick draws whole again.
  const int col = 3 * (s / 3) + (s % 2 == 0 ? 1 : 0);
  const int row = s % 2 == 1 ? 2 : 5;
  RestoreBackgroundCells(static_cast<std::int16_t>(col), static_cast<std::int16_t>(row), 3, 3);
}

void DamageParty() {
  switch (Shared.BattleMode) {
    case ModeBossAttack:
    case ModeLastBossAttack:
      for (int c : {Hero, Heroine}) {
        Game.HP[At(c)] = Clamp16(Game.HP[At(c)] - Shared.AllDamage[At(c)]);
        if (Game.HP[At(c)] <= 0) MarkFainted(c);
      }
      RefreshPartyStatus();
      break;
    case ModeEnemyAttack: {
      const int h = Shared.EnemyTargetDraw % 2;
      Game.HP[At(h)] = Clamp16(static_cast<long long>(Game.HP[At(h)]) - Shared.EnemyDamage);
      RefreshPartyStatus();
      if (Game.HP[At(h)] == 0) MarkFainted(h);
      break;
    }
    default:
      break;
  }
}

void StandHealed() {
  for (int c : {Hero, Heroine}) {
    if (!Shared.Fainted[At(c)] || Game.HP[At(c)] <= 0) continue;
    Shared.Fainted[At(c)] = false;
    Battle->SSTab1.setTabCaption(c, Game.HeroName[At(c)]);
  }
}

void RefreshPartyStatus() {
  for (int c : {Hero, Heroine}) {
    Game.Attack[At(c)] = Clamp16(Game.BaseAttack[At(c)] + Game.EquipAttack[At(c)]);
    Game.Defense[At(c)] = Clamp16(Game.BaseDefense[At(c)] + Game.EquipDefense[At(c)]);
  }
  auto& b = *Battle;
  for (int c : {Hero, Heroine}) {
    const std::size_t i = At(c);
    b.Label12[i].setCaption(std::to_string(Game.Level[i]));
    if (Game.HP[i] < 0) Game.HP[i] = 0;
    if (Game.HP[i] > Game.MaxHP[i]) Game.HP[i] = Game.MaxHP[i];
    if (Game.MP[i] > Game.MaxMP[i]) Game.MP[i] = Game.MaxMP[i];  // magic points have no lower clamp
    b.Label3[i].setCaption(std::to_string(Game.HP[i]) + "/" + std::to_string(Game.MaxHP[i]));
    b.Label4[i].setCaption(std::to_string(Game.MP[i]) + "/" + std::to_string(Game.MaxMP[i]));
    b.Label8[i].setCaption(std::to_string(Game.Attack[i]));
    b.Label9[i].setCaption(std::to_string(Game.Defense[i]));
    b.Label10[i].setCaption(std::to_string(Game.Spirit[i]));
  }
}

void CheckVictory() {
  for (int s = 1; s <= BigEnemySlot; ++s)
    if (Shared.EnemyAlive[At(s - 1)]) return;

  StandHealed();
  auto& b = *Battle;
  b.Picture10.setVisible(true);
  b.Command1.setEnabled(false);
  b.Command2.setEnabled(false);
  b.Command3.setEnabled(false);
  b.Command4.setEnabled(false);
  b.Timer1.setEnabled(false);
  Sound::Play("snd7");
  Shared.HeroesActed = 0;

  if (Shared.BossEvent) {
    Shared.MonsterKind = static_cast<std::int16_t>(Game.Round - 1);
  } else if (Shared.InCave) {
    Shared.MonsterKind = LastBoss;
  }
  const std::int32_t gain = Shared.Monsters.MonExp[At(Shared.MonsterKind)] * Shared.EnemyCount;
  b.Label21.setCaption("経験値　" + std::to_string(gain) + "ポイント獲得！");

  // Each character standing takes the whole gain; one who is down gets up
  // with 1 HP and nothing else.
  for (int c : {Hero, Heroine}) {
    const std::size_t i = At(c);
    if (!Shared.Fainted[i]) {
      Game.Exp[i] = Clamp32(static_cast<long long>(Game.Exp[i]) + gain);
      GainSkillProficiency(static_cast<std::int16_t>(c));
    } else {
      Game.HP[i] = 1;
      Shared.Fainted[i] = false;
      b.Label25[i].setVisible(false);
    }
  }
  W_M_Name::CheckLevelUp();
}

void GainSkillProficiency(std::int16_t c) {
  auto& line = Battle->Label25[At(c)];
  line.setVisible(false);
  const int s = Game.TrainingSkill[At(c)];
  // No book; a skill number outside the tables (a damaged save) trains nothing.
  if (s < 1 || s > 10) return;

  int gain;
  if (Shared.BossEvent) {
    gain = Game.Round * BossProficiencyPerRound;
  } else if (Shared.MonsterKind == BigMonster) {
    gain = BigMonsterProficiency;
  } else {
    gain = Shared.EnemyCount * Game.Round;
  }
  // Very long training stops at the top of the range rather than wrapping below zero.
  auto& proficiency = Game.Proficiency[At(s - 1)][At(c)];
  proficiency = Clamp16(proficiency + gain);

  const auto& master = c == Hero ? Shared.WazaMaster : Shared.MagicMaster;
  if (proficiency >= master[At(s - 1)]) {
    line.setCaption(platform::CharLeft(Game.HeroName[At(c)], 6) + " MASTER !");
    line.setVisible(true);
  }
}

}  // namespace BattleAction
