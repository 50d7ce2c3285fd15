// The heroine's spells: where they aim, what each frame draws, the shakes,
// the random sparkles and fireballs, the sounds and the name plate.
#include <QColor>
#include <map>
#include <vector>

#include "battle/BattleModules.h"
#include "core/State.h"
#include "platform/Random.h"
#include "tests/battle_draw/DrawFixture.h"

namespace {

class MagicTest : public DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    // Spell k is named "spell" followed by k + 1 at index k, so the line chosen for spell 7 reads
    // "spell7" on the name plate.
    for (int k = 0; k < 10; ++k) Shared.MagicName[static_cast<std::size_t>(k)] = "spell" + std::to_string(k + 1);
    // Tab 1 is the page ChooseSkill picks spells from; the technique tests pick from tab 0.
    Battle->SSTab1.setTab(1);
  }
  // Casts spell k on frames from..to, returning the sounds sent per frame.
  std::map<int, std::vector<std::string>> Cast(int k, int from = 6, int to = 24) {
    ChooseSkill(k);
    std::map<int, std::vector<std::string>> sent;
    for (int f = from; f <= to; f += 2) {
      // Cleared before every frame, so each entry of the map holds only the sound commands that
      // one frame sent.
      commands.clear();
      // Frames run 6, 8, … 24 by default, the ten even ticks of the effect.
      MagicAction::ShowMagicEffect(static_cast<std::int16_t>(f), static_cast<std::int16_t>(k));
      sent[f] = commands;
    }
    return sent;
  }
};

TEST_F(MagicTest, TargetCornersMatchTheEnemySlots) {
  OrdinaryBattle(4, 4);
  // Slot corners in slot order; the big-enemy point (120, 140) stays the same whichever slot is
  // chosen.
  const int x[] = {30, 60, 120, 150}, y[] = {90, 180, 90, 180};
  for (int t = 1; t <= 4; ++t) {
    ChooseTarget(t);
    MagicAction::SetMagicTargetPos();
    EXPECT_EQ(Shared.MagicX, x[t - 1]);
    EXPECT_EQ(Shared.MagicY, y[t - 1]);
    EXPECT_EQ(Shared.MagicBigX, 120);
    EXPECT_EQ(Shared.MagicBigY, 140);
  }
}

TEST_F(MagicTest, OneEnemySpellsAimAtTheBigEnemysMiddle) {
  for (int battle = 0; battle < 3; ++battle) {
    if (battle == 0) RoundBossBattle(1);
    if (battle == 1) CaveBattle();
    if (battle == 2) BigMonsterBattle();
    for (int k : {1, 2}) {
      ChooseTarget(battle + 1);  // whatever line is chosen
      Cast(k, 6, 6);
      EXPECT_EQ(Shared.MagicX, 120) << "battle " << battle << " spell " << k;
      EXPECT_EQ(Shared.MagicY, 140);
      if (k == 1) {
        EXPECT_TRUE(ShowsCell(96, 96, 120, 140, 96, 96));
      }
    }
  }
}

TEST_F(MagicTest, FireBreathBurnsOnTheChosenEnemy) {
  OrdinaryBattle(4, 4);
  ChooseTarget(3);
  Cast(1);
  // Target 3 is the slot whose corner is (120, 90), so the flame lands there and not at the
  // big-enemy point.
  EXPECT_TRUE(ShowsCell(96, 96, 120, 90, 96, 96));
}

TEST_F(MagicTest, IceShardsCloseInThenHoldCrossedOverTheTarget) {
  OrdinaryBattle(4, 4);
  ChooseTarget(1);  // corner (30, 90)
  // Worked example at frame 12 with target (30, 90): x = 30 - 60 + 120 - 48 = 42 and y = 90 - 60 +
  // 120 - 48 = 102.
  auto sent = Cast(2, 6, 12);
  // d = 48 at frame 12: shard i at (X - 60 + 120 (i mod 2) -+ 48, ...).
  EXPECT_TRUE(ShowsCell(96, 120, 30 - 60 + 120 - 48, 90 - 60 + 120 - 48, 48, 48));
  // Frames 6 to 12 are silent; the shards' sound starts only on frame 14.
  for (auto& [f, s] : sent) EXPECT_TRUE(s.empty()) << "frame " << f;
  sent = Cast(2, 14, 24);
  EXPECT_EQ(sent[14], std::vector<std::string>{"play snd10 from 0"});
  // d = 64: the four shards at (X +- 4, Y +- 4), the last drawn on top.
  EXPECT_TRUE(ShowsCell(96, 120, 30 - 60 + 120 - 64, 90 - 60 + 120 - 64, 48, 48));
}

struct ShakeCase {
  const char* name;
  int spell;
  bool sideways;
  // Offset in twips that the view moves by on a shaken frame; sideways picks Left over Top.
  float step;
};

class Shakes : public MagicTest, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(Shakes, ViewMovesOnEvenHalfFramesAndComesBackToRest) {
  const auto& c = GetParam();
  OrdinaryBattle(4, 3);
  auto& view = Battle->Picture1;
  ChooseSkill(c.spell);
  for (int f = 6; f <= 24; f += 2) {
    MagicAction::ShowMagicEffect(static_cast<std::int16_t>(f), static_cast<std::int16_t>(c.spell));
    // (f / 2) is odd on frames 6, 10, 14, 18 and 22, which are shifted by -step; frames 8, 12, …
    // 24 sit at rest. Example: Earthquake at frame 6 gives Left 120 - 50 = 70 twips.
    float moved = (f / 2) % 2 == 1 ? -c.step : 0.0f;
    EXPECT_EQ(view.LeftTwips(), 120.0f + (c.sideways ? moved : 0.0f)) << "frame " << f;
    EXPECT_EQ(view.TopTwips(), 120.0f + (c.sideways ? 0.0f : moved)) << "frame " << f;
  }
  // Frame 24 is a rest frame, so after the last frame the view is back at 120 twips, which is 8
  // pixels.
  EXPECT_EQ(view.Left(), 8);
  EXPECT_EQ(view.Top(), 8);
}

INSTANTIATE_TEST_SUITE_P(Spells, Shakes,
                         ::testing::Values(ShakeCase{"Earthquake", 4, true, 50}, ShakeCase{"SunPresenter", 6, false, 20},
                                           ShakeCase{"DarkPressure", 7, false, 20}, ShakeCase{"GeoSplit", 10, false, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MagicTest, SoundsStartOnTheirFrames) {
  OrdinaryBattle(4, 3);
  ChooseTarget(1);
  // Expected frames per spell. Spells 6, 7 and 10 resend their sound on every frame, and the rest
  // send it once.
  struct { int spell; const char* sound; std::vector<int> frames; } cases[] = {
      {1, "play snd3 from 0", {6}},
      {2, "play snd10 from 0", {14}},
      {3, "play snd5 from 0", {6}},
      {4, "play snd6 from 0", {6}},
      {5, "play snd8 from 0", {10}},
      {6, "play snd3 from 0", {6, 8, 10, 12, 14, 16, 18, 20, 22, 24}},
      {7, "play snd9 from 0", {6, 8, 10, 12, 14, 16, 18, 20, 22, 24}},
      {8, "play snd5 from 0", {6}},
      {9, "play snd4 from 0", {6}},
      {10, "play snd4 from 0", {6, 8, 10, 12, 14, 16, 18, 20, 22, 24}},
  };
  for (const auto& c : cases) {
    auto sent = Cast(c.spell);
    std::vector<int> frames;
    // std::map walks frames in ascending order, so frames comes out sorted and can be compared
    // whole with c.frames.
    for (auto& [f, s] : sent) {
      if (!s.empty()) frames.push_back(f);
      for (auto& command : s) EXPECT_EQ(command, c.sound) << "spell " << c.spell << " frame " << f;
      // A frame never sends more than one command, even when the spell's sound repeats.
      EXPECT_LE(s.size(), 1u);
    }
    EXPECT_EQ(frames, c.frames) << "spell " << c.spell;
  }
}

TEST_F(MagicTest, ThunderWhitensTheWholeViewOnFrameTenOnly) {
  OrdinaryBattle(4, 3);
  QImage before = View().copy();
  auto sent = Cast(5, 6, 8);
  // Frames 6 and 8 of the thunder spell draw nothing at all.
  EXPECT_EQ(View(), before);
  Cast(5, 10, 24);
  // Built with the view's own size and format, so the QImage comparison checks pixels only.
  QImage white(View().size(), View().format());
  white.fill(QColor(255, 255, 255));
  EXPECT_EQ(View(), white);
}

TEST_F(MagicTest, SparklesFallOnlyOverTheParty) {
  OrdinaryBattle(4, 3);
  // The smallest and the largest draws land on the corners of the party's area.
  platform::ScriptDraws({0.0f, 0.0f, 0.99999994f, 0.99999994f}, 0.5f);
  Cast(3, 6, 6);
  // With both draws at zero the first sparkle sits at the top-left corner of the party's area,
  // (355, 130); the largest draws put the second at (412, 237).
  EXPECT_TRUE(ShowsCell(24, 0, 355, 130, 24, 24));
  EXPECT_TRUE(ShowsCell(24, 0, 412, 237, 24, 24));
  // The healing wind draws both points of a pair before either sparkle.
  OrdinaryBattle(4, 3);
  platform::ScriptDraws({0.0f, 0.0f, 0.99999994f, 0.99999994f}, 0.5f);
  Cast(8, 6, 6);
  EXPECT_TRUE(ShowsCell(24, 0, 355, 130, 24, 24));
  // Spell 8 takes its second sparkle from cell (24, 96), not the (24, 0) of spell 3.
  EXPECT_TRUE(ShowsCell(24, 96, 412, 237, 24, 24));
}

TEST_F(MagicTest, SparklesLandDifferentlyEachFrame) {
  OrdinaryBattle(4, 3);
  platform::ScriptDraws({});  // the generator's own draws, reseeded each frame
  ChooseSkill(3);
  std::vector<QImage> frames;
  for (int f = 6; f <= 8; f += 2) {
    // The party block is redrawn before each frame, so the crop holds only that frame's sparkles.
    BattleAction::DrawPartyHome();
    MagicAction::ShowMagicEffect(static_cast<std::int16_t>(f), 3);
    // The crop spans x 355 to 436 and y 130 to 261, the area the sparkles land in.
    frames.push_back(View().copy(355, 130, 82, 132));
  }
  EXPECT_NE(frames[0], frames[1]);
}

TEST_F(MagicTest, AtomicBlastsRingOutOnAnEllipse) {
  OrdinaryBattle(4, 3);
  Cast(9, 6, 6);
  // The last of eleven, j = 10 at frame 6: angle 206, at (158, 117), cell (0, 48).
  EXPECT_TRUE(ShowsCell(0, 48, 158, 117, 64, 64));
  // Cast chooses the spell again and carries on from frame 8, so the blasts keep moving round the
  // ellipse.
  Cast(9, 8, 24);
  // j = 10 at frame 24: angle 224, at (66, 62), cell (0, 0).
  EXPECT_TRUE(ShowsCell(0, 0, 66, 62, 64, 64));
}

TEST_F(MagicTest, DarknessSinksFromTheTopRight) {
  OrdinaryBattle(4, 3);
  Cast(7, 6, 6);
  // Centre (288, -90), radius 250: black inside, a white rim, the scene outside.
  EXPECT_EQ(Px(288, 150), 0x000000u);
  EXPECT_EQ(Px(288, 160), 0xFFFFFFu);
  EXPECT_EQ(Px(288, 170), Bg(288, 170));
  Cast(7, 8, 24);
  // By frame 24 the darkness has spread left across the top band as far as x 10.
  EXPECT_EQ(Px(252, 90), 0x000000u);
  EXPECT_EQ(Px(10, 90), 0x000000u);
}

TEST_F(MagicTest, GeoSplitBandWidensFromYellowTowardsWhite) {
  OrdinaryBattle(4, 3);
  platform::ScriptDraws({}, 0.0f);  // every fireball at (0, 50), 24 x 24
  Cast(10, 6, 6);
  // Px drops alpha, so the expected colour is masked to RGB. At frame 6 the band covers rows 124
  // and 146 but not row 118.
  EXPECT_EQ(Px(300, 146), qRgb(255, 255, 60) & 0xFFFFFF);
  EXPECT_EQ(Px(300, 124), qRgb(255, 255, 60) & 0xFFFFFF);
  EXPECT_EQ(Px(300, 118), Bg(300, 118));
  // Every fireball uses cell (0, 72) at (0, 50), because every draw is 0.0.
  EXPECT_TRUE(ShowsCell(0, 72, 0, 50, 24, 24));
  Cast(10, 8, 24);
  // After frame 24 the band reaches rows 60 and 232 and has turned almost white.
  EXPECT_EQ(Px(300, 60), qRgb(255, 255, 240) & 0xFFFFFF);
  EXPECT_EQ(Px(300, 232), qRgb(255, 255, 240) & 0xFFFFFF);
}

TEST_F(MagicTest, SunGrowsAroundItsCentre) {
  OrdinaryBattle(4, 3);
  Cast(6, 6, 6);
  // The 144-pixel square at (102, 92) is centred on (174, 164).
  EXPECT_TRUE(ShowsCell(0, 72, 102, 92, 144, 144));
  Cast(6, 8, 24);
  // The 432-pixel square at (-42, -52) has the same centre: -42 + 216 = 174 and -52 + 216 = 164.
  EXPECT_TRUE(ShowsCell(0, 72, -42, -52, 432, 432));
}

TEST_F(MagicTest, NamePlateShowsTheChosenSpell) {
  OrdinaryBattle(4, 3);
  // The name plate, Picture9, stays hidden until a spell is cast.
  EXPECT_FALSE(Battle->Picture9.Visible());
  Cast(7, 6, 6);
  EXPECT_TRUE(Battle->Picture9.Visible());
  EXPECT_EQ(Battle->Label20.Caption(), "spell7");
  // With no spell line chosen the plate names nothing and nothing is drawn.
  ChooseSkill(-1);
  QImage before = View().copy();
  MagicAction::ShowMagicEffect(6, -1);
  EXPECT_EQ(Battle->Label20.Caption(), "");
  EXPECT_EQ(View(), before);
}

}  // namespace
