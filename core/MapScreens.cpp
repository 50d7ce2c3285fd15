// The screens of the world: edges, the hidden screen, and the buildings.
#include "core/CharAct.h"
#include "core/Main.h"
#include "core/MapFile.h"
#include "core/State.h"
#include "data/world/TileCodes.h"

namespace {

constexpr int HiddenCol = 6;
constexpr int HiddenRow = 4;
constexpr int HiddenReplacesCol = 5;

std::int16_t FromHidden(std::int16_t col) { return col == HiddenCol ? HiddenReplacesCol : col; }

// A step onto a screen whose file cannot be read is not taken: the hero
// stays where he stood, on the screen he came from, and stops there, so a
// missing or broken file never leaves him on a screen of nothing.
void RefuseStep() { Shared.MoveUp = Shared.MoveDown = Shared.MoveLeft = Shared.MoveRight = false; }

// Saving is off in every interior, whichever door led in: a saved game keeps
// only the outdoor screen.
bool EnterInterior(const std::string& file) {
  if (!MapFile::ReadForStep(MapFile::InteriorName(file))) {
    RefuseStep();
    return false;
  }
  Shared.InSubMap = true;
  Main->m12.setEnabled(false);
  Shared.ReturnX = Shared.HeroX;
  Shared.ReturnY = Shared.HeroY;
  Shared.HeroX = 232;
  Shared.HeroY = 224;
  return true;
}

}  // namespace

namespace CharAct {

void LoadMapFile() { MapFile::Read(MapFile::OutdoorName(Shared.MapRow, Shared.MapCol)); }

void CheckHiddenMap() {
  if (Shared.MapCol != HiddenReplacesCol || Shared.MapRow != HiddenRow) return;
  for (int k = 0; k <= 8; ++k)
    if (!Game.WazaLearned[static_cast<std::size_t>(k)]) return;
  Shared.MapCol = HiddenCol;
}

void CheckScreenEdge() {
  // What a refused step puts back: the screen and the foot point before it.
  const std::int16_t col = Shared.MapCol, row = Shared.MapRow, x = Shared.HeroX, y = Shared.HeroY;
  bool leavesBuilding = false;
  int backX = 0, backY = 0;  // the step to take back when the screen is refused
  if (Shared.HeroY <= 17) {
    backY = StepPixels;
    Shared.MapCol = FromHidden(Shared.MapCol);
    Shared.MapRow -= 1;
    CheckHiddenMap();
    Shared.HeroY += 210;
  } else if (Shared.HeroY >= 240) {
    backY = -StepPixels;
    if (!Shared.InSubMap) {
      Shared.MapCol = FromHidden(Shared.MapCol);
      Shared.MapRow += 1;
      CheckHiddenMap();
      Shared.HeroY -= 210;
    } else {
      Shared.HeroX = Shared.ReturnX;
      Shared.HeroY = Shared.ReturnY;
      leavesBuilding = true;
    }
  } else if (Shared.HeroX <= 17) {
    backX = StepPixels;
    Shared.MapCol = static_cast<std::int16_t>(FromHidden(Shared.MapCol) - 1);
    Shared.HeroX += 447;
  } else if (Shared.HeroX >= 463) {
    backX = -StepPixels;
    Shared.MapCol += 1;
    CheckHiddenMap();
    Shared.HeroX -= 447;
  } else {
    return;
  }
  if (!MapFile::ReadForStep(MapFile::OutdoorName(Shared.MapRow, Shared.MapCol))) {
    Shared.MapCol = col;
    Shared.MapRow = row;
    // Back to where the step began: the edge was reached by one step.
    Shared.HeroX = static_cast<std::int16_t>(x + backX);
    Shared.HeroY = static_cast<std::int16_t>(y + backY);
    RefuseStep();
    return;
  }
  if (leavesBuilding) {
    Shared.InSubMap = false;
    Main->m12.setEnabled(true);
  }
}

bool EnterBuilding() {
  if (TileCodes::IsDoorTile(Shared.TileUp)) {
    bool fresh = (Shared.MapCol == 1 && Shared.MapRow == 1) || (Shared.MapCol == 3 && Shared.MapRow == 5);
    if (!EnterInterior(fresh ? "Fresh.dat" : "Book" + std::to_string(Game.Round) + ".dat")) return false;
    Main->m11.setEnabled(false);
  } else if (Shared.TileUp == TileCodes::BookFDoorTile) {
    return EnterInterior("BookF.dat");
  }
  return true;
}

}  // namespace CharAct
