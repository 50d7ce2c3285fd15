// The battle tick and the turn order: who acts after each party action and
// after each enemy attack.
#include <cmath>

#include "battle/Battle.h"
#include "battle/BattleModules.h"
#include "core/State.h"
#include "core/W_M_Name.h"
#include "platform/Random.h"

// Runs battle actions one tick at a time and decides who acts next. Timer1_Timer adds 2 to
// BattleTick for every mode but idle and calls that mode's handler. NextTurn passes the turn to
// the other hero; once two party actions are counted it locks both tabs, sets the enemy mode and
// sets how many attacks the enemies get. EndEnemyAttack, after each enemy attack, either restarts
// the tick for the next attack or returns to idle with the commands back on. Both reset BattleTick
// to 0, so the next action always starts from its first frame.
void Battle::Timer1_Timer() {
  switch (Shared.BattleMode) {
    case ModeAttack: Shared.BattleTick += 2; BattleAction::AttackAction(); break;
    case ModeMagic: Shared.BattleTick += 2; BattleAction::MagicAttackAction(); break;
    case ModeWaza: Shared.BattleTick += 2; BattleAction::WazaAttackAction(); break;
    case ModeEnemyAttack: Shared.BattleTick += 2; EnemyAta::NormalEnemyAttack(); break;
    case ModeHealMagic: Shared.BattleTick += 2; BattleAction::MagicHealAction(); break;
    case ModeItem: Shared.BattleTick += 2; BattleAction::ItemAction(); break;
    case ModeBossAttack: Shared.BattleTick += 2; EnemyAta::BossFlameAttack(); break;
    case ModeLastBossAttack: Shared.BattleTick += 2; EnemyAta::LastBossAttack(); break;
    default: break;  // idle: nothing, not even the tick count
  }
}

namespace BattleAction {

void NextTurn() {
  StandHealed();
  auto& b = *Battle;
  int c = b.SSTab1.Tab();
  int o = 1 - c;
  // The turn moves to the other hero only if they stand; otherwise the current hero's tab stays,
  // and it is the only one enabled.
  if (!Shared.Fainted[static_cast<std::size_t>(o)]) {
    b.SSTab1.setTab(o);
    b.SSTab1.setTabEnabled(o, true);
  } else {
    b.SSTab1.setTabEnabled(c, true);
    b.SSTab1.setTabEnabled(o, false);
  }
  if (Shared.HeroesActed == 2) {
    Shared.HeroActedFlag[0] = Shared.HeroActedFlag[1] = false;
    b.SSTab1.setTabEnabled(0, false);
    b.SSTab1.setTabEnabled(1, false);
    Shared.BattleMode = ModeEnemyAttack;
    // Mended: the tab switch above turned the first actor's skill button on,
    // and a press before the first enemy tick ran a technique with none chosen.
    b.Command2.setEnabled(false);
    b.Command3.setEnabled(false);
    if (Shared.BossEvent) {
      // The boss's draw is not reseeded.
      Shared.BossSpecialDraw = static_cast<std::int16_t>(std::floor(platform::Rnd() * 5.0));
      bool special = Shared.BossSpecialDraw == 1;
      // A round-3 boss attacks twice, or once if that one attack is the special flame.
      if (Game.Round == 3) {
        Shared.EnemyAttacksLeft = 2;
        if (special) Shared.BattleMode = ModeBossAttack, Shared.EnemyAttacksLeft = 1;
      } else if (Game.Round == 2) {
        Shared.EnemyAttacksLeft = 1;
        if (special) Shared.BattleMode = ModeBossAttack;
      } else {
        Shared.EnemyAttacksLeft = 1;
      }
    } else if (Shared.InCave) {
      Shared.BossSpecialDraw = static_cast<std::int16_t>(std::floor(platform::Rnd() * 5.0));
      if (Shared.BossSpecialDraw == 1) {
        Shared.BattleMode = ModeLastBossAttack;
        Shared.EnemyAttacksLeft = 1;
      } else {
        Shared.EnemyAttacksLeft = 2;
      }
    } else {
      // A big monster adds 2 to one attack per living slot; for example, a big monster with one
      // slot alive gets 3.
      Shared.EnemyAttacksLeft = Shared.MonsterKind == BigMonster ? 2 : 0;
      const int count = Shared.EnemyCount;
      for (int s = 1; s <= count; ++s)
        if (Shared.EnemyAlive[static_cast<std::size_t>(s - 1)]) Shared.EnemyAttacksLeft += 1;
    }
    Shared.HeroesActed = 0;
  } else {
    b.Command1.setEnabled(true);
    if (b.SSTab1.Tab() == 0) {
      b.Command3.setEnabled(true);
    } else {
      b.Command2.setEnabled(true);
    }
    b.Command4.setEnabled(true);
    // With the timer off, nothing moves until the player picks the next command.
    b.Timer1.setEnabled(false);
  }
  b.List1.Clear();
  b.List2.Clear();
  Shared.BattleTick = 0;
}

}  // namespace BattleAction

namespace EnemyAta {

void EndEnemyAttack() {
  // While attacks remain, the timer keeps running and tick 0 starts the next attack from its
  // beginning.
  if (Shared.EnemyAttacksLeft >= 1) {
    Shared.BattleTick = 0;
    return;
  }
  BattleAction::StandHealed();
  auto& b = *Battle;
  Shared.BattleMode = ModeIdle;
  Shared.EnemyAttacksLeft = 0;
  b.Command1.setEnabled(true);
  if (b.SSTab1.Tab() == 1 && !Shared.Fainted[1]) {
    b.Command2.setEnabled(true);
  } else if (b.SSTab1.Tab() == 0 && !Shared.Fainted[0]) {
    b.Command3.setEnabled(true);
  }
  b.Command4.setEnabled(true);
  // A fainted hero's tab is closed and HeroesActed starts at 1, so the standing hero's single
  // action ends the party's turn.
  if (Shared.Fainted[0]) {
    b.SSTab1.setTabEnabled(0, false);
    b.SSTab1.setTab(1);
    b.SSTab1.setTabEnabled(1, true);
    Shared.HeroesActed = 1;
    if (Shared.Fainted[1]) {
      b.SSTab1.setTabEnabled(1, false);
      // With both heroes down, the battle ends in GameOver.
      GameOver();
    }
  } else if (Shared.Fainted[1]) {
    b.SSTab1.setTabEnabled(1, false);
    b.SSTab1.setTab(0);
    b.SSTab1.setTabEnabled(0, true);
    Shared.HeroesActed = 1;
  } else {
    b.SSTab1.setTabEnabled(0, true);
    b.SSTab1.setTabEnabled(1, true);
  }
  b.Timer1.setEnabled(false);
  Shared.BattleTick = 0;
}

}  // namespace EnemyAta
