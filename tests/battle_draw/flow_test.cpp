// The effects inside their real action sequences: whatever a technique or a
// spell draws is gone once the sequence has redrawn the scene, and the view
// stands at rest again.
#include "battle/BattleModules.h"
#include "core/State.h"
#include "tests/battle_draw/DrawFixture.h"

namespace {

class EffectInAction : public DrawTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    for (int c = 0; c < 2; ++c) {
      Game.HP[static_cast<std::size_t>(c)] = 100;
      Game.MP[static_cast<std::size_t>(c)] = 999;
    }
    for (auto& hp : Shared.EnemyHP) hp = 30000;
  }
  // Runs the action of `mode` tick by tick up to `lastTick`.
  void RunUpTo(std::int16_t mode, int lastTick) {
    Shared.BattleMode = mode;
    Shared.BattleTick = 0;
    while (Shared.BattleTick < lastTick) {
      Shared.BattleTick += 2;
      if (mode == ModeWaza) BattleAction::WazaAttackAction();
      if (mode == ModeMagic) BattleAction::MagicAttackAction();
      if (mode == ModeHealMagic) BattleAction::MagicHealAction();
    }
  }
  // The view matches the scene as it was, except inside the rectangle.
  ::testing::AssertionResult SceneBackExcept(const QImage& scene, int ex, int ey, int ew, int eh) {
    for (int y = 0; y < 264; ++y) {
      for (int x = 0; x < 432; ++x) {
        bool excepted = x >= ex && x < ex + ew && y >= ey && y < ey + eh;
        if (!excepted && View().pixel(x, y) != scene.pixel(x, y)) {
          return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") still shows the effect";
        }
      }
    }
    return ::testing::AssertionSuccess();
  }
  void ExpectAtRest() {
    EXPECT_EQ(Battle->Picture1.LeftTwips(), 120.0f);
    EXPECT_EQ(Battle->Picture1.TopTwips(), 120.0f);
  }
};

TEST_P(EffectInAction, TechniqueLeavesNoTraceAfterTheRedraw) {
  const int k = GetParam();
  OrdinaryBattle(4, 4);
  Battle->SSTab1.setTab(0);
  ChooseSkill(k);
  ChooseTarget(2);
  QImage scene = View().copy();
  RunUpTo(ModeWaza, 48);
  // Only the hero's walk back differs: he stands at 361 at tick 48.
  EXPECT_TRUE(SceneBackExcept(scene, 360, 132, 72, 66));
  EXPECT_TRUE(ShowsChar(0, 361, 140, 0, false));
  ExpectAtRest();
}

TEST_P(EffectInAction, SpellLeavesNoTraceAfterTheRedraw) {
  const int k = GetParam();
  OrdinaryBattle(7, 3);
  Battle->SSTab1.setTab(1);
  ChooseSkill(k);
  ChooseTarget(1);
  QImage scene = View().copy();
  bool heal = k == 3 || k == 8;
  RunUpTo(heal ? ModeHealMagic : ModeMagic, heal ? 26 : 48);
  if (heal) {
    // The party block is redrawn at tick 26 with both at home.
    EXPECT_TRUE(SceneBackExcept(scene, 0, 0, 0, 0));
  } else {
    EXPECT_TRUE(SceneBackExcept(scene, 360, 198, 72, 66));
    EXPECT_TRUE(ShowsChar(1, 381, 200, 0, false));
  }
  ExpectAtRest();
}

INSTANTIATE_TEST_SUITE_P(Skills, EffectInAction, ::testing::Range(1, 11));

// A walk sheet whose frames are ink from edge to edge shows every pixel a
// step leaves behind: the hero walking back from his acting pose leaves none.
TEST_F(DrawTest, TheHerosStepBackLeavesNoStripOfHisSprite) {
  struct Case {
    const char* what;
    std::int16_t mode;
    int lastTick, turn;
  };
  const Case cases[] = {{"plain attack", ModeAttack, 28, 25}, {"technique", ModeWaza, 48, 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QImage& sheet = Battle->Picture2.Image();
    for (int y = 96; y < 128; ++y) {
      for (int x = 0; x < 72; ++x) sheet.setPixel(x, y, qRgb(255, 0, 255));
      for (int x = 72; x < 144; ++x) sheet.setPixel(x, y, qRgb(255, 255, 255));
    }
    OrdinaryBattle(4, 4);
    Battle->SSTab1.setTab(0);
    ChooseSkill(1);
    ChooseTarget(2);
    for (int ch = 0; ch < 2; ++ch) Game.MP[static_cast<std::size_t>(ch)] = 999;
    for (auto& hp : Shared.EnemyHP) hp = 30000;
    Shared.BattleMode = c.mode;
    Shared.BattleTick = 0;
    while (Shared.BattleTick < c.lastTick) {
      Shared.BattleTick += 2;
      if (c.mode == ModeAttack) BattleAction::AttackAction();
      if (c.mode == ModeWaza) BattleAction::WazaAttackAction();
    }
    // He stands at 361 at the last tick of his walk back; his acting pose
    // stood from 355.
    const int heroX = 355 + 2 * (c.lastTick - c.turn);
    ASSERT_EQ(heroX, 361);
    EXPECT_TRUE(ShowsBackground(340, 140, heroX - 340, 56));
    EXPECT_TRUE(ShowsChar(0, heroX, 140, c.lastTick % 3, false));
  }
}

}  // namespace
