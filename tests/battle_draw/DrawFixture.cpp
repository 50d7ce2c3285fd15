/*
 * Sets up the battle scenes that drawing tests check, and the pixel checks they use. Each battle
 * helper writes the Shared fields that the draw calls read, then DrawScene draws the background,
 * the enemies and the party, in that order, onto Picture1. The Shows helpers walk a rectangle of
 * the view and compare each pixel with the background picture or with a sheet cell, failing at the
 * first mismatch and giving its coordinates.
 */
#include "tests/battle_draw/DrawFixture.h"

#include <algorithm>

#include "battle/BattleModules.h"
#include "core/State.h"
#include "core/W_M_Name.h"
#include "data/world/TileCodes.h"

void DrawTest::SetUp() {
  GameTest::SetUp();
  Game.Round = 1;
  Shared.TileHere = 20;
  Battle->Picture1.Image();  // loads the window and its first set-up
  // Commands sent while loading are dropped, so Sent counts only those of the test.
  commands.clear();
}

void DrawTest::OrdinaryBattle(int kind, int count) {
  Shared.BossEvent = false;
  Shared.InCave = false;
  Shared.MonsterKind = static_cast<std::int16_t>(kind);
  Shared.EnemyCount = static_cast<std::int16_t>(count);
  // Slots 0 to count - 1 stand: a count of 3 sets slots 0, 1 and 2 and clears 3 to 5.
  for (int s = 0; s < 6; ++s) Shared.EnemyAlive[static_cast<std::size_t>(s)] = s < count;
  DrawScene();
}

void DrawTest::RoundBossBattle(int round) {
  Game.Round = static_cast<std::int16_t>(round);
  Shared.BossEvent = true;
  Shared.InCave = false;
  // A round boss's kind is the round less one: round 1 gives kind 0, round 3 kind 2.
  Shared.MonsterKind = static_cast<std::int16_t>(round - 1);
  Shared.EnemyCount = 1;
  // Only the fifth slot, index 4, stands, for the single large enemy.
  Shared.EnemyAlive = {false, false, false, false, true, false};
  DrawScene();
}

void DrawTest::CaveBattle() {
  Game.Round = CaveRound;
  Shared.BossEvent = false;
  Shared.InCave = true;
  Shared.MonsterKind = LastBoss;
  Shared.EnemyCount = 1;
  Shared.EnemyAlive = {false, false, false, false, true, false};
  DrawScene();
}

void DrawTest::BigMonsterBattle() {
  Shared.BossEvent = false;
  Shared.InCave = false;
  Shared.MonsterKind = BigMonster;
  Shared.EnemyCount = 1;
  Shared.EnemyAlive = {false, false, false, false, true, false};
  DrawScene();
}

void DrawTest::DrawScene() {
  BattleAction::DrawBattleBackground();
  BattleAction::RedrawEnemies();
  BattleAction::DrawPartyHome();
}

void DrawTest::ChooseSkill(int k) {
  Battle->List1.Clear();
  Battle->List1.AddItem("キャンセル");
  for (int i = 1; i <= 10; ++i) Battle->List1.AddItem("skill " + std::to_string(i));
  Battle->List1.setListIndex(k);
}

void DrawTest::ChooseTarget(int t) {
  Battle->List2.Clear();
  Battle->List2.AddItem("キャンセル");
  for (int i = 1; i <= 4; ++i) Battle->List2.AddItem("enemy " + std::to_string(i));
  Battle->List2.setListIndex(t);
}

QRgb DrawTest::Bg(int x, int y) {
  // The cave picture comes first, then the alternate-tile picture, and Picture7 otherwise.
  const QImage& bg = Shared.InCave                                       ? Battle->Picture12.Image()
                     : TileCodes::IsAltBackgroundTile(Shared.TileHere) ? Battle->Picture11.Image()
                                                                       : Battle->Picture7.Image();
  // 480 x 288 onto 432 x 264, nearest pixel.
  return bg.pixel(x * 480 / 432, y * 288 / 264) & 0xFFFFFF;
}

::testing::AssertionResult DrawTest::ShowsBackground(int x, int y, int w, int h) {
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) {
      if (Px(i, j) != Bg(i, j)) {
        return ::testing::AssertionFailure() << "pixel (" << i << ", " << j << ") is not the background";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult DrawTest::ShowsFigure(int x, int y, int w, int h, const QImage& sheet, int fx, int fy,
                                                 int mx, int my, int sw, int sh, bool overBackground) {
  int checked = 0;
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      int vx = x + i, vy = y + j;
      // Pixels that fall off the view are skipped, so a figure partly outside is still checked;
      // the check fails only if none of it lies on the view.
      if (vx < 0 || vy < 0 || vx >= View().width() || vy >= View().height()) continue;
      // Nearest source pixel: stretching 24 to 40 wide, i = 39 gives sx = 39 * 24 / 40 = 23, the
      // cell's last column.
      int sx = i * sw / w, sy = j * sh / h;
      // The mask is white where the figure is; & 0xFFFFFF drops alpha before comparing.
      bool inFigure = (sheet.pixel(mx + sx, my + sy) & 0xFFFFFF) == 0xFFFFFF;
      if (inFigure) {
        ++checked;
        if (Px(vx, vy) != (sheet.pixel(fx + sx, fy + sy) & 0xFFFFFF)) {
          return ::testing::AssertionFailure() << "pixel (" << vx << ", " << vy << ") is not the figure's";
        }
      } else if (overBackground && Px(vx, vy) != Bg(vx, vy)) {
        return ::testing::AssertionFailure() << "pixel (" << vx << ", " << vy << ") around the figure is not the background";
      }
    }
  }
  if (checked == 0) return ::testing::AssertionFailure() << "no pixel of the figure lies on the view";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult DrawTest::ShowsChar(int c, int x, int y, int frame, bool overBackground) {
  const QImage& sheet = c == 0 ? Battle->Picture2.Image() : Battle->Picture3.Image();
  // Frame f is at x 24f, y 96, with its mask 72 to the right, three frames on; the 24 x 32 cell is
  // stretched to 40 x 56.
  return ShowsFigure(x, y, 40, 56, sheet, 24 * frame, 96, 24 * frame + 72, 96, 24, 32, overBackground);
}

::testing::AssertionResult DrawTest::ShowsEnemy(int x, int y, bool overBackground) {
  const QImage& sheet = Battle->Picture6[static_cast<std::size_t>(Shared.MonsterKind)].Image();
  // The figure is at (0, 0) and its mask at (64, 0), both 64 x 64, with no stretch.
  return ShowsFigure(x, y, 64, 64, sheet, 0, 0, 64, 0, 64, 64, overBackground);
}

::testing::AssertionResult DrawTest::ShowsCell(int a, int b, int x, int y, int w, int h) {
  // The mask cell lies 192 to the right of the effect cell; with overBackground false, only the
  // masked pixels are checked.
  return ShowsFigure(x, y, w, h, Battle->Picture8.Image(), a, b, a + 192, b, 24, 24);
}

int DrawTest::Sent(const std::string& command) const {
  // Counts exact matches only, so a command with other arguments is not counted.
  return static_cast<int>(std::count(commands.begin(), commands.end(), command));
}
