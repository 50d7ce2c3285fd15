#pragma once
// Checks the shipped world against the rules the game's walking, screen
// changes, doors and field events depend on, by reading the files the way
// the game does and walking them with the game's own step rules.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace WorldCheck {

inline constexpr int MapColumns = 30;
inline constexpr int MapRows = 16;

// One map file: tile[x][y], x the column 0-29, y the row 0-15.
struct Screen {
  std::array<std::array<int, MapRows>, MapColumns> tile{};
  int At(int x, int y) const {
    // The game's MapTile has a 31st column and 17th row that stay 0.
    if (x < 0 || y < 0 || x >= MapColumns || y >= MapRows) return 0;
    return tile[x][y];
  }
};

// The map files by name ("map3-3.dat", "Book1.dat", ...).
using World = std::map<std::string, Screen>;

// Reads a map file as the game does: at least 480 whole 16-bit numbers
// separated by commas, blanks or line breaks, in column order; anything after
// the 480th number is ignored. Returns false and says why otherwise.
bool ParseMapText(const std::string& text, Screen& screen, std::string& error);

// Loads every *.dat of a Mapdata folder; unreadable files add to errors.
World LoadWorld(const std::string& mapdataDir, std::vector<std::string>& errors);

// Every rule the world must keep; an empty result means it keeps them all.
std::vector<std::string> CheckWorld(const World& world);

// The item table: record layout, the fixed items and the balance rules.
std::vector<std::string> CheckItemFile(const std::string& path);

// The chest and scroll tables: the screen (column, row) of each chest and
// scroll spot and the item it gives in rounds 1, 2 and 3.
struct TableEntry {
  int col;
  int row;
  std::array<int, 3> items;
};
extern const std::array<TableEntry, 15> ChestTable;
extern const std::array<TableEntry, 4> ScrollTable;

std::string OutdoorName(int col, int row);  // "map" + row + "-" + col + ".dat"

// Where the hero stands: the outdoor screen pair (MapCol, MapRow) the game
// keeps, the interior file when he is inside one, the point below the door
// he came in by, and his foot point in pixels.
struct Spot {
  int col = 0, row = 0;
  std::string interior;  // empty outdoors
  int retX = 0, retY = 0;
  int x = 0, y = 0;
  bool operator==(const Spot&) const = default;
};

// One 4-pixel step in direction dir (0 up, 1 down, 2 left, 3 right) as the
// field step, the door test and the screen-edge test take it, in the given
// round, with the hidden screen open once techniques 1-9 are known. Returns
// false when the hero cannot move that way. The boss spots are not looked
// at: a step taken from inside one starts its battle instead.
bool TakeStep(const World& world, int round, bool hiddenOpen, bool inCave, const Spot& from, int dir, Spot& to);

}  // namespace WorldCheck
