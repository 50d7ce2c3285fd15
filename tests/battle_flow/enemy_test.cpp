// The enemies' attacks by tick, their plates and sounds, the shake, and the
// end of the game when both characters are down.
#include <algorithm>

#include "battle/Battle.h"
#include "core/State.h"
#include "platform/Dispatch.h"
#include "tests/battle_flow/BattleFixture.h"

namespace {

class EnemyTest : public BattleTest {
 protected:
  // The turn order has just begun an enemy phase of `attacks` in `mode`.
  void BeginEnemyPhase(BattleModes mode, int attacks) {
    Shared.BattleMode = mode;
    Shared.EnemyAttacksLeft = static_cast<std::int16_t>(attacks);
    Shared.BattleTick = 0;
    Battle->Timer1.setEnabled(true);
  }
  void Down(int c) {
    Game.HP[static_cast<std::size_t>(c)] = 0;
    Shared.Fainted[static_cast<std::size_t>(c)] = true;
    Battle->SSTab1.setTabCaption(c, "気絶");
  }
  static long Count(const std::vector<std::string>& v, const std::string& s) { return std::count(v.begin(), v.end(), s); }
};

TEST_F(EnemyTest, TwoOrdinaryAttacksAfterTheParty) {
  StartBattle(1, 3, 2);
  DrawAlways(0.45f);  // every blow falls on the hero: 14 + 4 - 2
  Act(1);
  Attack(1);
  Tick(15);  // the heroine's attack is over; the first enemy attack begins
  EXPECT_EQ(Shared.BattleMode, ModeEnemyAttack);
  EXPECT_EQ(Shared.EnemyAttacksLeft, 2);
  Effects();
  Tick(8);  // tick 16
  EXPECT_FALSE(Battle->Command1.Enabled());
  EXPECT_FALSE(Battle->Command4.Enabled());
  EXPECT_FALSE(Battle->Picture13.Visible());  // no plate for an ordinary blow
  EXPECT_TRUE(Battle->Label16[0].Visible());
  EXPECT_EQ(Battle->Label16[0].Top(), 184 - 9);
  Tick(10);  // tick 36 closes the first
  EXPECT_EQ(Shared.EnemyAttacksLeft, 1);
  EXPECT_EQ(Game.HP[Hero], 120 - 16);
  EXPECT_FALSE(Battle->Label16[0].Visible());
  EXPECT_TRUE(Battle->Timer1.Enabled());
  EXPECT_EQ(RunUntilIdle(), 18);
  EXPECT_EQ(Shared.EnemyAttacksLeft, 0);
  EXPECT_EQ(Game.HP[Hero], 120 - 32);
  EXPECT_EQ(Count(Effects(), "play snd9 from 0"), 2);
  EXPECT_TRUE(Battle->Command1.Enabled());
}

TEST_F(EnemyTest, AnOrdinaryBlowThatEmptiesHitPointsFaints) {
  Game.HP[Hero] = 10;
  StartBattle(1, 3, 1);
  DrawAlways(0.45f);
  BeginEnemyPhase(ModeEnemyAttack, 1);
  RunUntilIdle();
  EXPECT_EQ(Game.HP[Hero], 0);
  EXPECT_TRUE(Shared.Fainted[Hero]);
  EXPECT_EQ(Battle->SSTab1.TabCaption(0), "気絶");
  EXPECT_EQ(Battle->Label3[0].Caption(), "0/120");
  EXPECT_EQ(Battle->SSTab1.Tab(), 1);
}

TEST_F(EnemyTest, RoundBossFlameShowsItsPlateUntilItCloses) {
  Game.MaxHP[Hero] = Game.HP[Hero] = Game.MaxHP[Heroine] = Game.HP[Heroine] = 2000;
  StartBossBattle(2);
  BeginEnemyPhase(ModeBossAttack, 1);
  Tick();
  EXPECT_TRUE(Battle->Picture13.Visible());
  EXPECT_EQ(Battle->Label24.Caption(), "獄　炎");
  Tick(7);  // tick 16
  EXPECT_EQ(Effects(), std::vector<std::string>{"play snd3 from 0"});
  Tick(10);  // tick 36: both numbers rise, white
  for (std::size_t c = 0; c < 2; ++c) {
    EXPECT_TRUE(Battle->Label16[c].Visible());
    EXPECT_EQ(Battle->Label16[c].Top(), (c == 0 ? 184 : 240) - 9);
    EXPECT_EQ(Battle->Label16[c].ForeColor(), QColor(255, 255, 255));
  }
  Tick(9);  // tick 54
  EXPECT_TRUE(Battle->Picture13.Visible());
  EXPECT_EQ(Game.HP[Hero], 2000);
  Tick();  // tick 56
  EXPECT_FALSE(Battle->Picture13.Visible());
  EXPECT_EQ(Game.HP[Hero], 2000 - Shared.AllDamage[Hero]);
  EXPECT_EQ(Game.HP[Heroine], 2000 - Shared.AllDamage[Heroine]);
  EXPECT_FALSE(Battle->Timer1.Enabled());
  EXPECT_TRUE(Effects().empty());
}

TEST_F(EnemyTest, LastBossShakesTheViewAndLeavesItWhereItWas) {
  Game.MaxHP[Hero] = Game.HP[Hero] = Game.MaxHP[Heroine] = Game.HP[Heroine] = 3000;
  StartLastBossBattle();
  DrawAlways(0.0f);  // every spark in the same corner
  const float rest = Battle->Picture1.TopTwips();
  BeginEnemyPhase(ModeLastBossAttack, 1);
  Tick(7);
  EXPECT_EQ(Battle->Label24.Caption(), "デス･スプリート");
  Tick();  // tick 16
  EXPECT_EQ(Battle->Picture1.TopTwips(), rest + 20);
  // The band from y 122 to 170, red turning to magenta.
  EXPECT_EQ(QColor(Battle->Picture1.Image().pixel(10, 146)), QColor(255, 0, 60));
  Tick();
  EXPECT_EQ(Battle->Picture1.TopTwips(), rest);
  Tick(9);  // tick 34
  EXPECT_EQ(Battle->Picture1.TopTwips(), rest);
  EXPECT_EQ(Count(Effects(), "play snd4 from 0"), 10);
  RunUntilIdle();
  EXPECT_EQ(Battle->Picture1.TopTwips(), rest);
  EXPECT_FALSE(Battle->Picture13.Visible());
  EXPECT_EQ(Game.HP[Hero], 3000 - 1200);
}

TEST_F(EnemyTest, SpecialAttackFellsBothAndTheGameEnds) {
  Game.HP[Hero] = 100;
  StartBossBattle(3);
  Down(Heroine);
  BeginEnemyPhase(ModeBossAttack, 1);
  Tick(27);
  EXPECT_TRUE(boxes.empty());
  const std::size_t before = commands.size();
  EXPECT_THROW(Tick(), platform::ProgramEnded);
  EXPECT_EQ(Game.HP[Hero], 0);
  EXPECT_EQ(Game.HP[Heroine], 0);  // hit again while down, and still 0
  EXPECT_EQ(Battle->SSTab1.TabCaption(0), "気絶");
  EXPECT_EQ(Battle->SSTab1.TabCaption(1), "気絶");
  EXPECT_FALSE(Battle->Timer1.Enabled());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "全滅しました。");
  EXPECT_EQ(boxes[0].title, "GAME OVER");
  EXPECT_EQ(boxes[0].buttons, platform::MsgButtons::OK);
  std::vector<std::string> closes;
  for (std::size_t i = before; i < commands.size(); ++i)
    if (commands[i].rfind("close ", 0) == 0) closes.push_back(commands[i]);
  std::vector<std::string> expected;
  for (int i = 1; i <= 7; ++i) expected.push_back("close bgm" + std::to_string(i));
  for (int i = 1; i <= 10; ++i) expected.push_back("close snd" + std::to_string(i));
  EXPECT_EQ(closes, expected);
}

TEST_F(EnemyTest, TheGameEndsOnlyWhenThePhaseIsOver) {
  for (int attacks : {1, 2}) {
    SCOPED_TRACE(attacks);
    SetUp();
    Game.HP[Hero] = 1;
    StartBattle(1, 3, 2);
    Down(Heroine);
    DrawAlways(0.45f);
    BeginEnemyPhase(ModeEnemyAttack, attacks);
    EXPECT_THROW(RunUntilIdle(), platform::ProgramEnded);
    EXPECT_EQ(Count(Effects(), "play snd9 from 0"), attacks);
    EXPECT_EQ(boxes.size(), 1u);
  }
}

}  // namespace

// The second hand-over of a turn cycle switches the tab back to the first
// actor, whose click handler turns a skill button on. Pressed before the first
// enemy tick, it used to run a technique with none chosen.
TEST_F(EnemyTest, NoCommandCanBePressedBetweenTheHandOverAndTheFirstEnemyTick) {
  for (bool boss : {false, true}) {
    SCOPED_TRACE(boss ? "round 1 boss" : "two ordinary monsters");
    SetUp();
    if (boss) {
      StartBossBattle(1);
    } else {
      StartBattle(1, 3, 2);
    }
    DrawAlways(0.45f);
    Act(1);
    Attack(1);
    int ticks = 0;
    while (Shared.BattleMode == ModeAttack && ticks < 100) {
      Tick();
      ++ticks;
    }
    ASSERT_EQ(Shared.BattleMode, ModeEnemyAttack);
    ASSERT_EQ(Shared.BattleTick, 0);  // no enemy tick has run yet
    EXPECT_EQ(Battle->SSTab1.Tab(), 0);
    for (auto* button : {&Battle->Command1, &Battle->Command2, &Battle->Command3, &Battle->Command4}) {
      EXPECT_FALSE(button->Enabled());
      EXPECT_FALSE(button->Press());
    }
    EXPECT_EQ(Shared.BattleMode, ModeEnemyAttack);
    RunUntilIdle();
    EXPECT_EQ(Shared.BattleMode, ModeIdle);  // the party chooses again
    EXPECT_TRUE(Battle->Command1.Enabled());
    EXPECT_EQ(Battle->Command3.Enabled(), Battle->SSTab1.Tab() == 0);
    TearDown();
  }
}
