// The field tick's step: tiles around the hero, the door, the encounter
// roll, the move, the events after it, and the drawing of the hero.
#include "core/CharAct.h"
#include "core/Main.h"
#include "core/State.h"
#include "data/world/TileCodes.h"

namespace {

constexpr int SpriteWidth = 24;
constexpr int SpriteHeight = 32;
constexpr int MaskOffset = 72;

std::int16_t TileAt(int c, int r) {
  // The foot point stays where its neighbours are inside MapTile in play;
  // outside it (a broken map) there is nothing to stand on.
  if (c < 0 || r < 0 || c > MapColumns || r > MapRows) return 0;
  return Shared.MapTile[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
}

bool IsEventTile(int code) { return code == TileCodes::ChestTile || TileCodes::IsScrollTile(code); }

void DrawFrame(int frame) {
  auto& m = *Main;
  int x = Shared.HeroX - 12;
  int y = Shared.HeroY - 28;
  int sx = SpriteWidth * frame;
  platform::BitBlt(m.Picture1, x, y, SpriteWidth, SpriteHeight, m.Picture2, MaskOffset + sx, Shared.FacingRow,
                   platform::SRCPAINT);
  platform::BitBlt(m.Picture1, x, y, SpriteWidth, SpriteHeight, m.Picture2, sx, Shared.FacingRow, platform::SRCAND);
}

// The events of the tile under the hero while he stands on it.
void StandingEvents() {
  if (!Shared.EventDone) {
    if (Shared.TileHere == TileCodes::ChestTile) {
      CharAct::OpenChest();
    } else if (TileCodes::IsScrollTile(Shared.TileHere)) {
      CharAct::TakeScroll();
    }
  }
  if (Shared.TileHere == TileCodes::RecoveryTile) CharAct::FullRecovery();
}

}  // namespace

namespace API {

void DrawMap() {
  auto& m = *Main;
  QImage& view = m.Picture1.Image();
  const QImage& sheet = m.Picture4.Image();
  for (int x = 0; x < MapColumns; ++x) {
    for (int y = 0; y < MapRows; ++y) {
      int v = Shared.MapTile[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
      if (v < TileCodes::FirstSheetTile || v > TileCodes::LastSheetTile) continue;  // keeps what was there
      platform::BitBlt(view, x * 16, y * 16, 16, 16, sheet, (v - 1) % 30 * 16, (v - 1) / 30 * 16, platform::SRCCOPY);
    }
  }
}

}  // namespace API

namespace CharAct {

void DrawHero(std::int32_t frame) { DrawFrame(static_cast<int>(frame % 3)); }

void DrawStandingHero() { DrawFrame(0); }

void FieldStep(std::int32_t tick) {
  int c = Shared.HeroX / 16;
  int r = Shared.HeroY / 16;
  Shared.TileHere = TileAt(c, r);
  Shared.TileUp = TileAt(c, r - 1);
  Shared.TileDown = TileAt(c, r + 1);
  Shared.TileLeft = TileAt(c - 1, r);
  Shared.TileRight = TileAt(c + 1, r);
  if (!TileCodes::IsWalkable(Shared.TileHere)) return;

  enum { None, Up, Down, Left, Right } dir = Shared.MoveUp     ? Up
                                             : Shared.MoveDown ? Down
                                             : Shared.MoveLeft ? Left
                                             : Shared.MoveRight ? Right
                                                                : None;
  if (dir != None) {
    std::int16_t target = dir == Up ? Shared.TileUp : dir == Down ? Shared.TileDown
                        : dir == Left ? Shared.TileLeft : Shared.TileRight;
    bool within = dir == Up     ? Shared.HeroY > 17
                  : dir == Down ? Shared.HeroY < 249
                  : dir == Left ? Shared.HeroX > 17
                                : Shared.HeroX < 463;
    if (!TileCodes::IsWalkable(target) || !within) {
      DrawStandingHero();
      return;
    }
    if (dir == Up && !EnterBuilding()) {
      DrawStandingHero();
      return;
    }
    RollEncounter();
    // A battle started by the roll does not cancel the rest of the step.
    switch (dir) {
      case Up: Shared.HeroY -= StepPixels; break;
      case Down: Shared.HeroY += StepPixels; break;
      case Left: Shared.HeroX -= StepPixels; break;
      default: Shared.HeroX += StepPixels; break;
    }
    AfterStep(tick);
    return;
  }
  StandingEvents();
}

void AfterStep(std::int32_t tick) {
  if (!Shared.EventDone) {
    if (Shared.TileHere == TileCodes::ChestTile) {
      OpenChest();
    } else if (TileCodes::IsScrollTile(Shared.TileHere)) {
      TakeScroll();
    }
  }
  if (Shared.TileHere == TileCodes::RecoveryTile) {
    FullRecovery();
  } else {
    Shared.RecoveryDone = false;
  }
  if (!IsEventTile(Shared.TileHere)) Shared.EventDone = false;
  CheckScreenEdge();
  DrawHero(tick);
}

}  // namespace CharAct
