// The hero's techniques: where they aim, what their frames draw, their
// sounds with the aliases they close and bind again, and the thunder slash's
// pause.
#include <QColor>
#include <map>
#include <tuple>
#include <vector>

#include "battle/BattleModules.h"
#include "core/Sound.h"
#include "core/State.h"
#include "platform/Clock.h"
#include "tests/battle_draw/DrawFixture.h"

namespace {

using Frames = std::map<int, std::vector<std::string>>;

// Fixture for drawing the techniques: SetUp names all ten techniques and puts the battle in
// technique mode, and Use steps ShowWazaEffect frame by frame, keeping the multimedia commands
// each frame sent.
class WazaTest : public DrawTest {
 protected:
  // The names let the name-plate test find "waza10" on the label. ModeWaza is set here so
  // ShowWazaEffect takes the technique path in every test.
  void SetUp() override {
    DrawTest::SetUp();
    // Slot k holds "waza" followed by k + 1, so slot 9 reads "waza10".
    for (int k = 0; k < 10; ++k) Shared.WazaName[static_cast<std::size_t>(k)] = "waza" + std::to_string(k + 1);
    Battle->SSTab1.setTab(0);
    Shared.BattleMode = ModeWaza;
  }
  // Runs technique k on frames from..to; the commands sent, by frame.
  Frames Use(int k, int from = 6, int to = 24) {
    ChooseSkill(k);
    Frames sent;
    // Only even frames are run, 6 to 24 by default. A frame that sends nothing gets no entry in
    // the map, so a test's expected map lists only the frames that make a sound.
    for (int f = from; f <= to; f += 2) {
      // Cleared before each frame so that entry f holds only what frame f sent.
      commands.clear();
      WazaAction::ShowWazaEffect(static_cast<std::int16_t>(f), static_cast<std::int16_t>(k));
      if (!commands.empty()) sent[f] = commands;
    }
    return sent;
  }
  ::testing::AssertionResult ShowsHero(int x, int y, int w = 40, int h = 56, int row = 96) {
    // Checks for the hero figure cut from Picture2 and drawn at (x, y) in a w by h box. row picks
    // the source row, 96 by default; callers pass 48 by 64 where a technique draws the copies
    // larger.
    return ShowsFigure(x, y, w, h, Battle->Picture2.Image(), 0, row, 72, row, 24, 32);
  }
};

// Four enemies: slots 1 to 4 aim at (30, 90), (60, 180), (120, 90) and (150, 180). The big enemy's
// point stays at (120, 140) whichever slot is chosen.
TEST_F(WazaTest, TargetCornersMatchTheEnemySlots) {
  OrdinaryBattle(4, 4);
  const int x[] = {30, 60, 120, 150}, y[] = {90, 180, 90, 180};
  for (int t = 1; t <= 4; ++t) {
    ChooseTarget(t);
    WazaAction::SetWazaTargetPos();
    EXPECT_EQ(Shared.WazaX, x[t - 1]);
    EXPECT_EQ(Shared.WazaY, y[t - 1]);
    EXPECT_EQ(Shared.WazaBigX, 120);
    EXPECT_EQ(Shared.WazaBigY, 140);
  }
}

// Each battle with a single big enemy is set up again before every technique, so no state carries
// over. Even with slot 1 chosen, the aim lands on (120, 140).
TEST_F(WazaTest, EveryTechniqueStrikesTheBigEnemysMiddle) {
  for (int battle = 0; battle < 3; ++battle) {
    for (int k = 1; k <= 10; ++k) {
      if (battle == 0) RoundBossBattle(3);
      if (battle == 1) CaveBattle();
      if (battle == 2) BigMonsterBattle();
      ChooseTarget(1);
      Use(k, 6, 22);
      EXPECT_EQ(Shared.WazaX, 120) << "battle " << battle << " technique " << k;
      EXPECT_EQ(Shared.WazaY, 140) << "battle " << battle << " technique " << k;
    }
  }
  // The crossing flames of technique 1 meet over the boss.
  RoundBossBattle(1);
  Use(1);
  // The meeting cell sits at (167, 182), which is the big enemy's point moved by (47, 42).
  EXPECT_TRUE(ShowsCell(96, 96, 120 + 47, 140 + 42, 24, 24));
}

// Technique 4 closes snd9 at frame 16 and opens it again with Bom.wav at frame 24. Technique 10
// does the same with snd10 and Ice.wav. Technique 5 plays snd2 four times in one frame.
TEST_F(WazaTest, SoundsOnTheirFrames) {
  OrdinaryBattle(4, 3);
  ChooseTarget(2);
  const std::string play2 = "play snd2 from 0", play9 = "play snd9 from 0", play10 = "play snd10 from 0";
  const std::vector<std::string> two{play2};
  const std::vector<std::string> nine{play9};
  struct Case {
    int k;
    Frames want;
  } cases[] = {
      {1, {{6, {"play snd3 from 0"}}}},
      {2, {{6, {play10}}}},
      {3, {{6, nine}, {8, nine}, {10, nine}, {12, nine}}},
      {4, {{6, nine}, {8, nine}, {10, nine}, {12, nine}, {14, nine},
           {16, {"close snd9", play10}}, {24, {Sound::OpenCommand("snd9", "Bom.wav")}}}},
      {5, {{22, {play2, play2, play2, play2}}}},
      {6, {{20, two}}},
      {7, {{20, two}, {22, two}}},
      {8, {{6, two}, {8, two}, {10, two}, {12, two}, {14, two}, {16, two}, {18, two}, {20, two}, {22, two}, {24, two}}},
      {9, {{16, nine}, {18, nine}, {20, nine}, {22, nine}, {24, nine}}},
      {10, {{6, {play10}}, {16, {"close snd10", "play snd4 from 0"}}, {24, {Sound::OpenCommand("snd10", "Ice.wav")}}}},
  };
  for (const auto& c : cases) {
    BattleAction::DrawBattleBackground();
    EXPECT_EQ(Use(c.k), c.want) << "technique " << c.k;
  }
}

// Each technique runs through frame 24, where the alias is bound again. Playing the alias
// afterwards must log an effect line that names that file.
TEST_F(WazaTest, ClosedAliasesPlayTheirOwnFilesAgainAfterwards) {
  CharAct::OpenBattleSounds();
  OrdinaryBattle(4, 3);
  ChooseTarget(1);
  for (auto [k, alias, file] : {std::tuple{4, "snd9", "Bom.wav"}, std::tuple{10, "snd10", "Ice.wav"}}) {
    Use(k);
    audio.ClearLog();
    Sound::Play(alias);
    bool played = false;
    for (const auto& line : audio.Log()) {
      // rfind with position 0 only tests the start of the line, so this is a prefix check.
      if (line.rfind("play effect", 0) == 0 && line.find(file) != std::string::npos) played = true;
    }
    EXPECT_TRUE(played) << alias;
  }
}

// The target is at X = 120, Y = 90. The flames end at X - 2 and at X + 47, both at Y + 42, with
// the hero back at his resting spot (355, 140). The ice cell from (96, 120) ends at X + 47.
TEST_F(WazaTest, CrossingFlamesAndIceEndPastEachOther) {
  OrdinaryBattle(4, 3);
  ChooseTarget(3);  // (120, 90)
  Use(1);
  EXPECT_TRUE(ShowsCell(96, 96, 120 - 2, 90 + 42, 24, 24));
  EXPECT_TRUE(ShowsCell(96, 96, 120 + 47, 90 + 42, 24, 24));
  EXPECT_TRUE(ShowsHero(355, 140));
  Use(2);
  EXPECT_TRUE(ShowsCell(96, 120, 120 + 47, 90 + 42, 24, 24));
}

// Frames 6, 8, 10 and 12 each show one 64-pixel blast cell at the target corner, taken from source
// x 24, 72, 120 and 168. At frame 14 the 36-pixel fragments sit at (98, 218) and (98, 162), which
// is (X + 38, Y ± 28 + 10).
TEST_F(WazaTest, PowerBreakBlastsThenFragments) {
  OrdinaryBattle(4, 3);
  ChooseTarget(2);  // (60, 180)
  const int cells[] = {24, 72, 120, 168};
  for (int i = 0; i < 4; ++i) {
    Use(3, 6 + 2 * i, 6 + 2 * i);
    EXPECT_TRUE(ShowsCell(cells[i], 96, 60, 180, 64, 64)) << "frame " << 6 + 2 * i;
  }
  Use(3, 14, 14);
  EXPECT_TRUE(ShowsCell(24, 96, 60 + 10 + 28, 180 + 10 + 28, 36, 36));
  EXPECT_TRUE(ShowsCell(24, 96, 60 + 10 + 28, 180 + 10 - 28, 36, 36));
}

// The target is at (30, 90). The first rock stands at (10, 30), that is (X - 20, Y - 60), through
// frame 14. The second rock appears at X + 20 on frames 16 to 24.
TEST_F(WazaTest, EarthSwordRaisesTwoRocks) {
  OrdinaryBattle(4, 3);
  ChooseTarget(1);  // (30, 90)
  Use(4, 6, 14);
  EXPECT_TRUE(ShowsCell(48, 0, 10, 30, 64, 64));
  Use(4, 16, 24);
  EXPECT_TRUE(ShowsCell(72, 0, 50, 30, 64, 64));
}

// Each frame's pause is measured as how far the clock moved across the call. Only frame 14 may
// take 400 ms; every other frame takes 0.
TEST_F(WazaTest, ThunderSlashHoldsStillThenDivesAndSlashes) {
  OrdinaryBattle(4, 3);
  ChooseTarget(1);
  std::map<int, std::int64_t> held;
  ChooseSkill(5);
  for (int f = 6; f <= 24; f += 2) {
    auto before = platform::Clock::Now();
    WazaAction::ShowWazaEffect(static_cast<std::int16_t>(f), 5);
    held[f] = platform::Clock::Now() - before;
    if (f == 12) {
      EXPECT_TRUE(ShowsHero(355, -10));
    }
    if (f == 14) {
      EXPECT_TRUE(ShowsHero(205, 85));
    }
    if (f == 22) {
      EXPECT_TRUE(ShowsHero(-5, 155));
      EXPECT_TRUE(ShowsCell(144, 24, 50, 110, 48, 48));
    }
  }
  for (auto [f, ms] : held) EXPECT_EQ(ms, f == 14 ? 400 : 0) << "frame " << f;
  // At frame 24 the copies jump up right of the acting spot.
  EXPECT_TRUE(ShowsHero(376, 75));
}

// Target 4 is at (150, 180). Frame 24 is compared pixel by pixel across the 432 by 264 view
// against the frame-22 image. Only the 48-pixel slash at (X + 20, Y + 20) may differ. ASSERT stops
// at the first stray pixel.
TEST_F(WazaTest, CleaveCopiesRushOffTheViewBeforeTheSlash) {
  OrdinaryBattle(4, 3);
  ChooseTarget(4);  // (150, 180)
  Use(6, 6, 16);
  EXPECT_TRUE(ShowsHero(95, 140));
  Use(6, 18, 22);
  QImage before = View().copy();
  Use(6, 24, 24);
  // Frame 24 draws the slash alone: its copies are wholly off the view.
  for (int y = 0; y < 264; ++y) {
    for (int x = 0; x < 432; ++x) {
      bool inSlash = x >= 170 && x < 218 && y >= 200 && y < 248;
      if (!inSlash) {
        ASSERT_EQ(View().pixel(x, y), before.pixel(x, y)) << x << ", " << y;
      }
    }
  }
  EXPECT_TRUE(ShowsCell(144, 24, 170, 200, 48, 48));
}

// With the target at (120, 90), the slash cell lands at (X + 20, Y + 20). The pixel just left of
// it is black, while the far corner (10, 232) keeps the background.
TEST_F(WazaTest, DarkSlashBandHidesTheHeroAndCarriesTheSlash) {
  OrdinaryBattle(4, 3);
  ChooseTarget(3);  // (120, 90)
  QImage before = View().copy();
  Use(7, 6, 6);
  // The band covers y 122 to 170; the hero's legs below it are untouched.
  EXPECT_EQ(Px(300, 146), 0x000000u);
  EXPECT_EQ(View().copy(355, 175, 50, 20), before.copy(355, 175, 50, 20));
  Use(7, 8, 20);
  EXPECT_TRUE(ShowsCell(144, 24, 140, 110, 48, 48));
  EXPECT_EQ(Px(139, 110), 0x000000u);
  EXPECT_EQ(Px(10, 232), Bg(10, 232));
}

// Frames 8 to 24 turn the copy on round to (81, 119).
TEST_F(WazaTest, CircleSlashCopiesTurnRoundTheTarget) {
  OrdinaryBattle(4, 3);
  ChooseTarget(1);  // (30, 90)
  Use(8, 6, 6);
  // The last copy, a = 360: angle 2160 at frame 6, (X + 10 + 7.7, Y - 49.4).
  EXPECT_TRUE(ShowsHero(48, 41, 48, 64));
  Use(8, 8, 24);
  EXPECT_TRUE(ShowsHero(81, 119, 48, 64));
}

// On frame 16 the hero stands at (184, 90), X + 64. The star cell is at (74, 78), that is (X + 34
// - 80, Y + 4 - 16).
TEST_F(WazaTest, DeathblowStarsFanOutAndTheHeroStandsBesideTheTarget) {
  OrdinaryBattle(4, 4);
  ChooseTarget(3);  // (120, 90)
  Use(9, 6, 14);
  EXPECT_TRUE(ShowsHero(355, 140));
  Use(9, 16, 16);
  EXPECT_TRUE(ShowsHero(184, 90));
  EXPECT_TRUE(ShowsCell(96, 24, 120 + 34 - 80, 90 + 4 - 16, 48, 48));
  // The target knocked aside: its slot block erased, the figure 10 to the left.
  EXPECT_TRUE(ShowsBackground(200, 66, 16, 24));
}

// On frames 6 to 8 both corners of the view are white. A second hero figure, from source row 32,
// stands at the target. The 288-pixel blast corner is at (-28, 76), partly off the left edge.
TEST_F(WazaTest, TrueDemonSlashWhitensThenBlastsOverTheTarget) {
  OrdinaryBattle(4, 3);
  ChooseTarget(2);  // (60, 180)
  Use(10, 6, 8);
  EXPECT_EQ(Px(200, 130), 0xFFFFFFu);
  EXPECT_EQ(Px(5, 5), 0xFFFFFFu);
  EXPECT_TRUE(ShowsHero(330, 33));
  EXPECT_TRUE(ShowsHero(60, 177, 40, 56, 32));
  Use(10, 10, 24);
  EXPECT_TRUE(ShowsCell(24, 72, 60 + 32 - 120, 180 + 16 - 120, 288, 288));
}

// With skill 0 the call clears the caption and leaves the view pixel for pixel as it was.
TEST_F(WazaTest, NamePlateShowsTheChosenTechnique) {
  OrdinaryBattle(4, 3);
  ChooseTarget(1);
  Use(10, 6, 6);
  EXPECT_TRUE(Battle->Picture9.Visible());
  EXPECT_EQ(Battle->Label20.Caption(), "waza10");
  ChooseSkill(0);
  QImage before = View().copy();
  WazaAction::ShowWazaEffect(6, 0);
  EXPECT_EQ(Battle->Label20.Caption(), "");
  EXPECT_EQ(View(), before);
}

}  // namespace
