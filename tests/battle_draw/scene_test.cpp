// The battle scene: background choice and cells, the party's poses and steps,
// the enemies in their slots, the big enemies and the spell flash.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>

#include "battle/BattleModules.h"
#include "core/State.h"
#include "core/W_M_Name.h"
#include "platform/DrawCaches.h"
#include "tests/battle_draw/DrawFixture.h"

namespace {

// Magenta without alpha, the form Px returns. It is filled over the view so that any pixel a draw
// leaves alone can be told apart.
constexpr QRgb Marker = 0xFF00FF;

struct BackgroundCase {
  const char* name;
  int tile;
  bool inCave;
  // Selects the expected sheet: Picture7, Picture11 or Picture12.
  int picture;  // 7, 11 or 12
};

class BackgroundChoice : public DrawTest, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(BackgroundChoice, WholeViewShowsTheChosenPicture) {
  const auto& c = GetParam();
  Shared.TileHere = static_cast<std::int16_t>(c.tile);
  Shared.InCave = c.inCave;
  // Without this fill, a pixel the draw skipped could still show an earlier background and pass.
  View().fill(QColor(Marker));
  BattleAction::DrawBattleBackground();
  const QImage& want = c.picture == 7 ? Battle->Picture7.Image()
                       : c.picture == 11 ? Battle->Picture11.Image()
                                         : Battle->Picture12.Image();
  for (int y = 0; y < 264; y += 7) {
    for (int x = 0; x < 432; x += 5) {
      // The view is 432 x 264 and the picture 480 x 288, so view x maps to x * 10 / 9 and view y
      // to y * 12 / 11. Rows step by 7 and columns by 5.
      ASSERT_EQ(Px(x, y), want.pixel(x * 10 / 9, y * 12 / 11) & 0xFFFFFF) << x << ", " << y;
    }
  }
  // The sampling steps never reach the last pixel: 431 * 10 / 9 = 478 and 263 * 12 / 11 = 286.
  EXPECT_EQ(Px(431, 263), want.pixel(478, 286) & 0xFFFFFF);
}

INSTANTIATE_TEST_SUITE_P(Tiles, BackgroundChoice,
                         ::testing::Values(BackgroundCase{"DesertTile19", 19, false, 11},
                                           BackgroundCase{"Tile13", 13, false, 11},
                                           BackgroundCase{"Tile234", 234, false, 11},
                                           BackgroundCase{"GrassTile20", 20, false, 7},
                                           BackgroundCase{"CaveOnTile19", 19, true, 12},
                                           BackgroundCase{"CaveOnTile20", 20, true, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawTest, RestoringABlockCopiesItsCellsOnly) {
  for (bool cave : {false, true}) {
    Shared.InCave = cave;
    View().fill(QColor(Marker));
    // Column 0, row 2, three by three cells. A cell is 40 x 36 in the background and 36 x 33 in
    // the view.
    BattleAction::RestoreBackgroundCells(0, 2, 3, 3);
    // Background (0, 72, 120, 108) onto view (0, 66, 108, 99).
    EXPECT_TRUE(ShowsBackground(0, 66, 108, 99)) << "cave " << cave;
    // These three marker pixels lie just outside the restored block, to its right (x 108), above
    // (y 65) and below (y 165), and must not be touched.
    EXPECT_EQ(Px(108, 100), Marker);
    EXPECT_EQ(Px(50, 65), Marker);
    EXPECT_EQ(Px(50, 165), Marker);
  }
}

// Hero at (365, 140) and heroine at (385, 200). The strip restored reaches left to x 324 and up to
// y 99, but no further.
TEST_F(DrawTest, PartyAtHomeStandsOnAFreshBlock) {
  OrdinaryBattle(3, 1);
  View().fill(QColor(Marker));
  BattleAction::DrawPartyHome();
  EXPECT_TRUE(ShowsChar(0, 365, 140, 0));
  EXPECT_TRUE(ShowsChar(1, 385, 200, 0));
  // The party's cells and the strip left of and above them that the heal
  // and item sparkles reach.
  EXPECT_TRUE(ShowsBackground(324, 99, 41, 165));
  EXPECT_TRUE(ShowsBackground(324, 99, 108, 41));
  // Pixels just outside that strip, at x 323 and y 98, keep the marker.
  EXPECT_EQ(Px(323, 200), Marker);
  EXPECT_EQ(Px(400, 98), Marker);
}

struct StepCase {
  const char* name;
  int tab;
  std::int16_t mode;
  bool forward;
  int tick;
  // Expected figure position and walk frame of the actor after the tick.
  int x, y, frame;
};

class Steps : public DrawTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(Steps, ActingCharacterWalksFrameByFrame) {
  const auto& c = GetParam();
  OrdinaryBattle(3, 2);
  // The tab decides who walks: 0 is the hero and 1 the heroine.
  Battle->SSTab1.setTab(c.tab);
  Shared.BattleMode = c.mode;
  if (c.forward) {
    BattleAction::DrawCharStepForward(c.tick);
  } else {
    BattleAction::DrawCharStepBack(c.tick);
  }
  EXPECT_TRUE(ShowsChar(c.tab, c.x, c.y, c.frame));
  // The walker's block was erased first: no trace of him at home.
  int homeX = c.tab == 0 ? 365 : 385;
  int blockY = c.tab == 0 ? 132 : 198;
  if (c.x != homeX) {
    // The actor is checked to be gone from home only when the step moved him off it.
    EXPECT_FALSE(ShowsChar(c.tab, homeX, c.y, 0, false));
  }
  // The rows between the top of the block and the top of the figure must be plain background, e.g.
  // 140 - 132 = 8 rows for the hero.
  EXPECT_TRUE(ShowsBackground(360, blockY, 72, c.y - blockY));
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, Steps,
    ::testing::Values(StepCase{"HeroForwardTick2", 0, ModeWaza, true, 2, 361, 140, 2},
                      StepCase{"HeroForwardTick4", 0, ModeAttack, true, 4, 357, 140, 1},
                      StepCase{"HeroineForwardTick4", 1, ModeMagic, true, 4, 377, 200, 1},
                      StepCase{"HeroAttackBackTick26", 0, ModeAttack, false, 26, 357, 140, 2},
                      StepCase{"HeroAttackBackTick28", 0, ModeAttack, false, 28, 361, 140, 1},
                      StepCase{"HeroWazaBackTick46", 0, ModeWaza, false, 46, 357, 140, 1},
                      StepCase{"HeroineAttackBackTick26", 1, ModeAttack, false, 26, 377, 200, 2},
                      StepCase{"HeroineMagicBackTick48", 1, ModeMagic, false, 48, 381, 200, 0},
                      StepCase{"HeroineHealBackTick46", 1, ModeHealMagic, false, 46, 377, 200, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawTest, StepBackOfOtherActionsDrawsNothing) {
  OrdinaryBattle(3, 2);
  // Actor and mode that do not belong together: an item, the hero with a spell, the heroine with a
  // technique.
  struct { int tab; std::int16_t mode; } cases[] = {{1, ModeItem}, {0, ModeItem}, {0, ModeMagic}, {1, ModeWaza}};
  for (auto c : cases) {
    Battle->SSTab1.setTab(c.tab);
    Shared.BattleMode = c.mode;
    QImage before = View().copy();
    BattleAction::DrawCharStepBack(46);
    EXPECT_EQ(View(), before) << "tab " << c.tab << " mode " << c.mode;
  }
}

TEST_F(DrawTest, ActingPoseStepsTheActorOnly) {
  OrdinaryBattle(3, 2);
  Battle->SSTab1.setTab(0);
  // Only the actor moves, 10 to the left: hero 365 to 355, heroine 385 to 375; the other stays
  // home.
  BattleAction::DrawPartyActing();
  EXPECT_TRUE(ShowsChar(0, 355, 140, 0));
  EXPECT_TRUE(ShowsChar(1, 385, 200, 0));
  BattleAction::DrawPartyHome();
  Battle->SSTab1.setTab(1);
  BattleAction::DrawPartyActing();
  EXPECT_TRUE(ShowsChar(1, 375, 200, 0));
  EXPECT_TRUE(ShowsChar(0, 365, 140, 0));
}

TEST_F(DrawTest, EnemyHitKnocksTheDrawnCharacterBack) {
  OrdinaryBattle(3, 2);
  // Value 7 pushes the heroine 10 right to 395; value 4 pushes the hero to 375.
  Shared.EnemyTargetDraw = 7;
  BattleAction::DrawCharHit();
  EXPECT_TRUE(ShowsChar(1, 395, 200, 0));
  EXPECT_TRUE(ShowsChar(0, 365, 140, 0));
  Shared.EnemyTargetDraw = 4;
  BattleAction::DrawCharHit();
  EXPECT_TRUE(ShowsChar(0, 375, 140, 0));
}

TEST_F(DrawTest, EnemiesDrawnInTheirSlotsSkippingTheFallen) {
  OrdinaryBattle(5, 4);
  const int x[] = {30, 60, 120, 150}, y[] = {90, 180, 90, 180};
  for (int s = 0; s < 4; ++s) EXPECT_TRUE(ShowsEnemy(x[s], y[s], false)) << "slot " << s + 1;
  // Slot 3 falls; even as the chosen target it is not drawn, and its block (108, 66, 108, 99)
  // shows background.
  Shared.EnemyAlive[2] = false;
  ChooseTarget(3);
  BattleAction::DrawEnemies();
  EXPECT_TRUE(ShowsEnemy(30, 90, false));
  EXPECT_TRUE(ShowsEnemy(60, 180, false));
  EXPECT_TRUE(ShowsEnemy(150, 180, false));
  EXPECT_TRUE(ShowsBackground(108, 66, 108, 99));
}

TEST_F(DrawTest, EnemyHitErasesItsSlotBlockAndStandsTenLeft) {
  OrdinaryBattle(6, 4);
  ChooseTarget(4);
  // The block of slot 4 ends at x 251, so 250 lies inside it and 252 lies outside.
  View().setPixel(250, 170, Marker);  // inside slot 4's block, away from the figure
  View().setPixel(252, 170, Marker);  // just outside it
  BattleAction::DrawTargetHit();
  // The hit enemy stands at 140, ten left of its slot's 150.
  EXPECT_TRUE(ShowsEnemy(140, 180));
  EXPECT_EQ(Px(250, 170), Bg(250, 170));
  EXPECT_EQ(Px(252, 170), Marker);
  // Rows 165 to 179, between the block top and the figure at 180, are restored as background.
  EXPECT_TRUE(ShowsBackground(144, 165, 108, 15));
}

TEST_F(DrawTest, HitOnAFallenOrUnchosenTargetDrawsNothing) {
  OrdinaryBattle(6, 4);
  Shared.EnemyAlive[1] = false;
  for (int t : {2, 0, -1}) {
    ChooseTarget(t);
    QImage before = View().copy();
    BattleAction::DrawTargetHit();
    EXPECT_EQ(View(), before) << "target line " << t;
  }
}

TEST_F(DrawTest, RoundBossStretchedAndFlashedOverTheSameRectangle) {
  RoundBossBattle(2);
  const QImage& sheet = Battle->Picture6[1].Image();
  // The 128 x 192 cell is stretched to 160 x 240 at (75, 30).
  EXPECT_TRUE(ShowsFigure(75, 30, 160, 240, sheet, 0, 0, 128, 0, 128, 192));
  ChooseSkill(4);
  BattleAction::DrawEnemyFlash();
  // The flash uses the cell 128 to the right on the sheet, over the same rectangle.
  EXPECT_TRUE(ShowsFigure(75, 30, 160, 240, sheet, 128, 0, 128, 0, 128, 192, true));
  // The big block erases x 72 to 215 only; the figure reaches x 234.
  BattleAction::DrawTargetHit();
  EXPECT_TRUE(ShowsFigure(65, 30, 160, 240, sheet, 0, 0, 128, 0, 128, 192));
}

struct BigCase {
  const char* name;
  bool boss, cave;
  // Monster kind set before the redraw, and drawnKind is the sheet index expected on screen.
  int kind;
  int drawnKind;
};

class BigEnemies : public DrawTest, public ::testing::WithParamInterface<BigCase> {};

TEST_P(BigEnemies, RedrawPicksTheBattleTypeInOrder) {
  const auto& c = GetParam();
  // Round 3 with the boss flag set selects sheet 2, whatever MonsterKind holds.
  Game.Round = 3;
  Shared.BossEvent = c.boss;
  Shared.InCave = c.cave;
  Shared.MonsterKind = static_cast<std::int16_t>(c.kind);
  BattleAction::DrawBattleBackground();
  // The background comes first and the marker over it, so the strip the redraw restores is checked
  // against a real background.
  View().fill(QColor(Marker));
  BattleAction::RedrawEnemies();
  const QImage& sheet = Battle->Picture6[static_cast<std::size_t>(c.drawnKind)].Image();
  // Sheets 0 to 2 hold 128 x 192 cells and the rest 160 x 240; all are drawn into 160 x 240 at
  // (75, 30).
  int cw = c.drawnKind <= 2 ? 128 : 160, ch = c.drawnKind <= 2 ? 192 : 240;
  EXPECT_TRUE(ShowsFigure(75, 30, 160, 240, sheet, 0, 0, cw, 0, cw, ch));
  // The three columns x 72 to 74, left of the figure, are restored from y 33 down.
  EXPECT_TRUE(ShowsBackground(72, 33, 3, 231));
  // The redraw stops at x 72, so x 71 keeps the marker.
  EXPECT_EQ(Px(71, 100), Marker);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BigEnemies,
                         ::testing::Values(BigCase{"RoundBossOfRound3", true, false, 2, 2},
                                           BigCase{"BossFlagWinsOverCave", true, true, 18, 2},
                                           BigCase{"LastBossInCave", false, true, 18, 18},
                                           BigCase{"BigMonster", false, false, 13, 13}),
                         [](const auto& info) { return std::string(info.param.name); });

// The closing tick of every action redraws the big enemy, mostly over
// itself: the redraw is left out while nothing has been drawn over it, and
// whatever was left out or drawn, the view is as a fresh drawing leaves it.
TEST_F(DrawTest, ABigEnemyRedrawnOverItselfIsLeftAsItWasUnlessSomethingTouchedIt) {
  struct Touch {
    const char* what;
    std::function<void()> touch;
    // True when RedrawEnemies with caches on must not write to the view at all.
    bool leftOut;
  };
  const Touch touches[] = {
      {"nothing", [] {}, true},
      {"the party drawn at home", [] { BattleAction::DrawPartyHome(); }, true},
      {"the enemy's flash",
       [this] {
         ChooseSkill(4);
         BattleAction::DrawEnemyFlash();
       },
       false},
      {"the enemy knocked aside", [] { BattleAction::DrawTargetHit(); }, false},
      {"an effect over it",
       [] {
         // Paints a cell over the enemy's figure inside its block.
         platform::StretchBlt(Battle->Picture1, 110, 170, 48, 48, Battle->Picture8, 336, 24, 24, 24,
                              platform::SRCPAINT);
       },
       false},
      // Outside its block of cells, which is then not put back.
      {"an effect over its edge beside its block",
       [] {
         // x 218 lies beyond x 215, where the big block ends, yet still over the figure.
         platform::StretchBlt(Battle->Picture1, 218, 90, 14, 40, Battle->Picture8, 336, 24, 24, 24,
                              platform::SRCPAINT);
       },
       false},
      {"the background drawn whole", [] { BattleAction::DrawBattleBackground(); }, false},
      {"the enemy's sheet changed",
       [] {
         QImage& sheet = Battle->Picture6[static_cast<std::size_t>(Shared.MonsterKind)].Image();
         // Inverts one sheet pixel, so any cached result of the old sheet no longer matches.
         sheet.setPixel(10, 10, ~sheet.pixel(10, 10));
       },
       false},
  };
  const std::pair<const char*, std::function<void()>> battles[] = {
      {"round-2 boss", [this] { RoundBossBattle(2); }},
      {"last boss in the cave", [this] { CaveBattle(); }},
      {"big monster", [this] { BigMonsterBattle(); }},
  };
  for (const auto& [battle, setUp] : battles) {
    for (const Touch& t : touches) {
      // The same drawing with every cache on, then with every cache off.
      QImage shown[2];
      bool drew[2] = {};
      // Index 1 of shown and drew holds the cached run and index 0 the uncached one.
      for (bool caches : {true, false}) {
        platform::UseDrawingCaches(caches);
        setUp();
        t.touch();
        // QImage's cacheKey changes whenever the image is written, so comparing it tells whether
        // the redraw touched the view.
        const qint64 before = Battle->Picture1.ConstImage().cacheKey();
        BattleAction::RedrawEnemies();
        drew[caches] = Battle->Picture1.ConstImage().cacheKey() != before;
        shown[caches] = Battle->Picture1.ConstImage().copy();
        // Caches are switched back on so the next case and test start from the default.
        platform::UseDrawingCaches(true);
        // Every battle starts from the sheets as loaded.
        Battle.Unload();
      }
      EXPECT_TRUE(shown[true] == shown[false]) << battle << ", " << t.what;
      EXPECT_EQ(drew[true], !t.leftOut) << battle << ", " << t.what;
      // With caches off the redraw always writes.
      EXPECT_TRUE(drew[false]) << battle << ", " << t.what;
    }
  }
}

// The background drawn again over a scene puts back only the cells drawn
// over since it was last drawn, and the view is as the whole background
// drawn afresh leaves it.
TEST_F(DrawTest, TheBackgroundDrawnAgainIsAsDrawnWholeWhateverWasDrawnOverIt) {
  const auto flame = [](int x, int y) {
    // A 24 x 24 cell stretched to 72 x 72, first ORed and then ANDed onto the view.
    platform::StretchBlt(Battle->Picture1, x, y, 72, 72, Battle->Picture8, 288, 96, 24, 24, platform::SRCPAINT);
    platform::StretchBlt(Battle->Picture1, x, y, 72, 72, Battle->Picture8, 96, 96, 24, 24, platform::SRCAND);
  };
  const std::pair<const char*, std::function<void()>> touches[] = {
      {"nothing", [] {}},
      {"the party stepping", [] { BattleAction::DrawCharStepForward(4); }},
      {"a column of flames past the view's edges",
       [&] {
         // Twenty flames at x 355, 360 and 365 in turn, rising from y 246 to -134, past the top
         // edge.
         for (int t = 15; t < 35; ++t) flame(355 + (t % 3) * 5, 246 - 20 * (t - 15));
       }},
      {"a band across the view", [] { Battle->Picture1.BoxFilled(0, 110, 432, 182, QColor(255, 255, 90)); }},
      {"the whole view whitened", [] { Battle->Picture1.BoxFilled(0, 0, 480, 288, QColor(255, 255, 255)); }},
      {"the enemy knocked aside", [] { BattleAction::DrawTargetHit(); }},
      {"a pixel set directly", [] { Battle->Picture1.Image().setPixel(200, 100, 0xFFFFFFFF); }},
  };
  for (bool cave : {false, true}) {
    for (const auto& [what, touch] : touches) {
      QImage shown[2];
      bool drew[2] = {};
      for (bool caches : {true, false}) {
        platform::UseDrawingCaches(caches);
        if (cave) CaveBattle(); else RoundBossBattle(2);
        touch();
        const qint64 before = Battle->Picture1.ConstImage().cacheKey();
        BattleAction::DrawBattleBackground();
        drew[caches] = Battle->Picture1.ConstImage().cacheKey() != before;
        shown[caches] = Battle->Picture1.ConstImage().copy();
        platform::UseDrawingCaches(true);
      }
      EXPECT_TRUE(shown[true] == shown[false]) << what << (cave ? ", in the cave" : "");
      // Over the enemy and the party drawn since, the background is put back.
      EXPECT_TRUE(drew[true]) << what;
      // Both runs must leave the whole view as plain background.
      EXPECT_TRUE(ShowsBackground(0, 0, 432, 264)) << what;
    }
  }
  // Drawn twice running, the second changes nothing and writes nothing.
  RoundBossBattle(2);
  BattleAction::DrawBattleBackground();
  const qint64 before = Battle->Picture1.ConstImage().cacheKey();
  BattleAction::DrawBattleBackground();
  // The unchanged cacheKey shows the second call wrote nothing.
  EXPECT_EQ(Battle->Picture1.ConstImage().cacheKey(), before);
}

// The scene redrawn after an effect leaves to the enemies' and the party's
// own drawings the cells they put back themselves: the view is as the
// background, the enemies and the party drawn one after another afresh leave
// it, and the cells left still count as drawn over, so that the background
// drawn next puts them back.
TEST_F(DrawTest, TheSceneRedrawnAfterAnEffectIsAsItsPartsDrawnAfresh) {
  const std::pair<const char*, std::function<void()>> touches[] = {
      {"nothing", [] {}},
      {"a column of flames over the party",
       [] {
         for (int t = 15; t < 35; ++t) {
           platform::StretchBlt(Battle->Picture1, 355, 246 - 20 * (t - 15), 72, 72, Battle->Picture8, 288, 96, 24,
                                24, platform::SRCPAINT);
         }
       }},
      {"the enemy knocked aside", [] { BattleAction::DrawTargetHit(); }},
      {"a band across the view", [] { Battle->Picture1.BoxFilled(0, 110, 432, 182, QColor(255, 255, 90)); }},
      {"the actor stepping", [] { BattleAction::DrawCharStepForward(4); }},
  };
  const std::pair<const char*, std::function<void()>> battles[] = {
      {"round-3 boss", [this] { RoundBossBattle(3); }},
      // Its ink inside its block of cells only: put back there, it is left
      // standing as it was, and only the bookkeeping knows it is there.
      {"round-3 boss inked inside its block",
       [this] {
         QImage& sheet = Battle->Picture6[2].Image();
         for (int y = 0; y < 192; ++y) {
           for (int x = 0; x < 128; ++x) {
             // Only columns 112 to 127 and rows 0 to 2 of the 128 x 192 cell are changed.
             if (x < 112 && y >= 3) continue;
             sheet.setPixel(x, y, 0xFFFFFFFF);
             // White in the left cell, black at the same place 128 to the right.
             sheet.setPixel(128 + x, y, 0xFF000000);
           }
         }
         RoundBossBattle(3);
       }},
      {"last boss in the cave", [this] { CaveBattle(); }},
      {"big monster", [this] { BigMonsterBattle(); }},
      {"ordinary battle of four", [this] { OrdinaryBattle(4, 4); }},
  };
  struct Pose {
    const char* what;
    BattleAction::PartyPose pose;
    int tab;
  };
  const Pose poses[] = {{"at home", BattleAction::PartyPose::Home, 0},
                        {"the hero acting", BattleAction::PartyPose::Acting, 0},
                        {"the heroine acting", BattleAction::PartyPose::Acting, 1}};
  for (const auto& [battle, setUp] : battles) {
    for (const auto& [what, touch] : touches) {
      for (const Pose& p : poses) {
        SCOPED_TRACE(std::string(battle) + ", " + what + ", " + p.what);
        QImage shown[2];
        for (bool caches : {true, false}) {
          platform::UseDrawingCaches(caches);
          Battle->SSTab1.setTab(p.tab);
          ChooseTarget(2);
          setUp();
          touch();
          // With caches on, the one combined call is used; with caches off the parts are drawn in
          // the same order as RedrawScene's pose calls for.
          if (caches) {
            BattleAction::RedrawScene(p.pose);
          } else {
            BattleAction::DrawBattleBackground();
            BattleAction::RedrawEnemies();
            if (p.pose == BattleAction::PartyPose::Home) {
              BattleAction::DrawPartyHome();
            } else {
              BattleAction::DrawPartyActing();
            }
          }
          shown[caches] = Battle->Picture1.ConstImage().copy();
          // Drawn next, the background must remove everything either way, so the cells RedrawScene
          // left to the enemies and party must still count as drawn over.
          BattleAction::DrawBattleBackground();
          EXPECT_TRUE(ShowsBackground(0, 0, 432, 264)) << "the background drawn next, caches " << caches;
          platform::UseDrawingCaches(true);
          // Unloading resets the inked sheet, so it does not carry into the next battle.
          Battle.Unload();
        }
        EXPECT_TRUE(shown[true] == shown[false]);
      }
    }
  }
}

TEST_F(DrawTest, SpellFlashWhitensItsTargetsOnly) {
  OrdinaryBattle(9, 4);
  // Slot 1 falls before any flash, so it is never whitened.
  Shared.EnemyAlive[0] = false;
  const QImage& sheet = Battle->Picture6[9].Image();
  QImage before = View().copy();
  // Spells 1 and 2 flash the chosen target.
  ChooseSkill(2);
  ChooseTarget(2);
  BattleAction::DrawEnemyFlash();
  EXPECT_TRUE(ShowsFigure(60, 180, 64, 64, sheet, 64, 0, 64, 0, 64, 64));
  // Slot 3 at (120, 90) is not the target and stays as it was.
  EXPECT_EQ(View().copy(120, 90, 64, 64), before.copy(120, 90, 64, 64));
  // The others every enemy standing.
  ChooseSkill(5);
  BattleAction::DrawEnemyFlash();
  for (auto [x, y] : {std::pair{60, 180}, {120, 90}, {150, 180}}) {
    EXPECT_TRUE(ShowsFigure(x, y, 64, 64, sheet, 64, 0, 64, 0, 64, 64)) << x << ", " << y;
  }
  // Spell 5 whitens slots 2, 3 and 4; fallen slot 1 is still unchanged.
  EXPECT_EQ(View().copy(30, 90, 64, 64), before.copy(30, 90, 64, 64));
}

// Columns holding ink, and the ink's sum, of white text on black.
struct Ink {
  int columns = 0;
  long sum = 0;
};
// Only the red channel is read, which is enough for white text on black.
Ink InkOf(const QImage& img) {
  Ink ink;
  for (int x = 0; x < img.width(); ++x) {
    bool any = false;
    for (int y = 0; y < img.height(); ++y) {
      const int v = qRed(img.pixel(x, y));
      ink.sum += v;
      // A column counts once, however many of its pixels hold ink.
      any = any || v > 0;
    }
    ink.columns += any;
  }
  return ink;
}

TEST_F(DrawTest, TheNumbersByThePartyShowEveryPixelOfTheirGlyphs) {
  // Resting left edges of the number labels: 344 by the hero and 360 by the heroine.
  const int restX[] = {344, 360};
  for (int c = 0; c < 2; ++c) {
    auto& label = Battle->Label16[static_cast<std::size_t>(c)];
    for (const char* caption : {"9999", "1299", "7"}) {
      SCOPED_TRACE(std::string(caption) + " by character " + std::to_string(c));
      label.setCaption(caption);
      label.setVisible(true);
      EXPECT_EQ(label.Left(), restX[c]);
      // The text alone, with room all round.
      QImage alone(120, 60, QImage::Format_RGB32);
      alone.fill(Qt::black);
      {
        QPainter p(&alone);
        p.setFont(label.Widget()->font());
        p.setPen(Qt::white);
        // The reference text is drawn with the label's own font at (40, 20 + ascent), well clear
        // of the 120 x 60 edges.
        p.drawText(40, 20 + QFontMetrics(label.Widget()->font()).ascent(), QString(caption));
      }
      // The text as the view shows it, on a black view.
      View().fill(Qt::black);
      QWidget* view = Battle->Picture1.Widget();
      const QRect drawingArea = Battle->Picture1.ContainerWidget()->geometry();
      // The label's rectangle in the view, widened by 20 pixels each side and 6 above and below,
      // then cut to the drawing area.
      const QRect around = QRect(label.Widget()->mapTo(view, QPoint(0, 0)), label.Widget()->size())
                               .adjusted(-20, -6, 20, 6)
                               .intersected(drawingArea);
      QImage shown(around.size(), QImage::Format_RGB32);
      shown.fill(Qt::black);
      // Renders only that region, so any glyph pixel cut off by the label or the view is missing
      // from shown.
      view->render(&shown, QPoint(), QRegion(around));
      const Ink want = InkOf(alone), got = InkOf(shown);
      // Guards against an empty reference, which would let an empty rendering pass.
      ASSERT_GT(want.columns, 0);
      EXPECT_EQ(got.columns, want.columns);
      // The column count must match exactly, and the ink's sum within 1% to allow for small
      // rendering differences.
      EXPECT_NEAR(static_cast<double>(got.sum), static_cast<double>(want.sum), want.sum * 0.01);
    }
  }
}

}  // namespace
