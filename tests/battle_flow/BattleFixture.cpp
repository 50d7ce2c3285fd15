/*
 * Drives the battle tests through the game's real start-up and controls. SetUp runs the main
 * form's start-up and sets the heroes' names. StartBattle scripts the random draws that the battle
 * set-up turns into the enemy kind and count. The choice helpers press the command buttons and
 * click list lines in the order a player would. Tick moves the manual clock by whole timer
 * periods, and RunUntilIdle repeats it while Timer1 runs. Effects returns the non-music commands
 * logged since its previous call or since the battle started.
 */
#include "tests/battle_flow/BattleFixture.h"

#include "battle/Battle.h"
#include "core/CharAct.h"
#include "core/Main.h"
#include "core/State.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/Text.h"

void BattleTest::SetUp() {
  GameTest::SetUp();
  Main->Show();  // start-up: a new game's values and the tables
  Game.HeroName = {platform::FixedText("ユウ", 8), platform::FixedText("ミア", 8), std::string(8, '\0')};
  Shared.GameStarted = true;
  Shared.OpeningDone = true;
}

void BattleTest::StartBattle(int round, int kind, int count) {
  Game.Round = static_cast<std::int16_t>(round);
  // The draws pick one of five kinds and one of four counts. Adding 0.5 puts each draw in the
  // middle of its bucket. Example: round 1, kind 3, count 4 gives draws 0.1 and 0.875. Every later
  // draw is 0.
  const int first = round == 1 ? 3 : round == 2 ? 8 : 13;
  // The set-up draws the kind, then the count.
  platform::ScriptDraws({(kind - first + 0.5f) / 5.0f, (count - 1 + 0.5f) / 4.0f}, 0.0f);
  CharAct::StartBattle();
  // Marks the start-up's commands as seen, so the first Effects call returns only what the test
  // caused.
  seenCommands_ = commands.size();
}

void BattleTest::StartBossBattle(int round) {
  Shared.BossEvent = true;
  // The boss is the round's kind 3, 8 or 14, alone. BossEvent is what separates round 1's boss
  // from an ordinary kind-3 battle.
  StartBattle(round, round == 1 ? 3 : round == 2 ? 8 : 14, 1);
}

void BattleTest::StartLastBossBattle() {
  Shared.InCave = true;
  StartBattle(CaveRound, 3, 1);
}

void BattleTest::StartBigMonsterBattle() { StartBattle(3, 13, 1); }

void BattleTest::DrawAlways(float r) { platform::ScriptDraws({}, r); }

void BattleTest::Tick(int n) {
  // One tick is one timer period, so Tick(3) moves the clock 3 × TimerResolutionMs.
  platform::Clock::Advance(static_cast<std::int64_t>(platform::TimerResolutionMs) * n);
}

int BattleTest::RunUntilIdle(int limit) {
  int n = 0;
  // limit caps the loop when the timer never stops. The count returned tells how many ticks the
  // action took.
  while (Battle->Timer1.Enabled() && n < limit) {
    Tick();
    ++n;
  }
  return n;
}

void BattleTest::Attack(int slot) {
  ASSERT_TRUE(Battle->Command1.Press());
  ASSERT_TRUE(Battle->List2.ClickLine(slot));
}

void BattleTest::Waza(int k, int slot) {
  ASSERT_TRUE(Battle->Command3.Press());
  ASSERT_TRUE(Battle->List1.ClickLine(k));
  ASSERT_TRUE(Battle->List2.ClickLine(slot));
}

void BattleTest::Magic(int k, int slot) {
  ASSERT_TRUE(Battle->Command2.Press());
  ASSERT_TRUE(Battle->List1.ClickLine(k));
  // Only spells 1 and 2 open the target list.
  if (k <= 2) {
    ASSERT_TRUE(Battle->List2.ClickLine(slot));
  }
}

void BattleTest::UseItem(int bagSlot, int receiver) {
  ASSERT_TRUE(Battle->Command4.Press());
  // The first line of each list is not a bag slot or a character, so both indices are shifted by
  // one.
  ASSERT_TRUE(Battle->List3.ClickLine(bagSlot + 1));
  ASSERT_TRUE(Battle->List4.ClickLine(receiver + 1));
}

std::vector<std::string> BattleTest::Effects() {
  std::vector<std::string> out;
  for (std::size_t i = seenCommands_; i < commands.size(); ++i) {
    const std::string& c = commands[i];
    // Any command that names bgm is dropped; everything else is kept in order.
    if (c.find("bgm") == std::string::npos) out.push_back(c);
  }
  seenCommands_ = commands.size();
  return out;
}
