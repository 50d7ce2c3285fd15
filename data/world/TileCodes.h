#pragma once
// The tile codes of the map screens: which codes the hero may stand on and
// which ones make something happen. The map legend, the tile sheet and the
// world checker are all built against this one list.
#include <array>
#include <cstdint>

namespace TileCodes {

// Codes 1 to 240 draw a cell of the 30 x 8 tile sheet; 0 and anything above
// 240 draw nothing at all.
inline constexpr int FirstSheetTile = 1;
inline constexpr int LastSheetTile = 240;
inline constexpr int SheetColumns = 30;
inline constexpr int SheetRows = 8;
inline constexpr int TileSize = 16;

inline constexpr int ChestTile = 36;
inline constexpr std::array<int, 4> ScrollTiles = {73, 74, 103, 104};  // one 32 x 32 altar
inline constexpr int ScrollTileTopLeft = 73;
inline constexpr int ScrollTileTopRight = 74;
inline constexpr int ScrollTileBottomLeft = 103;
inline constexpr int ScrollTileBottomRight = 104;
inline constexpr int RecoveryTile = 135;
inline constexpr std::array<int, 2> DoorTiles = {47, 116};  // the "Book" houses (or "Fresh.dat")
inline constexpr int BookFDoorTile = 131;
// A battle begun on one of these uses the second battle background.
inline constexpr std::array<int, 4> AltBackgroundTiles = {13, 14, 19, 234};

// Inclusive ranges of the codes the hero may stand on; every other code,
// 0 included, blocks him.
struct CodeRange {
  int first;
  int last;
};
inline constexpr std::array<CodeRange, 21> WalkableRanges = {{
    {7, 14},    {19, 21},   {25, 33},   {35, 36},   {43, 44},   {47, 47},   {52, 54},
    {62, 62},   {64, 81},   {94, 111},  {113, 113}, {116, 116}, {124, 141}, {146, 146},
    {160, 162}, {170, 170}, {175, 180}, {190, 192}, {206, 210}, {220, 222}, {234, 240},
}};

constexpr bool IsWalkable(int code) {
  for (const auto& r : WalkableRanges)
    if (code >= r.first && code <= r.last) return true;
  return false;
}

constexpr bool IsScrollTile(int code) {
  for (int t : ScrollTiles)
    if (code == t) return true;
  return false;
}

constexpr bool IsDoorTile(int code) { return code == DoorTiles[0] || code == DoorTiles[1]; }

constexpr bool IsAltBackgroundTile(int code) {
  for (int t : AltBackgroundTiles)
    if (code == t) return true;
  return false;
}

constexpr int CountWalkable() {
  int n = 0;
  for (int v = FirstSheetTile; v <= LastSheetTile; ++v) n += IsWalkable(v);
  return n;
}
static_assert(CountWalkable() == 114, "the walkable list has 114 codes");
static_assert(IsWalkable(ChestTile) && IsWalkable(RecoveryTile) && IsWalkable(BookFDoorTile));
static_assert(!IsWalkable(0) && !IsWalkable(241));

}  // namespace TileCodes
