// The whole way from the title to the second round: a new game, the
// opening, a walk to the dragon's spot, the boss battle won, its scene, and
// round 2 on the field.
#include "battle/Battle.h"
#include "core/InputName.h"
#include "core/Main.h"
#include "core/State.h"
#include "platform/Clock.h"
#include "platform/Form.h"
#include "platform/Random.h"
#include "tests/battle/BattleFixture.h"

namespace {

class JourneyTest : public BattleTest {};

TEST_F(JourneyTest, FromTheTitleToRoundTwo) {
  WriteMap("map3-3.dat");
  WriteMap("map1-4.dat");
  platform::Form::SetModalDriver([](platform::Form&) {
    InputName->Text1[0].setText("アレン");
    InputName->Text1[1].setText("ミア");
    InputName->OKButton.Press();
  });
  Main->Show();
  ASSERT_TRUE(Main->Command1.Press());
  for (int line = 0; line < 20; ++line) {
    platform::Clock::Advance(50);
    ClickView();
  }
  ASSERT_TRUE(Shared.OpeningDone);
  ASSERT_TRUE(Main->Timer1.Enabled());

  // Straight to screen (4, 1), two steps below the dragon's spot: the
  // second step is taken from its edge.
  Shared.MapCol = 4;
  Shared.MapRow = 1;
  Shared.HeroX = 232;
  Shared.HeroY = 120;
  Main->Form_Activate();
  Press(platform::KeyUp);
  Tick();
  ASSERT_FALSE(Shared.BossEvent);
  Tick();
  Release(platform::KeyUp);
  ASSERT_TRUE(Shared.BossEvent);
  ASSERT_TRUE(Battle->Visible());
  EXPECT_EQ(Shared.MonsterKind, 0);
  EXPECT_EQ(Shared.EnemyHP[4], 7000);

  // One blow finishes a dragon worn down to 1 HP.
  Shared.EnemyHP[4] = 1;
  ASSERT_TRUE(Battle->Command1.Press());
  ASSERT_TRUE(Battle->List2.ClickLine(1));
  for (int t = 0; t < 40 && !Battle->Picture10.Visible(); ++t) Tick();
  ASSERT_TRUE(Battle->Picture10.Visible());
  EXPECT_FALSE(Shared.EnemyAlive[4]);
  EXPECT_EQ(Game.Exp[Hero], 10000);
  EXPECT_GT(Game.Level[Hero], 1);

  // A click on the view leaves the battle; the scene after the boss runs.
  ASSERT_TRUE(Battle->Picture1.ClickAt(100, 100));
  EXPECT_FALSE(Battle->Visible());
  EXPECT_TRUE(Main->Timer3.Enabled());
  platform::Clock::Advance(50);
  EXPECT_EQ(Main->Label8.Caption(), Shared.StoryText[21]);
  ClickView();
  ClickView();

  EXPECT_EQ(Game.Round, 2);
  EXPECT_EQ(Game.StoryLine, 24);
  EXPECT_FALSE(Shared.BossEvent);
  EXPECT_TRUE(Main->Timer1.Enabled());
  EXPECT_EQ(Shared.HeroX, 208);
  EXPECT_EQ(Shared.HeroY, 112);
  // The field music of round 2 starts with the next tick.
  commands.clear();
  Tick();
  EXPECT_NE(std::find(commands.begin(), commands.end(), "play bgm2 from 0"), commands.end());
}

}  // namespace
