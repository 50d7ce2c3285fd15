#pragma once
// A game started and a battle entered by the real road, with the choices
// made as the player makes them and the battle tick run on the manual clock.
#include <string>
#include <vector>

#include "tests/support/GameTest.h"

class BattleTest : public GameTest {
 protected:
  void SetUp() override;

  // Enters a battle in `round` against `count` enemies of the ordinary
  // `kind` (which must belong to the round), or against the round's boss,
  // the last boss or the big monster.
  void StartBattle(int round, int kind, int count);
  void StartBossBattle(int round);
  void StartLastBossBattle();
  void StartBigMonsterBattle();

  // Every random draw from now on is r.
  void DrawAlways(float r);

  // Battle ticks, one per timer period.
  void Tick(int n = 1);
  // Ticks until the battle tick stops (the action and any enemy phase after
  // it are over); returns how many ran.
  int RunUntilIdle(int limit = 1000);

  // The player's choices for the character of the current tab.
  void Attack(int slot);
  void Waza(int k, int slot);
  void Magic(int k, int slot = 0);  // slot only for spells 1 and 2
  void UseItem(int bagSlot, int receiver);

  // The character of the current tab chooses an attack on `slot` and it runs
  // to its end.
  void Act(int slot) {
    Attack(slot);
    RunUntilIdle();
  }

  // The multimedia commands since the last call that are not the battle
  // music's own loop.
  std::vector<std::string> Effects();

 private:
  std::size_t seenCommands_ = 0;
};
