// Drawing the battle scene: the background and its cells, the party at home,
// stepping forward and back, the enemies in their slots and the big enemies.
// Nothing here refreshes the view; whoever draws refreshes once per tick.
#include <QRegion>
#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

#include "battle/Battle.h"
#include "battle/BattleModules.h"
#include "core/State.h"
#include "core/W_M_Name.h"
#include "data/world/TileCodes.h"

namespace {

using platform::PictureBox;

// The party's places at home, by character.
constexpr int HomeX[] = {365, 385};
constexpr int HomeY[] = {140, 200};
// The walk-sheet row facing the enemies, and the mask's offset from a frame.
constexpr int FacingEnemiesRow = 96;
constexpr int WalkMaskOffset = 72;
// Walk frames are enlarged from 24 x 32 to 40 x 56 on the battle view.
constexpr int WalkW = 24, WalkH = 32, CharW = 40, CharH = 56;
// Ordinary enemies are 64 x 64 with the mask to the right of the figure.
constexpr int EnemySize = 64;
// A big enemy stands here, 160 x 240; round bosses are stretched from 128 x 192.
constexpr int BigX = 75, BigY = 30, BigW = 160, BigH = 240;
constexpr int BossCellW = 128, BossCellH = 192;
// The acting pose stands this far toward the enemies; a figure that is hit
// is knocked this far back.
constexpr int ActingStep = 10;
constexpr int KnockAside = 10;

// The view, 432 x 264, is 12 x 8 background cells of 36 x 33 (40 x 36 in
// the background pictures).
constexpr int ViewW = 432, ViewH = 264, CellW = 36, CellH = 33;

// Erase blocks of background cells (column, row, columns, rows).
struct Block {
  int c, r, w, h;
};
constexpr Block HeroBlock{10, 4, 2, 2};
constexpr Block HeroineBlock{10, 6, 2, 2};
// Both characters' blocks (10, 4, 2, 4) with one more cell column to their
// left and row above, where the sparkles of a heal or an item reach (from
// x 355 and y 130).
constexpr Block PartyAreaBlock{9, 3, 3, 5};
// The hero's block with one more cell column to its left: his acting pose
// stands from x 355 and his walk back from 357, left of his block (from 360).
constexpr Block HeroWalkBackBlock{9, 4, 3, 2};
constexpr Block BigEnemyBlock{2, 1, 4, 7};

// The largest whole number not above a / b, and a mod b as 0 .. b - 1.
int FloorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int FloorMod(int a, int b) { return a - b * FloorDiv(a, b); }

int SlotX(int s) { return 30 * (s + FloorDiv(s, 3)); }
int SlotY(int s) { return FloorMod(s, 2) == 1 ? 90 : 180; }
Block SlotBlock(int s) {
  return {3 * FloorDiv(s, 3) + (1 - FloorMod(s, 2)), 5 - 3 * FloorMod(s, 2), 3, 3};
}

void Restore(const Block& b) {
  BattleAction::RestoreBackgroundCells(static_cast<std::int16_t>(b.c), static_cast<std::int16_t>(b.r),
                                       static_cast<std::int16_t>(b.w), static_cast<std::int16_t>(b.h));
}

PictureBox& ChosenBackground() {
  return TileCodes::IsAltBackgroundTile(Shared.TileHere) ? Battle->Picture11 : Battle->Picture7;
}

// In the cave the cave picture is the background: a plain copy of the same
// block covers whatever the ground put there, so the ground is not drawn.
PictureBox& Ground() { return Shared.InCave ? Battle->Picture12 : ChosenBackground(); }

PictureBox& MonsterSheet(int kind) { return Battle->Picture6[static_cast<std::size_t>(kind)]; }

// An enemy slot's alive flag. A target line outside 1 to 5 (none chosen)
// holds nobody, rather than reading the flags out of bounds.
bool SlotAlive(int s) { return s >= 1 && s <= BigEnemySlot && Shared.EnemyAlive[static_cast<std::size_t>(s - 1)]; }

// Character c (0 hero, 1 heroine) in walk frame n facing the enemies.
void DrawChar(int c, int x, int y, int n) {
  auto& sheet = c == Hero ? Battle->Picture2 : Battle->Picture3;
  platform::StretchBlt(Battle->Picture1, x, y, CharW, CharH, sheet, WalkW * n + WalkMaskOffset, FacingEnemiesRow,
                       WalkW, WalkH, platform::SRCPAINT);
  platform::StretchBlt(Battle->Picture1, x, y, CharW, CharH, sheet, WalkW * n, FacingEnemiesRow, WalkW, WalkH,
                       platform::SRCAND);
}

void DrawOrdinaryEnemy(int x, int y) {
  auto& sheet = MonsterSheet(Shared.MonsterKind);
  platform::StretchBlt(Battle->Picture1, x, y, EnemySize, EnemySize, sheet, EnemySize, 0, EnemySize, EnemySize,
                       platform::SRCPAINT);
  platform::StretchBlt(Battle->Picture1, x, y, EnemySize, EnemySize, sheet, 0, 0, EnemySize, EnemySize,
                       platform::SRCAND);
}

// A big enemy's sheet: a round boss's 128 x 192 cells are stretched to the
// big size, the big monster's and the last boss's are drawn as they are.
int BigCellW(int kind) { return kind == BigMonster || kind == LastBoss ? BigW : BossCellW; }
int BigCellH(int kind) { return kind == BigMonster || kind == LastBoss ? BigH : BossCellH; }

void DrawBigMask(int kind, int x) {
  int w = BigCellW(kind), h = BigCellH(kind);
  platform::StretchBlt(Battle->Picture1, x, BigY, BigW, BigH, MonsterSheet(kind), w, 0, w, h, platform::SRCPAINT);
}

void DrawBig(int kind, int x) {
  int w = BigCellW(kind), h = BigCellH(kind);
  DrawBigMask(kind, x);
  platform::StretchBlt(Battle->Picture1, x, BigY, BigW, BigH, MonsterSheet(kind), 0, 0, w, h, platform::SRCAND);
}

// The part of a big enemy at its place that covers r, ORs and ANDs like the
// whole: the part is widened to whole steps of the stretch, so that each of
// its pixels comes from the same pixel of the sheet as in the whole, and
// the pixels it adds, which already show the figure, are left as they are.
void DrawBigPart(int kind, const QRect& r) {
  const int w = BigCellW(kind), h = BigCellH(kind);
  const QRect part = r.intersected(QRect(BigX, BigY, BigW, BigH)).translated(-BigX, -BigY);
  if (part.isEmpty()) return;
  const int stepX = BigW / std::gcd(BigW, w), stepY = BigH / std::gcd(BigH, h);
  const int x0 = part.left() / stepX * stepX, y0 = part.top() / stepY * stepY;
  const int x1 = std::min(BigW, (part.right() / stepX + 1) * stepX);
  const int y1 = std::min(BigH, (part.bottom() / stepY + 1) * stepY);
  const int sx = x0 * w / BigW, sy = y0 * h / BigH, sw = (x1 - x0) * w / BigW, sh = (y1 - y0) * h / BigH;
  auto& sheet = MonsterSheet(kind);
  platform::StretchBlt(Battle->Picture1, BigX + x0, BigY + y0, x1 - x0, y1 - y0, sheet, w + sx, sy, sw, sh,
                       platform::SRCPAINT);
  platform::StretchBlt(Battle->Picture1, BigX + x0, BigY + y0, x1 - x0, y1 - y0, sheet, sx, sy, sw, sh,
                       platform::SRCAND);
}

// A big enemy at its place over its background block. The closing tick of
// every action draws it so, mostly over itself as the last one left it: the
// view holds the block, and the drawing is left out while nothing has been
// drawn over it since and it would come from the same pictures.
void DrawBigAtRest(int kind) {
  auto& view = Battle->Picture1;
  const QRect area = QRect(36 * BigEnemyBlock.c, 33 * BigEnemyBlock.r, 36 * BigEnemyBlock.w, 33 * BigEnemyBlock.h)
                         .united(QRect(BigX, BigY, BigW, BigH));
  const PictureBox::BlockKey key{kind, Ground().ConstImage().cacheKey(), MonsterSheet(kind).ConstImage().cacheKey()};
  const std::vector<QRect>* touched = view.TouchedSince(area, key);
  if (touched && touched->empty()) return;
  const QRect cells(CellW * BigEnemyBlock.c, CellH * BigEnemyBlock.r, CellW * BigEnemyBlock.w, CellH * BigEnemyBlock.h);
  if (touched && std::none_of(touched->begin(), touched->end(), [&cells](const QRect& t) { return t.intersects(cells); })) {
    // Drawn over only outside its block, which is not put back: the figure
    // is drawn again over those parts alone, as the whole drawing would.
    const std::vector<QRect> parts = *touched;
    for (const QRect& t : parts) DrawBigPart(kind, t);
  } else {
    Restore(BigEnemyBlock);
    DrawBig(kind, BigX);
  }
  view.HoldBlock(area, key);
}

// The kind of the lone big enemy, in the order the battle types are tested.
int BigKind() {
  if (Shared.BossEvent) return Game.Round - 1;
  if (Shared.InCave) return LastBoss;
  return BigMonster;
}

int ActingChar() { return Battle->SSTab1.Tab(); }

// The background put back where anything was drawn over it, but for the
// cells of the blocks `left`, which the drawing that follows puts back
// itself: they are not copied twice, and a big enemy whose figure nothing
// has reached since it was drawn is left standing rather than put back
// and drawn again.
void DrawBackgroundLeaving(const std::vector<Block>& left) {
  // The view holds the background it was last given: only the cells drawn
  // over since are put back (each cell of the view is drawn from its own
  // cell of the picture, as the whole is).
  auto& view = Battle->Picture1;
  const QRect whole(0, 0, ViewW, ViewH);
  const PictureBox::BlockKey key{Ground().ConstImage().cacheKey()};
  const std::vector<QRect>* touched = view.TouchedSince(whole, key);
  if (!touched) {
    platform::StretchBlt(view, 0, 0, ViewW, ViewH, Ground(), 0, 0, 480, 288, platform::SRCCOPY);
    view.HoldBlock(whole, key);
    return;
  }
  // In cells: what was drawn over, less what is left to the next drawing.
  QRegion cells, leftCells;
  for (const QRect& t : *touched) {
    cells += QRect(QPoint(t.left() / CellW, t.top() / CellH), QPoint(t.right() / CellW, t.bottom() / CellH));
  }
  for (const Block& b : left) leftCells += QRect(b.c, b.r, b.w, b.h);
  // The cells left still count as drawn over, until the background is given
  // there again.
  std::vector<QRect> undrawn;
  for (const QRect& c : cells.intersected(leftCells))
    undrawn.emplace_back(c.left() * CellW, c.top() * CellH, c.width() * CellW, c.height() * CellH);
  for (const QRect& c : cells.subtracted(leftCells)) Restore({c.left(), c.top(), c.width(), c.height()});
  view.HoldBlock(whole, key, undrawn);
}

}  // namespace

namespace BattleAction {

void DrawBattleBackground() { DrawBackgroundLeaving({}); }

void RedrawScene(PartyPose pose) {
  // Every drawing of the enemies puts back the block it stands on, and so
  // does the party's.
  std::vector<Block> left;
  left.push_back(BigEnemyBattle() ? BigEnemyBlock : SlotBlock(Battle->List2.ListIndex()));
  if (pose == PartyPose::Home) {
    left.push_back(PartyAreaBlock);
  } else {
    left.push_back(ActingChar() == Hero ? HeroBlock : HeroineBlock);
  }
  DrawBackgroundLeaving(left);
  RedrawEnemies();
  if (pose == PartyPose::Home) {
    DrawPartyHome();
  } else {
    DrawPartyActing();
  }
}

void RestoreBackgroundCells(std::int16_t col, std::int16_t row, std::int16_t cols, std::int16_t rows) {
  platform::StretchBlt(Battle->Picture1, 36 * col, 33 * row, 36 * cols, 33 * rows, Ground(), 40 * col, 36 * row,
                       40 * cols, 36 * rows, platform::SRCCOPY);
}

void DrawPartyHome() {
  // Wider than the party block, which left slivers of the sparkles behind.
  Restore(PartyAreaBlock);
  DrawChar(Hero, HomeX[Hero], HomeY[Hero], 0);
  DrawChar(Heroine, HomeX[Heroine], HomeY[Heroine], 0);
}

void DrawCharStepForward(std::int32_t tick) {
  int c = ActingChar();
  Restore(c == Hero ? HeroBlock : HeroineBlock);
  DrawChar(c, HomeX[c] - 2 * tick, HomeY[c], static_cast<int>(tick % 3));
}

void DrawPartyActing() {
  if (ActingChar() == Hero) {
    Restore(HeroBlock);
    DrawChar(Hero, HomeX[Hero] - ActingStep, HomeY[Hero], 0);
    DrawChar(Heroine, HomeX[Heroine], HomeY[Heroine], 0);
  } else {
    Restore(HeroineBlock);
    DrawChar(Hero, HomeX[Hero], HomeY[Hero], 0);
    DrawChar(Heroine, HomeX[Heroine] - ActingStep, HomeY[Heroine], 0);
  }
}

void DrawCharStepBack(std::int32_t tick) {
  int c = ActingChar();
  int mode = Shared.BattleMode;
  // The step back ends where the walk started: a plain attack turns round at
  // tick 25, the longer actions at tick 45.
  int turn;
  if (c == Hero && mode == ModeAttack) {
    turn = 25;
  } else if (c == Hero && mode == ModeWaza) {
    turn = 45;
  } else if (c == Heroine && mode == ModeAttack) {
    turn = 25;
  } else if (c == Heroine && (mode == ModeMagic || mode == ModeHealMagic)) {
    turn = 45;
  } else {
    return;
  }
  // Wider than the hero's block, which left a strip of his acting pose behind.
  Restore(c == Hero ? HeroWalkBackBlock : HeroineBlock);
  DrawChar(c, HomeX[c] - ActingStep + 2 * (static_cast<int>(tick) - turn), HomeY[c], static_cast<int>(tick % 3));
}

void DrawTargetHit() {
  if (BigEnemyBattle()) {
    Restore(BigEnemyBlock);
    DrawBig(BigKind(), BigX - KnockAside);
    return;
  }
  int t = Battle->List2.ListIndex();
  if (!SlotAlive(t)) return;
  Restore(SlotBlock(t));
  DrawOrdinaryEnemy(SlotX(t) - KnockAside, SlotY(t));
}

void DrawCharHit() {
  int c = FloorMod(Shared.EnemyTargetDraw, 2);
  Restore(c == Hero ? HeroBlock : HeroineBlock);
  DrawChar(c, HomeX[c] + KnockAside, HomeY[c], 0);
}

void DrawEnemies() {
  Restore(SlotBlock(Battle->List2.ListIndex()));
  const int count = Shared.EnemyCount;
  for (int s = 1; s <= count; ++s) {
    if (SlotAlive(s)) DrawOrdinaryEnemy(SlotX(s), SlotY(s));
  }
}

void DrawEnemyFlash() {
  if (BigEnemyBattle()) {
    DrawBigMask(BigKind(), BigX);
    return;
  }
  auto& sheet = MonsterSheet(Shared.MonsterKind);
  auto flash = [&](int s) {
    platform::StretchBlt(Battle->Picture1, SlotX(s), SlotY(s), EnemySize, EnemySize, sheet, EnemySize, 0, EnemySize,
                         EnemySize, platform::SRCPAINT);
  };
  // Spells 1 and 2 strike one enemy; the others every enemy standing.
  if (Battle->List1.ListIndex() <= 2) {
    flash(Battle->List2.ListIndex());
  } else {
    const int count = Shared.EnemyCount;
    for (int s = 1; s <= count; ++s) {
      if (SlotAlive(s)) flash(s);
    }
  }
}

void DrawRoundBoss() { DrawBigAtRest(Game.Round - 1); }

void DrawLastBoss() { DrawBigAtRest(LastBoss); }

void DrawBigMonster() { DrawBigAtRest(BigMonster); }

void RedrawEnemies() {
  if (Shared.BossEvent) {
    DrawRoundBoss();
  } else if (Shared.InCave) {
    DrawLastBoss();
  } else if (Shared.MonsterKind == BigMonster) {
    DrawBigMonster();
  } else {
    DrawEnemies();
  }
}

}  // namespace BattleAction
