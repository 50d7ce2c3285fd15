/*
 * Checks how a battle is set up and how it is left. Each test starts a battle through
 * BattleTest::StartBattle, whose Pick draws choose the kind of the round and the number of
 * enemies. It then reads the shared state and the window's controls: which slots stand and with
 * what HP, whether escape is offered, and what the field resumes with after an escape, a click
 * after a victory, or the close box.
 */
#include "battle/Battle.h"
#include "core/Main.h"
#include "core/State.h"
#include "core/W_M_Name.h"
#include "tests/battle/BattleFixture.h"

namespace {

class SetupTest : public BattleTest {};

TEST_F(SetupTest, EachKindOfBattleStandsItsEnemies) {
  struct Case {
    const char* what;
    int round;
    int kindDraw;  // 0 to 4: the round's five kinds
    int count;     // 1 to 4
    bool boss, cave;
    int kind;
    std::vector<int> alive;  // slots
    int hp;
    bool escape;
  };
  const Case cases[] = {
      {"round 1, four of kind 3", 1, 0, 4, false, false, 3, {1, 2, 3, 4}, 280, false},
      {"round 2, one of kind 12", 2, 4, 1, false, false, 12, {1}, 1130, false},
      {"round 3 big monster", 3, 0, 3, false, false, BigMonster, {5}, 42000, true},
      {"round 3 boss drawn as 13", 3, 0, 2, true, false, 2, {5}, 55000, false},
      {"round 1 boss", 1, 2, 2, true, false, 0, {5}, 7000, false},
      {"the cave", 4, 3, 2, false, true, LastBoss, {5}, 150000, false},
  };
  // SetUp and TearDown run again for each case, so every battle starts from a fresh game.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // Pick takes a zero-based n, hence count - 1: a count of 4 gives Pick(3, 4) = 3.5 / 4 = 0.875.
    StartBattle(c.round, Pick(c.kindDraw, 5), Pick(c.count - 1, 4), c.boss, c.cave);
    EXPECT_TRUE(Battle->Visible());
    EXPECT_FALSE(Main->Visible());
    EXPECT_EQ(Shared.MonsterKind, c.kind);
    for (int s = 1; s <= 5; ++s) {
      // The slots in alive are 1-based and EnemyAlive is 0-based; slot 5 alone is the line that a
      // boss, the big monster or the last boss stands on.
      bool expected = std::find(c.alive.begin(), c.alive.end(), s) != c.alive.end();
      EXPECT_EQ(Shared.EnemyAlive[static_cast<std::size_t>(s - 1)], expected) << "slot " << s;
      if (expected) {
        EXPECT_EQ(Shared.EnemyHP[static_cast<std::size_t>(s - 1)], c.hp);
      }
    }
    EXPECT_EQ(Shared.EnemyCount, static_cast<int>(c.alive.size()));
    // Among these cases, only the round 3 big monster is expected to offer escape.
    EXPECT_EQ(Battle->Command5.Enabled(), c.escape);
    EXPECT_EQ(Battle->SSTab1.Tab(), 0);
    EXPECT_EQ(Battle->SSTab1.TabCaption(1), "Mia     ");
    TearDown();
  }
}

TEST_F(SetupTest, EscapeRevivesTheFaintedAndHandsBackToTheField) {
  StartBattle(3, Pick(0, 5), Pick(0, 4));
  ASSERT_TRUE(Battle->Command5.Enabled());
  Shared.Fainted[Heroine] = true;
  Game.HP[Heroine] = 0;
  // These counters are made non-zero so the test can see that escape clears them.
  Shared.HeroesActed = 1;
  Shared.MoveLeft = true;
  commands.clear();
  EXPECT_TRUE(Battle->Command5.Press());
  EXPECT_FALSE(Battle->Visible());
  EXPECT_TRUE(Main->Visible());
  EXPECT_TRUE(Main->Timer1.Enabled());  // the main window's activation resumed the field
  EXPECT_EQ(Game.HP[Heroine], 1);
  EXPECT_FALSE(Shared.Fainted[Heroine]);
  EXPECT_EQ(Shared.HeroesActed, 0);
  EXPECT_FALSE(Shared.MoveLeft);
  // The three battle music aliases are closed, and no other command is sent.
  EXPECT_EQ(commands, (std::vector<std::string>{"close bgm4", "close bgm5", "close bgm6"}));
  EXPECT_FALSE(Battle->Timer2.Enabled());
}

TEST_F(SetupTest, AClickOnTheViewLeavesOnlyAfterAVictory) {
  StartBattle(4, Pick(0, 5), Pick(0, 4), false, true);
  Battle->Picture1.ClickAt(100, 100);
  EXPECT_TRUE(Battle->Visible());
  // Without Picture10 visible, the first click above left the battle window open.
  Battle->Picture10.setVisible(true);  // the victory banner
  Battle->Picture1.ClickAt(100, 100);
  EXPECT_FALSE(Battle->Visible());
  EXPECT_TRUE(Shared.FinalBossBeaten);
  EXPECT_EQ(Shared.BattleMode, ModeIdle);
  // The main window's activation starts the final scene.
  EXPECT_TRUE(Main->Timer3.Enabled());
  EXPECT_FALSE(Main->m1.Enabled());
}

TEST_F(SetupTest, LeavingAWonRoundBossBattleStartsItsScene) {
  StartBattle(1, Pick(0, 5), Pick(0, 4), true);
  Battle->Picture10.setVisible(true);
  Battle->Picture1.ClickAt(100, 100);
  EXPECT_TRUE(Shared.BossEvent);
  EXPECT_TRUE(Main->Timer3.Enabled());
  EXPECT_FALSE(Main->Timer1.Enabled());
}

TEST_F(SetupTest, TheCloseBoxResetsTheCountersAndTheNextBattleLoadsAFreshWindow) {
  StartBattle(1, Pick(0, 5), Pick(0, 4));
  Shared.FieldTick = 7;
  Shared.MsgTick = 3;
  Shared.BattleTick = 12;
  Shared.HeroesActed = 1;
  Shared.Fainted[Hero] = true;
  commands.clear();
  // Unlike escape, the close box unloads the window and zeroes the counters, but it leaves Fainted
  // set.
  Battle->Form_CloseBox();
  EXPECT_FALSE(Battle.Loaded());
  EXPECT_TRUE(Main->Visible());
  EXPECT_TRUE(Main->Timer1.Enabled());
  EXPECT_EQ(Shared.FieldTick, 0);
  EXPECT_EQ(Shared.MsgTick, 0);
  EXPECT_EQ(Shared.BattleTick, 0);
  EXPECT_EQ(Shared.HeroesActed, 0);
  EXPECT_TRUE(Shared.Fainted[Hero]);
  EXPECT_TRUE(commands.empty());  // the battle aliases stay open
  EXPECT_EQ(Battle->Timer1.Interval(), 1);  // the next touch loads the design values
}

}  // namespace
