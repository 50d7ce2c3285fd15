/*
 * These tests drive the story scenes through the main window: the opening after a new game, the
 * scenes after the first, third and final bosses, and the quit box opened during a scene. Each
 * test sets up state with the fixture's WriteMap and StartGameAt or with AfterBoss. Dialogue
 * advances the clock by one dialogue tick, and ClickView moves the text one line on. The checks
 * then read StoryLine, Round, the shared flags, and which of Timer1 (the field) or Timer3 (the
 * dialogue) is running.
 */
#include <functional>

#include "battle/Battle.h"
#include "core/InputName.h"
#include "core/Main.h"
#include "core/State.h"
#include "platform/Clock.h"
#include "platform/Form.h"
#include "platform/Random.h"
#include "screens/Ending.h"
#include "tests/field/FieldFixture.h"
#include "tests/support/Input.h"

namespace {

class StoryTest : public FieldTest {
 protected:
  // The modal driver runs when the name entry opens modally during Command1's press. At that point
  // it fills both name boxes and presses OK, so the captured references to hero and heroine are
  // still alive.
  void NewGame(const std::string& hero, const std::string& heroine) {
    platform::Form::SetModalDriver([&](platform::Form&) {
      InputName->Text1[0].setText(hero);
      InputName->Text1[1].setText(heroine);
      InputName->OKButton.Press();
    });
    Main->Show();
    Main->Command1.Press();
  }
  // Fifty milliseconds make one dialogue tick, so the ten calls in the blink test give ten
  // samples.
  void Dialogue() { platform::Clock::Advance(50); }
  // A scene after a boss, as the main window's activation after the battle
  // starts it.
  void AfterBoss(int round, int line, bool finalBoss = false) {
    // map3-3 is where round two starts and map0-0 is where the cave starts. (232, 100) on column
    // 4, row 1 lies inside the round boss spot that the walk tests probe.
    WriteMap("map3-3.dat");
    WriteMap("map0-0.dat");
    WriteMap("map1-4.dat");
    StartGameAt(4, 1, 232, 100);
    Game.Round = static_cast<std::int16_t>(round);
    Game.StoryLine = static_cast<std::int16_t>(line);
    // A round boss scene runs on BossEvent alone, while the final scene runs on InCave with
    // FinalBossBeaten set instead.
    Shared.BossEvent = !finalBoss;
    Shared.InCave = finalBoss;
    Shared.FinalBossBeaten = finalBoss;
    Main->Form_Activate();
  }
};

TEST_F(StoryTest, ANewGameTellsTheOpeningLineByLineThenTheHeroWalks) {
  WriteMap("map3-3.dat");
  NewGame("アレン", "Mia");
  EXPECT_TRUE(Shared.GameStarted);
  EXPECT_FALSE(InputName.Loaded());
  EXPECT_FALSE(Main->Command1.Visible());
  // The name is padded with spaces to eight characters.
  EXPECT_EQ(Game.HeroName[0], "アレン     ");
  EXPECT_TRUE(Main->Timer3.Enabled());
  EXPECT_FALSE(Main->m1.Enabled());
  // The opening has twenty lines, each shown on a tick and passed by a click. After the last click
  // StoryLine stands at 21 and the field takes over.
  for (int line = 0; line < 20; ++line) {
    Dialogue();
    EXPECT_EQ(Main->Label8.Caption(), Shared.StoryText[static_cast<std::size_t>(line)]);
    EXPECT_TRUE(Main->Picture9.Visible());
    // The speaker's face: the hero on even lines, the heroine on odd ones.
    auto& face = line % 2 == 0 ? Main->Picture7 : Main->Picture8;
    EXPECT_EQ(Main->Picture9.Image().copy(0, 0, 48, 48), face.Image().copy(0, 0, 48, 48));
    ClickView();
  }
  EXPECT_TRUE(Shared.OpeningDone);
  EXPECT_EQ(Game.StoryLine, 21);
  EXPECT_FALSE(Main->Timer3.Enabled());
  EXPECT_FALSE(Main->Picture5.Visible());
  for (auto* m : {&Main->m1, &Main->m12, &Main->m2, &Main->m3}) EXPECT_TRUE(m->Enabled());
  Main->DeliverKey(platform::KeyDown, true);
  Tick(4);
  // Four ticks at four pixels each move the hero 16 pixels down.
  EXPECT_EQ(Shared.HeroY, 96 + 16);
}

// The game handles no double-click: its second press is not a click.
TEST_F(StoryTest, ADoubleClickOnTheViewAdvancesOneLine) {
  WriteMap("map3-3.dat");
  NewGame("アレン", "Mia");
  Dialogue();
  ASSERT_EQ(Main->Label8.Caption(), Shared.StoryText[0]);
  input::DoubleClick(Main->Picture1.Widget(), {300, 200});
  Dialogue();
  EXPECT_EQ(Main->Label8.Caption(), Shared.StoryText[1]);
  ClickView();
  Dialogue();
  EXPECT_EQ(Main->Label8.Caption(), Shared.StoryText[2]);
}

TEST_F(StoryTest, ClicksAtTheTitleChangeNothing) {
  Main->Show();
  ClickView();
  ClickView();
  EXPECT_EQ(Game.StoryLine, 0);
  EXPECT_FALSE(Shared.OpeningDone);
}

TEST_F(StoryTest, ThePromptBlinksOnTwoDialogueTicksOfFive) {
  WriteMap("map3-3.dat");
  NewGame("A", "B");
  std::vector<bool> seen;
  for (int t = 0; t < 10; ++t) {
    Dialogue();
    seen.push_back(Main->Label7.Visible());
  }
  // The prompt shows on the third and fourth tick of every five.
  EXPECT_EQ(seen, (std::vector<bool>{false, false, true, true, false, false, false, true, true, false}));
}

TEST_F(StoryTest, TheFirstBossSceneLeadsIntoRoundTwo) {
  AfterBoss(1, 21);
  EXPECT_TRUE(Main->Timer3.Enabled());
  Dialogue();
  EXPECT_EQ(Main->Picture9.Image().copy(0, 0, 48, 48), Main->Picture8.Image().copy(0, 0, 48, 48));
  // Emptying a few chests and a scroll and raising FieldTick shows that the start of round two
  // refills all 15 chests and 4 scrolls and resets the tick.
  for (auto k : {3, 7, 14}) Game.ChestFlags[k] = False16;
  Game.ScrollFlags[1] = False16;
  Shared.FieldTick = 99;
  ClickView();
  EXPECT_EQ(Game.StoryLine, 22);
  // The second click ends the scene, so StoryLine jumps from 22 to 24 and the round becomes 2.
  ClickView();
  EXPECT_EQ(Game.Round, 2);
  EXPECT_EQ(Game.StoryLine, 24);
  EXPECT_FALSE(Shared.BossEvent);
  EXPECT_EQ(Shared.MapCol, 3);
  EXPECT_EQ(Shared.MapRow, 3);
  EXPECT_EQ(Shared.HeroX, 208);
  EXPECT_EQ(Shared.HeroY, 112);
  for (int k = 0; k < 15; ++k) EXPECT_EQ(Game.ChestFlags[static_cast<std::size_t>(k)], True16);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Game.ScrollFlags[static_cast<std::size_t>(k)], True16);
  EXPECT_EQ(Shared.FieldTick, 0);
  EXPECT_TRUE(Main->Timer1.Enabled());
  EXPECT_TRUE(Main->m12.Enabled());
}

TEST_F(StoryTest, TheThirdBossSceneLeadsIntoTheCave) {
  AfterBoss(3, 28);
  for (int i = 0; i < 3; ++i) ClickView();
  EXPECT_EQ(Game.Round, CaveRound);
  EXPECT_TRUE(Shared.InCave);
  EXPECT_FALSE(Shared.BossEvent);
  EXPECT_EQ(Game.StoryLine, 32);
  EXPECT_EQ(Shared.MapCol, 0);
  EXPECT_EQ(Shared.MapRow, 0);
  EXPECT_EQ(Shared.HeroX, 232);
  EXPECT_EQ(Shared.HeroY, 224);
  EXPECT_FALSE(Main->m12.Enabled());
  EXPECT_TRUE(Main->m1.Enabled());
  EXPECT_TRUE(Main->m2.Enabled());
  EXPECT_TRUE(Main->m3.Enabled());
  Main->Form_Activate();  // the cave keeps saving off
  EXPECT_FALSE(Main->m12.Enabled());
}

TEST_F(StoryTest, CancellingTheCloseBoxPutsBackWhatRanBefore) {
  struct Case {
    const char* what;
    std::function<void()> start;
    bool fieldRuns;  // the field tick ran before the box opened
  };
  const Case cases[] = {
      {"the opening", [this] {
         WriteMap("map3-3.dat");
         NewGame("アレン", "Mia");
       },
       false},
      {"the scene after the first boss, beside its spot", [this] { AfterBoss(1, 21); }, false},
      {"walking on the field", [this] {
         WriteMap("map3-3.dat");
         StartGameAt(3, 3, 200, 100);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a fresh fixture, so the one set up before the loop is torn down first.
    TearDown();
    SetUp();
    c.start();
    Dialogue();
    const std::int16_t line = Game.StoryLine;
    const std::string caption = Main->Label8.Caption();
    Answer(platform::vbCancel);
    Main->Window()->close();  // the player closes the main window, then thinks better of it
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "終了しますか？");
    // Whichever timer ran before the box, field or dialogue, is running again after the cancel.
    EXPECT_EQ(Main->Timer1.Enabled(), c.fieldRuns);
    EXPECT_EQ(Main->Timer3.Enabled(), !c.fieldRuns);
    // The player holds an arrow down; an encounter would come at every step.
    const std::int16_t x = Shared.HeroX, y = Shared.HeroY;
    platform::ScriptDraws({}, 100.5f / 150.0f);
    Press(platform::KeyDown);
    Tick(8);
    Release(platform::KeyDown);
    if (c.fieldRuns) {
      EXPECT_NE(Shared.HeroY, y);
      continue;
    }
    // During a scene the held key neither moves the hero nor starts a battle, even with a roll
    // that would start one at every step.
    EXPECT_EQ(Shared.HeroX, x);
    EXPECT_EQ(Shared.HeroY, y);
    EXPECT_FALSE(::Battle.Loaded() && ::Battle->Visible());
    EXPECT_TRUE(Main->Visible());
    Dialogue();
    EXPECT_EQ(Main->Label8.Caption(), caption);
    EXPECT_TRUE(Main->Picture5.Visible());
    ClickView();  // the scene goes on
    Dialogue();
    EXPECT_EQ(Game.StoryLine, line + 1);
  }
}

TEST_F(StoryTest, TheFinalSceneEndsInTheEndingWindow) {
  AfterBoss(4, 32, true);
  EXPECT_TRUE(Main->Timer3.Enabled());
  for (int i = 0; i < 12; ++i) ClickView();
  EXPECT_EQ(Game.StoryLine, 44);
  EXPECT_TRUE(::Main.Loaded());
  ClickView();
  EXPECT_FALSE(::Main.Loaded());
  EXPECT_TRUE(Ending->Visible());
}

}  // namespace
