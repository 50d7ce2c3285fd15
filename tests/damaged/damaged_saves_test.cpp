// Saved games damaged in one field, loaded through the load window and
// played on the real world: the game goes on without crashing, losing a
// chest or a scroll, or getting stuck in a scene.
#include <QDir>
#include <QFile>

#include "battle/Battle.h"
#include "core/CharAct.h"
#include "core/Main.h"
#include "core/State.h"
#include "platform/Clock.h"
#include "platform/Form.h"
#include "platform/Random.h"
#include "screens/Load.h"
#include "tests/field/FieldFixture.h"

namespace {

class DamagedSaveTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    // The real map screens, so that each save stands where it says.
    QDir maps(QString::fromStdString(GameDir() + "/Mapdata"));
    for (const QString& name : maps.entryList(QDir::Files))
      QFile::copy(maps.filePath(name), dir.filePath("Mapdata/" + name));
    Main->Show();  // the title screen
  }

  // Loads the damaged save `name` as the player would: the menu, a click on
  // the file, OK; the main window's activation puts the game on screen.
  void LoadDamaged(const std::string& name) {
    QFile::remove(dir.filePath("Slot.sav"));
    ASSERT_TRUE(QFile::copy(QString(LF_DAMAGED_SAVES "/") + QString::fromStdString(name), dir.filePath("Slot.sav")));
    ASSERT_TRUE(Main->m11.Choose());
    ASSERT_TRUE(Load->File1.ClickLine(0));
    ASSERT_TRUE(Load->OKButton.Press());
    ASSERT_TRUE(Shared.GameStarted);
    Main->Form_Activate();
  }

  bool InBattle() { return ::Battle.Loaded() && Battle->Visible(); }

  // Ticks until the battle tick stops: the action and the enemies' turn after it are over.
  void RunBattleUntilIdle() {
    for (int t = 0; t < 1000 && Battle->Timer1.Enabled(); ++t) Tick();
  }

  // Two steps up from (232, 120) of screen (4, 1): the second is taken from
  // the round boss's spot.
  void WalkOntoTheDragonsSpot() {
    Press(platform::KeyUp);
    Tick(2);
    Release(platform::KeyUp);
  }
};

TEST_F(DamagedSaveTest, ARoundWithoutARoundBossHasNobodyWaitingAtTheSpot) {
  for (const char* save : {"round0_below_dragon.sav", "round20_below_dragon.sav"}) {
    SCOPED_TRACE(save);
    SetUp();
    LoadDamaged(save);
    const std::int16_t round = Game.Round;
    WalkOntoTheDragonsSpot();
    EXPECT_FALSE(Shared.BossEvent);
    EXPECT_FALSE(InBattle());
    EXPECT_EQ(Shared.HeroY, 112);  // walked on over the spot
    EXPECT_TRUE(Main->Timer1.Enabled());
    EXPECT_EQ(Game.Round, round);
    TearDown();
  }
}

TEST_F(DamagedSaveTest, ABagFullInItsSlotsButNotInItsCountKeepsTheChestOrScroll) {
  struct Case {
    const char* save;
    const char* text;
  };
  for (const Case& c : {Case{"bag_miscounted_on_chest.sav", "アイテムがいっぱいです。"},
                        Case{"bag_miscounted_on_scroll.sav", "アイテムがいっぱいです"}}) {
    SCOPED_TRACE(c.save);
    SetUp();
    LoadDamaged(c.save);
    const GameState before = Game;
    ASSERT_LT(Game.ItemCount, 20);
    Tick(3);
    // Answered as a full bag, once for this visit; the find stays where it was.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, c.text);
    EXPECT_EQ(boxes[0].title, "警告");
    EXPECT_EQ(Game.ChestFlags, before.ChestFlags);
    EXPECT_EQ(Game.ScrollFlags, before.ScrollFlags);
    EXPECT_EQ(Game.Inventory, before.Inventory);
    EXPECT_EQ(Game.ItemCount, before.ItemCount);
    EXPECT_EQ(Game.WazaLearned, before.WazaLearned);
    EXPECT_EQ(Game.MagicLearned, before.MagicLearned);
    EXPECT_FALSE(Main->Timer2.Enabled());
    EXPECT_TRUE(Main->Timer1.Enabled());
    TearDown();
  }
}

// A count of 100 with seventeen empty slots: the load sets the count from
// the slots, and the find goes into the first empty slot.
TEST_F(DamagedSaveTest, ACountNoBagCanHaveIsTakenFromTheSlots) {
  for (const char* save : {"bag_overcounted_on_chest.sav", "bag_overcounted_on_scroll.sav"}) {
    SCOPED_TRACE(save);
    SetUp();
    LoadDamaged(save);
    EXPECT_EQ(Game.ItemCount, 3);
    Tick(3);
    EXPECT_TRUE(boxes.empty());
    EXPECT_NE(Game.Inventory[3], EmptySlot);
    EXPECT_EQ(Game.ItemCount, 4);
    EXPECT_TRUE(Main->Timer2.Enabled());  // the find's message
    TearDown();
  }
  // A count gone wrong in play, with room in the slots: the find sets it.
  SetUp();
  LoadDamaged("bag_overcounted_on_chest.sav");
  Game.ItemCount = 20;
  Tick(3);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(Game.ItemCount, 4);
}

TEST_F(DamagedSaveTest, AStoryLinePastTheScriptEndsTheRoundBossSceneAtItsFirstClick) {
  for (const char* save : {"story_past_end_below_dragon.sav", "story_at_top_below_dragon.sav"}) {
    SCOPED_TRACE(save);
    SetUp();
    LoadDamaged(save);
    WalkOntoTheDragonsSpot();
    ASSERT_TRUE(InBattle());
    ASSERT_TRUE(Shared.BossEvent);

    // One blow finishes a dragon worn down to 1 HP; a click leaves the battle.
    Shared.EnemyHP[4] = 1;
    ASSERT_TRUE(Battle->Command1.Press());
    ASSERT_TRUE(Battle->List2.ClickLine(1));
    for (int t = 0; t < 40 && !Battle->Picture10.Visible(); ++t) Tick();
    ASSERT_TRUE(Battle->Picture10.Visible());
    ASSERT_TRUE(Battle->Picture1.ClickAt(100, 100));
    ASSERT_TRUE(Main->Timer3.Enabled());
    platform::Clock::Advance(50);

    ClickView();
    EXPECT_FALSE(Shared.BossEvent);
    EXPECT_EQ(Game.Round, 2);
    EXPECT_EQ(Game.StoryLine, 24);  // the next scene's first line, as after a whole scene
    EXPECT_FALSE(Main->Timer3.Enabled());
    EXPECT_TRUE(Main->Timer1.Enabled());
    EXPECT_TRUE(Main->m12.Enabled());
    EXPECT_EQ(Shared.MapCol, 3);
    EXPECT_EQ(Shared.MapRow, 3);
    TearDown();
  }
}

// The hero's attack 0 and the heroine's -1: their blows on an ordinary enemy
// come out below 0 and strike for nothing, turn after turn; the enemy is
// never healed by them.
TEST_F(DamagedSaveTest, APartyWithoutAttackNeverHealsTheEnemy) {
  LoadDamaged("attack_0_and_minus_1.sav");
  // One of kind 3 (280 HP, defence 10); then every draw 0.99: each blow
  // would be 0 - 20 + 4 and -10 - 20 + 4.
  platform::ScriptDraws({0.1f, 0.1f}, 0.99f);
  CharAct::StartBattle();
  ASSERT_TRUE(InBattle());
  ASSERT_EQ(Shared.MonsterKind, 3);
  EXPECT_EQ(Battle->Label8[0].Caption(), "0");
  EXPECT_EQ(Battle->Label8[1].Caption(), "-1");
  for (int blow = 0; blow < 6; ++blow) {
    SCOPED_TRACE(blow);
    ASSERT_TRUE(Battle->Command1.Press());
    ASSERT_TRUE(Battle->List2.ClickLine(1));
    RunBattleUntilIdle();
    EXPECT_EQ(Battle->Label15[0].Caption(), "0");
    EXPECT_EQ(Shared.EnemyHP[0], 280);
  }
  EXPECT_LT(Game.HP[Heroine], 80);  // the enemy's blows land meanwhile
}

}  // namespace
