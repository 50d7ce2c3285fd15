/*
 * These tests cover walking on the field. They check steps of four pixels per field tick, walls,
 * and screen edges that bring the hero onto the neighbouring screen's opposite side. They also
 * cover doors into interiors and the bottom edge back out, the save menu item m12 staying off
 * indoors, and the hidden screen opened by techniques. The rest cover a step onto a missing map,
 * encounter rolls, and the round boss spot. Each case writes only the map files it needs, named
 * map<row>-<col>.dat, and places the hero with StartGameAt.
 */
#include <algorithm>
#include <functional>

#include "battle/Battle.h"

#include "core/Main.h"
#include "platform/Random.h"
#include "core/State.h"
#include "platform/Form.h"
#include "tests/field/FieldFixture.h"

namespace {

using platform::KeyDown;
using platform::KeyLeft;
using platform::KeyRight;
using platform::KeyUp;

class WalkTest : public FieldTest {};

TEST_F(WalkTest, TheHeroWalksFourPixelsEveryTickOfTheFieldTimer) {
  WriteMap("map3-3.dat");
  StartGameAt(3, 3, 192, 96);
  Press(KeyRight);
  Tick(10);
  // Ten ticks at four pixels make 40. The five ticks after the release move nothing, but FieldTick
  // still counts all fifteen.
  EXPECT_EQ(Shared.HeroX, 192 + 40);
  Release(KeyRight);
  Tick(5);
  EXPECT_EQ(Shared.HeroX, 232);
  EXPECT_EQ(Shared.FieldTick, 15);
}

TEST_F(WalkTest, WallsStopTheHeroFacingThem) {
  WriteMap("map3-3.dat", Grass, {{{11, 6}, Wall}});  // left of the foot point's tile (12, 6)
  StartGameAt(3, 3, 192, 96);
  Press(KeyLeft);
  Tick(3);
  // The step is refused, yet the hero still turns to face the wall.
  EXPECT_EQ(Shared.HeroX, 192);
  EXPECT_EQ(Shared.FacingRow, FaceLeft);
}

TEST_F(WalkTest, ScreenEdgesArriveAtTheOppositeSide) {
  struct Case {
    const char* what;
    int key, x, y;
    int col, row, toX, toY;
  };
  // The arrival keeps the start's offset. Horizontal wraps shift x by 443, so x 20 arrives at 463
  // and x 21 at 464. Vertical wraps shift y by 206, so y 20 arrives at 226.
  const Case cases[] = {
      {"up from y 20", KeyUp, 200, 20, 3, 2, 200, 226},
      {"down from y 236", KeyDown, 200, 236, 3, 4, 200, 30},
      {"left from x 20", KeyLeft, 20, 100, 2, 3, 463, 100},
      {"left from x 21", KeyLeft, 21, 100, 2, 3, 464, 100},
      {"right from x 460", KeyRight, 460, 100, 4, 3, 17, 100},
      {"right from x 459", KeyRight, 459, 100, 4, 3, 16, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // These are the centre screen and its four neighbours above, below, left and right.
    for (const char* f : {"map3-3.dat", "map2-3.dat", "map4-3.dat", "map3-2.dat", "map3-4.dat"}) WriteMap(f);
    StartGameAt(3, 3, c.x, c.y);
    Press(c.key);
    Tick();
    Release(c.key);
    EXPECT_EQ(Shared.MapCol, c.col);
    EXPECT_EQ(Shared.MapRow, c.row);
    EXPECT_EQ(Shared.HeroX, c.toX);
    EXPECT_EQ(Shared.HeroY, c.toY);
    TearDown();
  }
}

TEST_F(WalkTest, AVerticalStepOnTheEntryColumnReturnsToTheScreenBefore) {
  for (const char* f : {"map3-3.dat", "map3-4.dat"}) WriteMap(f);
  StartGameAt(3, 3, 460, 100);
  Press(KeyRight);
  Tick();
  Release(KeyRight);
  ASSERT_EQ(Shared.MapCol, 4);
  ASSERT_EQ(Shared.HeroX, 17);
  Press(KeyDown);
  Tick();
  Release(KeyDown);
  // Only map3-3 and map3-4 exist. After stepping right onto column 4 at x 17, a down step leads
  // back to column 3 at x 464 instead of on to a screen below.
  EXPECT_EQ(Shared.MapCol, 3);
  EXPECT_EQ(Shared.HeroX, 464);
}

TEST_F(WalkTest, DoorsLeadIntoBuildingsAndTheBottomEdgeBackOut) {
  // A door (47) above the hero at (200, 100): column 12, row 5.
  WriteMap("map3-3.dat", Grass, {{{12, 5}, 47}});
  WriteMap("Book1.dat");
  StartGameAt(3, 3, 200, 100);
  ASSERT_TRUE(Main->m12.Enabled());
  Press(KeyUp);
  Tick();
  Release(KeyUp);
  EXPECT_TRUE(Shared.InSubMap);
  // The interior starts the hero at (232, 220). The outdoor spot is kept as the return point, and
  // both m12 and m11 go off.
  EXPECT_EQ(Shared.HeroX, 232);
  EXPECT_EQ(Shared.HeroY, 220);
  EXPECT_EQ(Shared.ReturnX, 200);
  EXPECT_EQ(Shared.ReturnY, 100);
  EXPECT_FALSE(Main->m12.Enabled());
  EXPECT_FALSE(Main->m11.Enabled());
  // Walk down out of the building: 220 -> 240 takes five steps.
  Press(KeyDown);
  Tick(5);
  Release(KeyDown);
  EXPECT_FALSE(Shared.InSubMap);
  EXPECT_EQ(Shared.HeroX, 200);
  EXPECT_EQ(Shared.HeroY, 100);
  EXPECT_EQ(Shared.MapCol, 3);
  EXPECT_TRUE(Main->m12.Enabled());
}

// A save made inside would load with the hero outdoors at the same spot.
TEST_F(WalkTest, SavingStaysOffInsideWhateverWindowOpensAndCloses) {
  struct Case {
    const char* window;
    std::function<void()> openAndClose;
  };
  const Case cases[] = {
      {"the about box", [] { Main->m35.Choose(); }},
      {"the character data", [] { Main->m32.Choose(); }},
      {"the settings", [] { Main->m33.Choose(); }},
      {"the item window", [] { Main->m22.Choose(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    SetUp();
    WriteMap("map3-3.dat", Grass, {{{12, 5}, 116}});
    WriteMap("Book1.dat");
    StartGameAt(3, 3, 200, 100);
    Press(KeyUp);
    Tick();
    Release(KeyUp);
    ASSERT_TRUE(Shared.InSubMap);
    ASSERT_FALSE(Main->m12.Enabled());
    c.openAndClose();
    // Activating twice shows that no activation turns saving back on while the hero is inside.
    Main->Form_Activate();  // the window closes: the main window is active again
    EXPECT_FALSE(Main->m12.Enabled());
    Main->Form_Activate();
    EXPECT_FALSE(Main->m12.Enabled());
    EXPECT_TRUE(Main->m2.Enabled());
    TearDown();
  }
}

TEST_F(WalkTest, FreshAndBookFInteriors) {
  struct Case {
    int col, row, door;
    const char* interior;
  };
  // The same door code leads to different interiors on different screens. On screen (2, 2), door
  // 131 leads to BookF.dat and door 47 to Book2.dat.
  for (Case c : {Case{1, 1, 47, "Fresh.dat"}, Case{3, 5, 116, "Fresh.dat"}, Case{2, 2, 131, "BookF.dat"},
                 Case{2, 2, 47, "Book2.dat"}}) {
    SCOPED_TRACE(c.interior);
    SetUp();
    Game.Round = 2;
    std::string outdoor = "map" + std::to_string(c.row) + "-" + std::to_string(c.col) + ".dat";
    WriteMap(outdoor, Grass, {{{12, 5}, c.door}});
    WriteMap(c.interior, Grass, {{{3, 3}, 135}});  // a mark to recognise it by
    StartGameAt(c.col, c.row, 200, 100);
    Game.Round = 2;
    Press(KeyUp);
    Tick();
    Release(KeyUp);
    EXPECT_TRUE(Shared.InSubMap);
    EXPECT_EQ(Shared.MapTile[3][3], 135);
    EXPECT_FALSE(Main->m12.Enabled());
    TearDown();
  }
}

TEST_F(WalkTest, TheHiddenScreenOpensWithTechniquesOneToNine) {
  for (int learned : {8, 9, 10}) {
    SCOPED_TRACE(learned);
    SetUp();
    WriteMap("map3-5.dat");
    WriteMap("map4-5.dat", Grass, {{{0, 0}, 8}});
    WriteMap("map4-6.dat", Grass, {{{0, 0}, 9}});
    StartGameAt(5, 3, 200, 236);
    // WazaLearned 0 to 8 must all be set. With eight learned the step lands on column 5, marked 8;
    // with nine or ten it lands on the hidden column 6, marked 9.
    for (int k = 0; k < learned; ++k) Game.WazaLearned[static_cast<std::size_t>(k)] = True16;
    Press(KeyDown);
    Tick();
    Release(KeyDown);
    EXPECT_EQ(Shared.MapRow, 4);
    EXPECT_EQ(Shared.MapCol, learned >= 9 ? 6 : 5);
    EXPECT_EQ(Shared.MapTile[0][0], learned >= 9 ? 9 : 8);
    TearDown();
  }
}

TEST_F(WalkTest, FromTheHiddenScreenEachWayLeadsToItsNeighbour) {
  struct Case {
    int key, x, y, col, row;
  };
  // Left from column 6 leads to column 4, while up and down lead to column 5 on rows 3 and 5.
  for (Case c : {Case{KeyRight, 460, 100, 7, 4}, Case{KeyLeft, 20, 100, 4, 4}, Case{KeyUp, 200, 20, 5, 3},
                 Case{KeyDown, 200, 236, 5, 5}}) {
    SetUp();
    for (const char* f : {"map4-6.dat", "map4-7.dat", "map4-4.dat", "map3-5.dat", "map5-5.dat"}) WriteMap(f);
    StartGameAt(6, 4, c.x, c.y);
    Press(c.key);
    Tick();
    Release(c.key);
    EXPECT_EQ(Shared.MapCol, c.col);
    EXPECT_EQ(Shared.MapRow, c.row);
    EXPECT_TRUE(boxes.empty());
    TearDown();
  }
}

TEST_F(WalkTest, AStepToAMissingMapIsReportedAndNotTaken) {
  WriteMap("map3-3.dat");
  StartGameAt(3, 3, 200, 236);
  Press(KeyDown);
  Tick(3);
  EXPECT_EQ(Shared.MapRow, 3);
  EXPECT_EQ(Shared.HeroY, 236);  // still where he stood, and stopped
  // Three ticks of a held key raise only one warning box. Tile (5, 5) still holding Grass shows
  // the current map was not replaced.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "警告");
  EXPECT_EQ(Shared.MapTile[5][5], Grass);
}

TEST_F(WalkTest, OnlyStepsRollForEncountersAndBuildingsNeverStartOne) {
  WriteMap("map3-3.dat", Grass, {{{12, 5}, 47}});
  WriteMap("Book1.dat");
  StartGameAt(3, 3, 200, 100);
  long before = platform::DrawsTaken();
  Tick(3);  // standing still rolls nothing
  // Standing still takes no random draw.
  EXPECT_EQ(platform::DrawsTaken(), before);
  platform::ScriptDraws({100.0f / 150.0f}, 0.0f);  // a roll of 100
  Press(KeyUp);
  Tick();
  Release(KeyUp);
  EXPECT_EQ(Shared.EncounterRoll, 100);
  EXPECT_TRUE(Shared.InSubMap);
  EXPECT_TRUE(Main->Visible());  // no battle inside a building
}

TEST_F(WalkTest, ARollOfOneHundredOutdoorsStartsABattleAndTheStepGoesOn) {
  WriteMap("map3-3.dat");
  StartGameAt(3, 3, 200, 100);
  Tick();  // the round's music starts
  commands.clear();
  platform::ScriptDraws({100.0f / 150.0f}, 0.0f);
  Press(KeyLeft);
  Tick();
  // The step that rolls the battle still moves the hero from 200 to 196. After that the field
  // timer is off, so the ten later ticks leave him there.
  EXPECT_EQ(Shared.HeroX, 196);
  EXPECT_TRUE(Battle->Visible());
  EXPECT_FALSE(Main->Visible());
  EXPECT_FALSE(Main->Timer1.Enabled());
  EXPECT_TRUE(Battle->Timer2.Enabled());
  // The tick keeps the music going first; then the step's roll closes it.
  auto status = std::find(commands.begin(), commands.end(), "status bgm1 mode");
  ASSERT_NE(status, commands.end());
  EXPECT_EQ(*(status + 1), "close bgm1");
  Tick(10);
  EXPECT_EQ(Shared.HeroX, 196);  // the field waits for the battle
}

TEST_F(WalkTest, TheRoundBossSpotStartsItsBattleOnEveryStepInside) {
  struct Case {
    int x, y;
    bool boss;
  };
  // The spot spans x 224 to 240 with y at most 116. The cases at x 220, x 244 and y 117 fall just
  // outside it.
  for (Case c : {Case{224, 116, true}, Case{240, 60, true}, Case{220, 100, false}, Case{244, 100, false},
                 Case{232, 117, false}}) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    SetUp();
    WriteMap("map1-4.dat");
    StartGameAt(4, 1, c.x, c.y);
    Press(KeyDown);
    Tick();
    EXPECT_EQ(Shared.BossEvent, c.boss);
    EXPECT_EQ(Battle->Visible(), c.boss);
    TearDown();
  }
}

}  // namespace
