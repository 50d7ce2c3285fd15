// The party's action sequences: their phases by tick, the sounds, the costs,
// the bag, and the floating numbers.
#include <QApplication>
#include <QImage>
#include <QTabBar>

#include "battle/Battle.h"
#include "core/State.h"
#include "platform/Random.h"
#include "tests/battle_flow/BattleFixture.h"
#include "tests/support/Input.h"

namespace {

using ActionsTest = BattleTest;

// The number counts two battle ticks per Tick. Slot 3's label rests at top 144 and shows 9 higher
// at tick 6. It is 25 up at tick 14 and back at 144 by tick 24. It hides on the step back at tick
// 26, and the timer stops at tick 30 with the tab handed to the heroine.
TEST_F(ActionsTest, AttackNumberRisesAndFallsBackOverItsSlot) {
  StartBattle(1, 3, 4);
  Attack(3);
  auto& label = Battle->Label15[2];
  Tick(3);
  EXPECT_TRUE(label.Visible());
  EXPECT_EQ(label.Left(), 152);
  EXPECT_EQ(label.Top(), 135);
  Tick(4);  // tick 14
  EXPECT_EQ(label.Top(), 119);
  Tick(5);  // tick 24
  EXPECT_EQ(label.Top(), 144);
  EXPECT_TRUE(label.Visible());
  Tick();  // tick 26: the step back hides it
  EXPECT_FALSE(label.Visible());
  EXPECT_EQ(Effects(), std::vector<std::string>{"play snd2 from 0"});
  Tick();  // tick 28
  EXPECT_TRUE(Battle->Timer1.Enabled());
  Tick();  // tick 30 closes
  EXPECT_FALSE(Battle->Timer1.Enabled());
  EXPECT_EQ(Shared.BattleTick, 0);
  EXPECT_EQ(Battle->SSTab1.Tab(), 1);
}

// After the hero, the heroine and both enemies have acted, every number label is back at its
// resting top: 144 or 224 by slot row, 192 for the big enemy, and 184 and 240 for the party.
TEST_F(ActionsTest, NumbersAreBackAtRestAfterAWholeTurn) {
  StartBattle(1, 3, 2);
  Act(1);
  Act(2);  // the heroine, then the two enemies
  const int rest15[] = {144, 224, 144, 224, 192};
  for (std::size_t s = 0; s < 5; ++s) EXPECT_EQ(Battle->Label15[s].Top(), rest15[s]) << s;
  EXPECT_EQ(Battle->Label16[0].Top(), 184);
  EXPECT_EQ(Battle->Label16[1].Top(), 240);
  for (std::size_t c = 0; c < 2; ++c) EXPECT_FALSE(Battle->Label16[c].Visible());
}

// The big enemy's number uses label 4 and rises like an ordinary slot's. The hit comes off its
// 42000 hit points.
TEST_F(ActionsTest, BigEnemyNumberShowsInTheFifthLabel) {
  StartBigMonsterBattle();
  Attack(1);
  Tick(3);
  EXPECT_TRUE(Battle->Label15[4].Visible());
  EXPECT_EQ(Battle->Label15[4].Top(), 192 - 9);
  EXPECT_FALSE(Battle->Label15[0].Visible());
  RunUntilIdle();
  EXPECT_FALSE(Battle->Label15[4].Visible());
  EXPECT_EQ(Shared.EnemyHP[4], 42000 - Shared.AttackDamage);
}

// The technique costs 4 MP, taken on the first tick and shown at once in the status caption. The
// rest of the action takes nothing more.
TEST_F(ActionsTest, TechniqueCostIsPaidOnItsFirstTick) {
  Game.WazaLearned[0] = True16;
  StartBattle(1, 3, 1);
  Waza(1, 1);
  EXPECT_EQ(Game.MP[Hero], 10);
  Tick();
  EXPECT_EQ(Game.MP[Hero], 6);
  EXPECT_EQ(Battle->Label4[0].Caption(), "6/10");
  RunUntilIdle();
  EXPECT_EQ(Game.MP[Hero], 6);
}

// Slot 2 is already down, and its damage is primed with a value the spell must overwrite. The
// number floats only over slots 0 and 2. The damage, 918, is still written to and dealt to all
// three, so the fallen slot's hit points fall further.
TEST_F(ActionsTest, AllEnemySpellFloatsOverTheLivingButStrikesEverySlot) {
  Game.MagicLearned[3] = True16;
  Game.MaxMP[Heroine] = Game.MP[Heroine] = 60;
  StartBattle(1, 7, 3);
  Shared.EnemyAlive[1] = false;
  Shared.EnemyHP[1] = -5;
  Shared.MagicDamage[1] = -12345;
  ASSERT_TRUE(Battle->SSTab1.ClickTab(1));
  Magic(4);
  Tick(13);  // tick 26
  EXPECT_TRUE(Battle->Label15[0].Visible());
  EXPECT_FALSE(Battle->Label15[1].Visible());
  EXPECT_TRUE(Battle->Label15[2].Visible());
  // Spell 4 on every slot: (48 + 6) x 17, the fallen slot too.
  for (std::size_t s = 0; s < 3; ++s) EXPECT_EQ(Shared.MagicDamage[s], 918) << s;
  Tick(10);  // tick 46
  for (std::size_t s = 0; s < 5; ++s) EXPECT_FALSE(Battle->Label15[s].Visible()) << s;
  RunUntilIdle();
  EXPECT_EQ(Shared.EnemyHP[0], 300 - 918);
  EXPECT_EQ(Shared.EnemyHP[1], -5 - 918);
  EXPECT_FALSE(Shared.EnemyAlive[0]);
  EXPECT_FALSE(Shared.EnemyAlive[1]);
  EXPECT_TRUE(Battle->Picture10.Visible());  // all three down
}

// Both party labels turn green at tick 26 and hide at tick 46. After the action they are back to
// white.
TEST_F(ActionsTest, HealNumbersAreGreenOnlyWhileTheyShow) {
  Game.MagicLearned[7] = True16;
  Game.MaxMP[Heroine] = Game.MP[Heroine] = 60;
  StartBattle(1, 3, 1);
  ASSERT_TRUE(Battle->SSTab1.ClickTab(1));
  Magic(8);
  Tick(13);
  for (std::size_t c = 0; c < 2; ++c) {
    EXPECT_TRUE(Battle->Label16[c].Visible());
    EXPECT_EQ(Battle->Label16[c].ForeColor(), QColor(0, 255, 0));
  }
  Tick(10);  // tick 46
  EXPECT_FALSE(Battle->Label16[0].Visible());
  EXPECT_FALSE(Battle->Label16[1].Visible());
  RunUntilIdle();
  for (std::size_t c = 0; c < 2; ++c) EXPECT_EQ(Battle->Label16[c].ForeColor(), QColor(255, 255, 255));
}

// Each case restarts the fixture. Every pixel that changes on tick 6 must lie in the receiver's
// band, and the potion from bag slot 1 is used up, leaving two items.
TEST_F(ActionsTest, ItemSparklesFallOnlyOverItsReceiver) {
  struct Case {
    int receiver;
    int top, bottom;  // the sparkles' rows
  };
  for (const Case& c : {Case{Hero, 130, 183 + 24}, Case{Heroine, 184, 237 + 24}}) {
    SCOPED_TRACE(c.receiver);
    SetUp();
    StartBattle(1, 3, 1);
    DrawAlways(0.0f);
    UseItem(1, c.receiver);
    Tick(2);
    const QImage before = Battle->Picture1.Image().copy();
    // The six draws push the sparkles to the band's edges, 0 and 0.999, and its middle. 0.25
    // covers any draw after them.
    platform::ScriptDraws({0.0f, 0.0f, 0.999f, 0.999f, 0.5f, 0.5f}, 0.25f);
    Tick();  // tick 6: six sparkles, no other drawing
    const QImage& after = Battle->Picture1.Image();
    int changed = 0;
    for (int y = 0; y < after.height(); ++y) {
      for (int x = 0; x < after.width(); ++x) {
        if (before.pixel(x, y) == after.pixel(x, y)) continue;
        ++changed;
        EXPECT_TRUE(x >= 355 && x < 412 + 24 && y >= c.top && y < c.bottom) << x << "," << y;
      }
    }
    EXPECT_GT(changed, 0);
    EXPECT_EQ(Effects(), std::vector<std::string>{"play snd5 from 0"});
    Tick(10);  // tick 26
    EXPECT_EQ(Battle->Label16[static_cast<std::size_t>(c.receiver)].ForeColor(), QColor(0, 255, 0));
    EXPECT_FALSE(Battle->Label16[static_cast<std::size_t>(1 - c.receiver)].Visible());
    RunUntilIdle();
    EXPECT_EQ(Battle->Label16[static_cast<std::size_t>(c.receiver)].ForeColor(), QColor(255, 255, 255));
    EXPECT_EQ(Game.Inventory[1], EmptySlot);
    EXPECT_EQ(Game.Inventory[2], 47);
    EXPECT_EQ(Game.ItemCount, 2);
  }
}

// The escape comes while the number is 21 up. In the next battle it must rise from 192 again, not
// from where the escape left it.
TEST_F(ActionsTest, AnEscapeMidActionLeavesTheNextNumberWhereItBelongs) {
  StartBigMonsterBattle();
  Attack(1);
  Tick(5);  // the number is 21 pixels up
  ASSERT_EQ(Battle->Label15[4].Top(), 192 - 21);
  ASSERT_TRUE(Battle->Command5.Press());
  StartBigMonsterBattle();
  Attack(1);
  Tick(3);
  EXPECT_EQ(Battle->Label15[4].Top(), 192 - 9);
  RunUntilIdle();
  EXPECT_EQ(Battle->Label15[4].Top(), 192);
}

// The character tabs under the player's mouse, as Qt's tab bar takes the
// press: a click hands the commands to that character; a locked tab takes
// no click.
TEST_F(ActionsTest, AClickOnACharacterTabHandsTheCommandsToThatCharacter) {
  StartBattle(1, 3, 1);
  auto* bar = Battle->SSTab1.Widget()->findChild<QTabBar*>();
  ASSERT_NE(bar, nullptr);
  // processEvents delivers the synthetic press before the checks run.
  const auto clickTab = [&](int i) {
    input::Click(bar, bar->tabRect(i).center());
    QApplication::processEvents();
  };
  clickTab(1);
  EXPECT_EQ(Battle->SSTab1.Tab(), 1);
  // The heroine's tab enables magic and disables techniques; the hero's tab does the reverse.
  EXPECT_TRUE(Battle->Command2.Enabled());   // 魔法
  EXPECT_FALSE(Battle->Command3.Enabled());  // 技
  clickTab(0);
  EXPECT_EQ(Battle->SSTab1.Tab(), 0);
  EXPECT_FALSE(Battle->Command2.Enabled());
  EXPECT_TRUE(Battle->Command3.Enabled());
  // With the attack's target list open, both tabs are locked.
  ASSERT_TRUE(Battle->Command1.Press());
  clickTab(1);
  // While the target list is open, neither the tab control nor the bar moves to the clicked tab.
  EXPECT_EQ(Battle->SSTab1.Tab(), 0);
  EXPECT_EQ(bar->currentIndex(), 0);
  EXPECT_TRUE(Battle->List2.Visible());
}

}  // namespace
