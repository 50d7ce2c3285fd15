/*
 * Writes map3-3.dat, starts a game on it, sets the round, the heroes' names and the boss and cave
 * flags, scripts both set-up draws, then starts the battle.
 */
#include "tests/battle/BattleFixture.h"

#include "core/CharAct.h"
#include "core/State.h"
#include "platform/Random.h"

void BattleTest::StartBattle(int round, float kindDraw, float countDraw, bool boss, bool cave) {
  WriteMap("map3-3.dat");
  StartGameAt(3, 3, 200, 100);
  Game.Round = static_cast<std::int16_t>(round);
  Game.HeroName = {"Tom     ", "Mia     ", std::string(8, '\0')};
  Shared.BossEvent = boss;
  Shared.InCave = cave;
  platform::ScriptDraws({kindDraw, countDraw}, 0.0f);
  CharAct::StartBattle();
}
