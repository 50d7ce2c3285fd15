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

// Saving is off in every interior, whichever door led in: a saved game keeps
// only the outdoor screen.
void EnterInterior(const std::string& file) {
  Shared.InSubMap = true;
  Main->m12.setEnabled(false);
  MapFile::Read(MapFile::InteriorName(file));
  Shared.ReturnX = Shared.HeroX;
  Shared.ReturnY = Shared.HeroY;
  Shared.HeroX = 232;
  Shared.HeroY = 224;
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
  if (Shared.HeroY <= 17) {
    Shared.MapCol = FromHidden(Shared.MapCol);
    Shared.MapRow -= 1;
    CheckHiddenMap();
    Shared.HeroY += 210;
    LoadMapFile();
  } else if (Shared.HeroY >= 240) {
    if (!Shared.InSubMap) {
      Shared.MapCol = FromHidden(Shared.MapCol);
      Shared.MapRow += 1;
      CheckHiddenMap();
      Shared.HeroY -= 210;
      LoadMapFile();
    } else {
      Shared.HeroX = Shared.ReturnX;
      Shared.HeroY = Shared.ReturnY;
      LoadMapFile();
      Shared.InSubMap = false;
      Main->m12.setEnabled(true);
    }
  } else if (Shared.HeroX <= 17) {
    Shared.MapCol = static_cast<std::int16_t>(FromHidden(Shared.MapCol) - 1);
    Shared.HeroX += 447;
    LoadMapFile();
  } else if (Shared.HeroX >= 463) {
    Shared.MapCol += 1;
    CheckHiddenMap();
    Shared.HeroX -= 447;
    LoadMapFile();
  }
}

void EnterBuilding() {
  if (TileCodes::IsDoorTile(Shared.TileUp)) {
    Main->m11.setEnabled(false);
    bool fresh = (Shared.MapCol == 1 && Shared.MapRow == 1) || (Shared.MapCol == 3 && Shared.MapRow == 5);
    EnterInterior(fresh ? "Fresh.dat" : "Book" + std::to_string(Game.Round) + ".dat");
  } else if (Shared.TileUp == TileCodes::BookFDoorTile) {
    EnterInterior("BookF.dat");
  }
}

}  // namespace CharAct
