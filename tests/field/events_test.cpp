#include <algorithm>

#include "core/Items.h"
#include "core/Main.h"
#include "platform/Clock.h"
#include "core/State.h"
#include "platform/Form.h"
#include "platform/Text.h"
#include "tests/field/FieldFixture.h"

namespace {

using platform::KeyDown;
using platform::KeyLeft;
using platform::KeyRight;
using platform::KeyUp;

constexpr int Chest = 36;
constexpr int Scroll = 73;
constexpr int Spring = 135;

class EventsTest : public FieldTest {
 protected:
  int Count(const std::string& command) { return static_cast<int>(std::count(commands.begin(), commands.end(), command)); }
  // The hero standing on the tile at (12, 6) of screen (col, row).
  void StandOn(int col, int row, int tile) {
    WriteMap("map" + std::to_string(row) + "-" + std::to_string(col) + ".dat", Grass, {{{12, 6}, tile}});
    StartGameAt(col, row, 200, 100);
  }
  void FillBag() {
    for (int s = 0; s < 20; ++s) Game.Inventory[static_cast<std::size_t>(s)] = 47;
    Game.ItemCount = 20;
  }
};

TEST_F(EventsTest, ChestZeroGivesItsRoundsItem) {
  for (int round : {1, 2}) {
    SCOPED_TRACE(round);
    SetUp();
    StandOn(3, 3, Chest);
    Game.Round = static_cast<std::int16_t>(round);
    Tick();
    int expected = round == 1 ? 1 : 5;
    EXPECT_EQ(Game.Inventory[3], expected);
    EXPECT_EQ(Game.ItemCount, 4);
    EXPECT_EQ(Game.ChestFlags[0], False16);
    EXPECT_FALSE(Main->Timer1.Enabled());
    EXPECT_TRUE(Main->Timer2.Enabled());
    TearDown();
  }
}

TEST_F(EventsTest, TheMessagePausePlaysTheJingleOnceBlinksAndEndsWithAClick) {
  StandOn(3, 3, Chest);
  Tick();  // the chest opens
  LookupItem(1);
  std::string name = Shared.ItemRec.Name;
  EXPECT_EQ(Main->Label6[0].Caption(), name);
  EXPECT_EQ(Main->Label6[1].Caption(), "を手に入れた");
  std::vector<bool> prompt;
  for (int t = 0; t < 20; ++t) {
    platform::Clock::Advance(50);
    prompt.push_back(Main->Label7.Visible());
  }
  EXPECT_TRUE(Main->Picture5.Visible());
  EXPECT_EQ(Count("play snd1 from 0"), 1);
  // 250 ms off, 250 ms on (the first tick is MsgTick 1).
  EXPECT_EQ(prompt, (std::vector<bool>{false, false, false, false, true, true, true, true, true, false,
                                       false, false, false, false, true, true, true, true, true, false}));
  Game.HP[0] = 5;
  ClickView();
  EXPECT_FALSE(Main->Picture5.Visible());
  EXPECT_EQ(Shared.MsgTick, 0);
  EXPECT_EQ(Main->Label5[0].Caption(), "HP ：5/120");
  EXPECT_TRUE(Main->Timer1.Enabled());
  EXPECT_FALSE(Main->Timer2.Enabled());
  Tick(5);
  EXPECT_FALSE(Main->Timer2.Enabled());  // the chest is open now
}

TEST_F(EventsTest, AScrollTeachesBothCharactersItsSkill) {
  StandOn(1, 3, Scroll);
  Game.Round = 2;
  Tick();
  EXPECT_EQ(Game.Inventory[Shared.ScrollSlot], 40);
  EXPECT_EQ(Game.WazaLearned[3], True16);
  EXPECT_EQ(Game.MagicLearned[3], True16);
  EXPECT_EQ(Game.WazaLearned[2], False16);
  EXPECT_EQ(Game.ScrollFlags[0], False16);
}

TEST_F(EventsTest, AFullBagWarnsOncePerVisitWithItsOwnText) {
  struct Case {
    int col, row, tile;
    const char* text;
  };
  for (Case c : {Case{3, 3, Chest, "アイテムがいっぱいです。"}, Case{1, 3, Scroll, "アイテムがいっぱいです"}}) {
    SCOPED_TRACE(c.text);
    SetUp();
    // Two event tiles side by side, then grass.
    WriteMap("map" + std::to_string(c.row) + "-" + std::to_string(c.col) + ".dat", Grass,
             {{{12, 6}, c.tile}, {{13, 6}, c.tile}});
    StartGameAt(c.col, c.row, 200, 100);
    FillBag();
    Press(KeyRight);
    Tick(12);  // walking along the two tiles and off them
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, c.text);
    EXPECT_EQ(boxes[0].title, "警告");
    EXPECT_FALSE(Shared.MoveRight);  // the box stopped the hero
    // Walking on: off the tiles and back onto them warns again.
    Press(KeyRight);
    Tick(8);
    Release(KeyRight);
    Press(KeyLeft);
    Tick(9);
    Release(KeyLeft);
    Tick(2);
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(Game.ItemCount, 20);
    TearDown();
  }
}

TEST_F(EventsTest, TheSpringRestoresOncePerVisit) {
  StandOn(2, 3, Spring);
  Game.HP = {3, 4, 0};
  Game.MP = {1, 2, 0};
  Tick();
  EXPECT_EQ(Game.HP[0], 120);
  EXPECT_EQ(Game.MP[1], 30);
  EXPECT_EQ(Main->Label6[0].Caption(), "HP・MP全回復！");
  EXPECT_TRUE(Shared.MessagePending);
  Game.HP[0] = 3;
  ClickView();
  EXPECT_FALSE(Shared.MessagePending);
  Tick(5);  // still standing on it: no second recovery
  EXPECT_EQ(Game.HP[0], 3);
  EXPECT_FALSE(Main->Picture5.Visible());
  // Off the spring onto the grass and back: it restores again.
  Press(KeyRight);
  Tick(6);
  Release(KeyRight);
  EXPECT_EQ(Game.HP[0], 3);
  Press(KeyLeft);
  Tick(6);
  Release(KeyLeft);
  EXPECT_EQ(Game.HP[0], 120);
}

TEST_F(EventsTest, AnEventDuringAnUnfinishedPausePlaysNoSecondJingle) {
  WriteMap("map3-3.dat", Grass, {{{12, 6}, Chest}, {{13, 6}, Spring}});
  StartGameAt(3, 3, 200, 100);
  Tick();
  platform::Clock::Advance(100);  // the pause runs: the jingle has played
  ASSERT_GT(Shared.MsgTick, 0);
  // A closing screen restarts the field under the message; the hero walks
  // onto the spring next door.
  Main->Timer1.setEnabled(true);
  Press(KeyRight);
  Tick(4);
  Release(KeyRight);
  platform::Clock::Advance(200);
  EXPECT_TRUE(Shared.MessagePending);
  EXPECT_EQ(Count("play snd1 from 0"), 1);
}

}  // namespace
