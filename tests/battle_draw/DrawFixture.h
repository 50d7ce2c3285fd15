#pragma once
// The battle window loaded offscreen on the real pictures, with helpers to
// set up the kind of battle a drawing test needs and to read the view's
// pixels against the sheets they come from.
#include <QImage>
#include <string>

#include "battle/Battle.h"
#include "tests/support/GameTest.h"

class DrawTest : public GameTest {
 protected:
  void SetUp() override;

  // Battles, each drawn as the set-up draws it: background, enemies, party.
  void OrdinaryBattle(int kind, int count);
  void RoundBossBattle(int round);
  void CaveBattle();
  void BigMonsterBattle();
  void DrawScene();

  // Fills List1 with "キャンセル" and ten skill lines and chooses line k.
  void ChooseSkill(int k);
  // Fills List2 with "キャンセル" and four target lines and chooses line t.
  void ChooseTarget(int t);

  QImage& View() { return Battle->Picture1.Image(); }
  QRgb Px(int x, int y) { return View().pixel(x, y) & 0xFFFFFF; }
  // The background pixel that belongs at (x, y) of the view.
  QRgb Bg(int x, int y);

  // Every pixel of the rectangle shows the background.
  ::testing::AssertionResult ShowsBackground(int x, int y, int w, int h);
  // A figure drawn masked at (x, y), w x h, from the sw x sh cell at
  // (fx, fy) of sheet with its mask at (mx, my): wherever the mask is white
  // the view shows the figure; with overBackground, the background shows
  // through everywhere else.
  ::testing::AssertionResult ShowsFigure(int x, int y, int w, int h, const QImage& sheet, int fx, int fy, int mx,
                                         int my, int sw, int sh, bool overBackground = false);
  // A walk frame of a character (0 hero, 1 heroine) facing the enemies.
  ::testing::AssertionResult ShowsChar(int c, int x, int y, int frame, bool overBackground = true);
  // An ordinary enemy of the current kind, 64 x 64.
  ::testing::AssertionResult ShowsEnemy(int x, int y, bool overBackground = true);
  // Effect cell (a, b) of the effect sheet, 24 x 24 stretched to w x h.
  ::testing::AssertionResult ShowsCell(int a, int b, int x, int y, int w, int h);

  // How often the game sent this multimedia command.
  int Sent(const std::string& command) const;
};
