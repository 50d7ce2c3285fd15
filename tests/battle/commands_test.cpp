#include <QCoreApplication>
#include <QListWidget>
#include <QScrollBar>
#include <QWidget>

#include "battle/Battle.h"
#include "core/State.h"
#include "platform/Text.h"
#include "tests/battle/BattleFixture.h"

namespace {

class CommandsTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    StartBattle(1, Pick(0, 5), Pick(2, 4));  // three of kind 3 (月の使者)
  }
  std::vector<std::string> Lines(platform::ListBox& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.ListCount(); ++i) lines.push_back(list.List(i));
    return lines;
  }
};

TEST_F(CommandsTest, TheTargetListNamesTheAliveAndCrossesTheDead) {
  Shared.EnemyAlive[1] = false;
  ASSERT_TRUE(Battle->Command1.Press());
  std::string name = platform::FixedText("月の使者", 16);
  EXPECT_EQ(Lines(Battle->List2), (std::vector<std::string>{"キャンセル", name + "(1)", "×", name + "(3)"}));
  EXPECT_EQ(Shared.BattleMode, ModeAttack);
  EXPECT_FALSE(Battle->Command1.Enabled());
  EXPECT_FALSE(Battle->SSTab1.TabEnabled(0));
  EXPECT_FALSE(Battle->SSTab1.TabEnabled(1));
  EXPECT_TRUE(Shared.HeroActedFlag[Hero]);
  Battle->List2.ClickLine(2);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "その敵はすでに死んでいる");
  EXPECT_TRUE(Battle->List2.Visible());
  Battle->List2.ClickLine(3);  // the commit
  EXPECT_FALSE(Battle->List2.Visible());
  EXPECT_EQ(Shared.HeroesActed, 1);
  EXPECT_EQ(Shared.BattleTick, 0);
  EXPECT_TRUE(Battle->Timer1.Enabled());
  EXPECT_EQ(Battle->List2.ListIndex(), 3);
}

TEST_F(CommandsTest, SkillLinesAndTheChecksOfAChoice) {
  Game.WazaLearned[0] = True16;
  Game.WazaLearned[1] = True16;
  Game.MP[Hero] = 4;  // exactly the first technique's cost
  ASSERT_TRUE(Battle->Command3.Press());
  auto lines = Lines(Battle->List1);
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[1], "炎舞剣   (MP消費:4)");
  EXPECT_EQ(lines[2], "氷岩断絶剣   (MP消費:8)");
  EXPECT_EQ(lines[3], "未修得");
  Battle->List1.ClickLine(3);
  Battle->List1.ClickLine(2);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "未修得です");
  EXPECT_EQ(boxes[1].text, "MPが足りません");
  Battle->List1.ClickLine(1);  // affordable: on to the targets
  EXPECT_FALSE(Battle->List1.Visible());
  EXPECT_TRUE(Battle->List2.Visible());
  EXPECT_EQ(Battle->List1.ListIndex(), 1);
}

// The lists open over the command frame and over the status tabs beside
// it: where the technique list overlaps the tabs, the window shows the list.
TEST_F(CommandsTest, AnOpenListLiesOverTheStatusTabs) {
  Game.WazaLearned[0] = True16;
  ASSERT_TRUE(Battle->Command3.Press());
  ASSERT_TRUE(Battle->List1.Visible());
  QWidget* list = Battle->List1.Widget();
  const QImage window = Battle->Window()->grab().toImage();
  const QImage alone = list->grab().toImage();
  const QPoint origin = list->mapTo(Battle->Window(), QPoint(0, 0));
  // The tab control starts at x 168 and y 288; the list ends at x 201, y 380.
  const QRect overlap = QRect(168, 288, 201 - 168, 380 - 288);
  int checked = 0;
  for (int y = overlap.top(); y <= overlap.bottom(); ++y) {
    for (int x = overlap.left(); x <= overlap.right(); ++x) {
      const QPoint inList(x - 8, y - 280);
      ASSERT_EQ(window.pixel(origin + inList), alone.pixel(inList)) << "at (" << x << ", " << y << ")";
      ++checked;
    }
  }
  EXPECT_EQ(checked, 33 * 92);
}

TEST_F(CommandsTest, SpellsCommitAtOnceOrAskForATarget) {
  struct Case {
    int spell;
    bool target;
    std::int16_t mode;
  };
  for (Case c : {Case{2, true, ModeMagic}, Case{3, false, ModeHealMagic}, Case{5, false, ModeMagic},
                 Case{8, false, ModeHealMagic}}) {
    SCOPED_TRACE(c.spell);
    SetUp();
    for (auto& learned : Game.MagicLearned) learned = True16;
    Game.MP[Heroine] = 999;
    Battle->SSTab1.ClickTab(1);
    ASSERT_TRUE(Battle->Command2.Enabled());
    ASSERT_TRUE(Battle->Command2.Press());
    Battle->List1.ClickLine(c.spell);
    EXPECT_EQ(Battle->List2.Visible(), c.target);
    EXPECT_EQ(Battle->Timer1.Enabled(), !c.target);
    EXPECT_EQ(Shared.BattleMode, c.mode);
    TearDown();
  }
}

TEST_F(CommandsTest, TheBagListAndTheItemTarget) {
  Game.Inventory[3] = 1;  // a weapon
  ASSERT_TRUE(Battle->Command4.Press());
  auto lines = Lines(Battle->List3);
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines[5], "なし");
  EXPECT_FALSE(Battle->Command2.Enabled());
  EXPECT_FALSE(Battle->Command3.Enabled());
  Battle->List3.ClickLine(4);
  Battle->List3.ClickLine(5);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "それは使えません");
  EXPECT_EQ(boxes[1].text, "それは使えません");
  Battle->List3.ClickLine(1);  // item 47
  EXPECT_TRUE(Battle->List4.Visible());
  EXPECT_EQ(Lines(Battle->List4), (std::vector<std::string>{"キャンセル", "Tom     ", "Mia     "}));
  Battle->List4.ClickLine(0);  // back to the bag, the buttons still locked
  EXPECT_TRUE(Battle->List3.Visible());
  EXPECT_FALSE(Battle->Command1.Enabled());
  Battle->List3.ClickLine(1);
  Battle->List4.ClickLine(2);
  EXPECT_EQ(Shared.BattleMode, ModeItem);
  EXPECT_TRUE(Battle->Timer1.Enabled());
}

// The bag list opens at its first line every time, even after the last
// pick lay further down, where the player had scrolled to.
TEST_F(CommandsTest, TheBagListOpensAtItsTopAfterAPickFurtherDown) {
  Game.Inventory[17] = Game.Inventory[0];  // a second of the first slot's item, on line 18
  ASSERT_TRUE(Battle->Command4.Press());
  QScrollBar* scroll = static_cast<QListWidget*>(Battle->List3.Widget())->verticalScrollBar();
  QCoreApplication::processEvents();    // the list is laid out on screen
  scroll->setValue(scroll->maximum());  // the player drags the scroll bar down
  ASSERT_GT(scroll->value(), 0);
  Battle->List3.ClickLine(18);
  ASSERT_TRUE(Battle->List4.Visible());
  Battle->List4.ClickLine(1);  // the hero's action
  for (int n = 0; n < 1000 && Battle->Timer1.Enabled(); ++n) Battle->Timer1_Timer();
  ASSERT_FALSE(Battle->Timer1.Enabled());
  Battle->SSTab1.ClickTab(1);  // the heroine's turn to choose
  ASSERT_TRUE(Battle->Command4.Press());
  ASSERT_TRUE(Battle->List3.Visible());
  QCoreApplication::processEvents();
  EXPECT_EQ(scroll->value(), 0);
}

// The one standing chooses, then cancels: the fallen one's tab stays locked.
TEST_F(CommandsTest, ACancelKeepsAFaintedCharactersTabLocked) {
  for (const int standing : {Hero, Heroine}) {
    SCOPED_TRACE(standing == Hero ? "the heroine fainted" : "the hero fainted");
    if (standing == Heroine) {
      SetUp();  // a fresh battle, with the heroine's tab chosen
      ASSERT_TRUE(Battle->SSTab1.ClickTab(Heroine));
    }
    const int fallen = standing ^ 1;
    Shared.Fainted[static_cast<std::size_t>(fallen)] = true;
    ASSERT_TRUE(Battle->Command1.Press());
    Battle->List2.ClickLine(0);
    EXPECT_FALSE(Battle->List2.Visible());
    EXPECT_TRUE(Battle->Command1.Enabled());
    EXPECT_EQ(Battle->Command3.Enabled(), standing == Hero);  // 技
    EXPECT_EQ(Battle->Command2.Enabled(), standing == Heroine);  // 魔法
    EXPECT_TRUE(Battle->SSTab1.TabEnabled(standing));
    EXPECT_FALSE(Battle->SSTab1.TabEnabled(fallen));
    EXPECT_FALSE(Shared.HeroActedFlag[static_cast<std::size_t>(standing)]);
  }
}

TEST_F(CommandsTest, ABigEnemyIsOneLineStandingForSlotFive) {
  SetUp();
  StartBattle(2, Pick(0, 5), Pick(0, 4), true);
  ASSERT_TRUE(Battle->Command1.Press());
  EXPECT_EQ(Lines(Battle->List2), (std::vector<std::string>{"キャンセル", platform::FixedText("炎龍", 16)}));
}

}  // namespace
