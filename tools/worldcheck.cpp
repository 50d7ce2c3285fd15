/*
 * Loads the world's map screens from text files and checks them against the game's movement rules.
 * LoadWorld parses each .dat file with ParseMapText into a Screen, keyed by file name. CheckWorld
 * first runs static checks on tile codes, edges, start spots, doors, chests and altars. Only when
 * all of them pass does it walk the world with Search from each round's start spots, from the
 * hidden-screen state and from the cave. Search::Step replays one 4-pixel move with its doors,
 * interior exits and screen changes, and Run explores every reachable state. The merged walk
 * results drive the final checks on doors, springs and reloads of games saved indoors.
 */
#include "tools/worldcheck.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <unordered_set>

#include "data/world/TileCodes.h"

namespace WorldCheck {

using TileCodes::IsWalkable;

// One entry per chest, numbered by position in messages; col and row name the outdoor screen,
// found by ChestAt. A chest inside a building counts for the screen its door stands on.
const std::array<TableEntry, 15> ChestTable = {{
    {3, 3, {1, 5, 9}},     {2, 1, {21, 24, 48}}, {2, 2, {29, 32, 27}}, {3, 1, {13, 16, 10}},
    {1, 1, {2, 6, 35}},    {1, 3, {30, 33, 19}}, {1, 4, {14, 17, 48}}, {1, 5, {22, 25, 11}},
    {2, 4, {47, 48, 20}},  {4, 5, {3, 7, 49}},   {4, 4, {23, 26, 28}}, {5, 3, {15, 18, 36}},
    {4, 2, {47, 48, 49}},  {4, 1, {31, 34, 49}}, {5, 1, {4, 8, 12}},
}};
// The last entry, (6, 4), is the hidden screen's spot; the per-round walks skip it, and only the
// walk with techniques 1-9 learned must reach it.
const std::array<TableEntry, 4> ScrollTable = {{
    {1, 3, {37, 40, 43}},
    {3, 4, {38, 41, 44}},
    {3, 2, {39, 42, 45}},
    {6, 4, {46, 46, 46}},
}};

namespace {

constexpr int StartCol = 3, StartRow = 3;
constexpr int BossCol = 4, BossRow = 1;
constexpr int HiddenCol = 6, HiddenRow = 4;
const char* const CaveFile = "map0-0.dat";
const char* const FreshFile = "Fresh.dat";
const char* const BookFFile = "BookF.dat";

std::string Pos(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// The two screens whose doors lead to Fresh.dat rather than to a Book file.
bool IsFreshScreen(int col, int row) { return (col == 1 && row == 1) || (col == 3 && row == 5); }

// Every file whose name does not start with "map" counts as an interior, including Fresh.dat,
// BookF.dat and the Book files.
bool IsInterior(const std::string& name) { return name.rfind("map", 0) != 0; }

// The name gives the row first: "map4-6.dat" yields row 4, column 6. The rest must be exactly
// ".dat".
bool ParseOutdoorName(const std::string& name, int& col, int& row) {
  char tail[8] = {};
  return std::sscanf(name.c_str(), "map%d-%d%7s", &row, &col, tail) == 3 && std::string(tail) == ".dat";
}

// Linear search that returns the first entry for the screen, or -1 when the table has none there;
// ScrollAt works the same way over ScrollTable.
int ChestAt(int col, int row) {
  for (std::size_t k = 0; k < ChestTable.size(); ++k)
    if (ChestTable[k].col == col && ChestTable[k].row == row) return static_cast<int>(k);
  return -1;
}

int ScrollAt(int col, int row) {
  for (std::size_t k = 0; k < ScrollTable.size(); ++k)
    if (ScrollTable[k].col == col && ScrollTable[k].row == row) return static_cast<int>(k);
  return -1;
}

using State = Spot;

// Packs a walk state into 64 bits for the seen set. Each field is biased by half its range so
// small negatives fit; for example, x = 232 in 10 bits is stored as 744. The interior name is
// replaced by the small id from Run, placed in the 4 bits from bit 30.
std::uint64_t Key(const State& s, int interiorId) {
  auto u = [](int v, int bits) { return static_cast<std::uint64_t>(v + (1 << (bits - 1))) & ((1ull << bits) - 1); };
  return u(s.x, 10) | u(s.y, 10) << 10 | u(s.col, 5) << 20 | u(s.row, 5) << 25 |
         static_cast<std::uint64_t>(interiorId) << 30 | u(s.retX, 10) << 34 | u(s.retY, 10) << 44;
}

// Holds one walk's settings and what it found. errors belongs to the caller, so several walks can
// add to one list.
struct Search {
  const World& world;
  int round;
  bool hiddenOpen;  // techniques 1-9 learned
  bool inCave;
  std::vector<std::string>& errors;

  // What the walk found.
  std::set<std::string> reachedScreens;                     // outdoor file names
  // The key includes the screen an interior was entered from, so one building entered from two
  // screens is tracked separately; CheckWorld compares these sets for games saved indoors.
  std::map<std::string, std::set<std::pair<int, int>>> tilesOn;  // file + "@" + pair -> tiles stood on
  std::set<int> chestsReached, scrollsReached;
  std::set<std::string> doorsUsed;  // file + position
  std::set<std::string> springsReached;
  std::set<std::string> interiorsLeft;
  bool roundBossReached = false;
  bool lastBossReached = false;

  std::set<std::string> reported;
  // The same blocked tile or open edge can be met from many states, so each distinct message is
  // added only once per Search.
  void Error(const std::string& e) {
    if (reported.insert(e).second) errors.push_back(e);
  }

  std::string FileOf(const State& s) const { return s.interior.empty() ? OutdoorName(s.col, s.row) : s.interior; }
  std::string Where(const State& s) const {
    std::string w = FileOf(s);
    if (!s.interior.empty()) w += " (entered from screen " + Pos(s.col, s.row) + ")";
    return w + " at " + Pos(s.x, s.y);
  }

  // Arriving on screen (5, 4) while hiddenOpen holds switches to column 6 and keeps the row.
  void HiddenCheck(State& s) const {
    if (s.col == 5 && s.row == 4 && hiddenOpen) s.col = HiddenCol;
  }

  // x from 224 to 240 covers tile columns 14 and 15, and y up to 116 covers rows 0 to 7 of screen
  // (4, 1).
  bool InRoundBossSpot(const State& s) const {
    return s.col == BossCol && s.row == BossRow && s.x >= 224 && s.x <= 240 && s.y <= 116;
  }
  bool InLastBossSpot(const State& s) const { return inCave && s.x >= 224 && s.x <= 240 && s.y <= 48; }

  // One 4-pixel step as the field step, the door test and the screen-edge
  // test do it. Returns false when no step happens.
  bool Step(const State& from, int dir, State& to) {
    // The direction order 0 up, 1 down, 2 left, 3 right is shared with EdgeClosed, CheckEdges and
    // DirName.
    static const int dx[4] = {0, 0, -1, 1}, dy[4] = {-1, 1, 0, 0};  // up, down, left, right
    const Screen& map = world.at(FileOf(from));
    // The tile tested is the neighbour of the hero's current tile, not the tile the 4-pixel move
    // lands on; for example, at (100, 100) a left step tests tile (5, 6).
    int c = from.x / 16, r = from.y / 16;
    int target = map.At(c + dx[dir], r + dy[dir]);
    // The bounds apply before the move, so a step from y = 20 is allowed and lands at y = 16,
    // which then crosses the top edge below.
    bool bound = dir == 0 ? from.y > 17 : dir == 1 ? from.y < 249 : dir == 2 ? from.x > 17 : from.x < 463;
    if (!IsWalkable(target) || !bound) return false;
    to = from;
    if (dir == 0) {
      std::string door;
      // Doors open only on an upward step. On the inn screens they lead to Fresh.dat; elsewhere
      // they lead to the current round's Book file, so round 2 gives Book2.dat.
      if (TileCodes::IsDoorTile(target))
        door = IsFreshScreen(from.col, from.row) ? FreshFile : "Book" + std::to_string(round) + ".dat";
      else if (target == TileCodes::BookFDoorTile)
        door = BookFFile;
      if (!door.empty()) {
        // The door tile is recorded even when its interior is absent, so the door still counts as
        // reached.
        doorsUsed.insert(FileOf(from) + " " + Pos(c, r - 1));
        if (!world.count(door)) {
          Error("the door at tile " + Pos(c, r - 1) + " of " + FileOf(from) + " leads to " + door + ", which is missing");
          return false;
        }
        // The pixel before the door becomes the return point. The hero is placed at (232, 224),
        // and the common move below takes him on to (232, 220), which is why CheckPlacements tests
        // both spots.
        to.interior = door;
        to.retX = from.x;
        to.retY = from.y;
        to.x = 232;
        to.y = 224;
      }
    }
    to.x += 4 * dx[dir];
    to.y += 4 * dy[dir];
    // The screen edges.
    std::string leak;
    // Top crossing: y from 14 to 17 plus 210 gives 224 to 227, tile row 14 of the screen above. A
    // crossing from column 6 counts as column 5 first.
    if (to.y <= 17) {
      if (to.col == 6) to.col = 5;
      to.row -= 1;
      HiddenCheck(to);
      to.y += 210;
      leak = "top";
    } else if (to.y >= 240) {
      // Leaving an interior by its bottom restores the saved outdoor point and involves no screen
      // change or further checks.
      if (!to.interior.empty()) {
        interiorsLeft.insert(to.interior);
        to.x = to.retX;
        to.y = to.retY;
        to.interior.clear();
        to.retX = to.retY = 0;
        return true;
      }
      if (to.col == 6) to.col = 5;
      to.row += 1;
      HiddenCheck(to);
      // For example, y = 240 becomes 30, tile row 1 of the screen below.
      to.y -= 210;
    } else if (to.x <= 17) {
      // A left crossing never runs the hidden check, so column 6 leads to column 4. x from 14 to
      // 17 plus 447 gives 461 to 464, columns 28 and 29.
      to.col = (to.col == 6 ? 5 : to.col) - 1;
      to.x += 447;
      leak = "left";
    } else if (to.x >= 463) {
      // x from 463 to 466 minus 447 gives 16 to 19, column 1. Moving right from (4, 4) lands on
      // the hidden screen when it is open.
      to.col += 1;
      HiddenCheck(to);
      to.x -= 447;
      leak = "right";
    } else {
      return true;
    }
    // A screen change.
    if (!to.interior.empty()) {
      Error(from.interior + " lets the hero out at its " + leak + " edge at " + Pos(from.x, from.y) +
            "; only its bottom edge may open");
      return false;
    }
    std::string next = OutdoorName(to.col, to.row);
    // In the cave, every screen crossing is an error.
    if (inCave) {
      Error("the cave opens: a step from " + Where(from) + " leaves it");
      return false;
    }
    if (next == CaveFile) {
      Error("a step from " + Where(from) + " leads into the cave " + CaveFile);
      return false;
    }
    if (!world.count(next)) {
      Error("a step from " + Where(from) + " leads to " + next + ", which is missing");
      return false;
    }
    return true;
  }

  void Run(const State& start, const std::string& startName) {
    std::unordered_set<std::uint64_t> seen;
    std::map<std::string, int> interiorIds;
    // Interior ids are 1, 2, … in the order first met, and 0 means outdoors; they are valid only
    // within this Run.
    auto idOf = [&](const std::string& name) {
      if (name.empty()) return 0;
      auto it = interiorIds.find(name);
      if (it != interiorIds.end()) return it->second;
      int id = static_cast<int>(interiorIds.size()) + 1;
      interiorIds[name] = id;
      return id;
    };
    // The vector is used as a stack, giving depth-first order. States are marked seen when pushed,
    // so each is pushed at most once.
    std::vector<State> queue{start};
    // The start key uses id 0 because every caller starts outdoors.
    seen.insert(Key(start, 0));
    while (!queue.empty()) {
      State s = queue.back();
      queue.pop_back();
      std::string file = FileOf(s);
      const Screen& map = world.at(file);
      int c = s.x / 16, r = s.y / 16;
      int here = map.At(c, r);
      // A state on a blocking tile comes from a crossing or a start spot that lands on a wall. It
      // is reported and not expanded.
      if (!IsWalkable(here)) {
        Error("the hero is stuck on a blocking tile " + std::to_string(here) + " in " + Where(s) +
              (startName.empty() ? "" : " (" + startName + ")"));
        continue;
      }
      if (s.interior.empty()) reachedScreens.insert(file);
      tilesOn[file + "@" + std::to_string(s.col) + "," + std::to_string(s.row)].insert({c, r});
      // Inside a building, s.col and s.row are the entry screen's, so chests and scrolls found
      // there count for that screen's table entry.
      if (here == TileCodes::ChestTile && ChestAt(s.col, s.row) >= 0) chestsReached.insert(ChestAt(s.col, s.row));
      if (TileCodes::IsScrollTile(here) && ScrollAt(s.col, s.row) >= 0) scrollsReached.insert(ScrollAt(s.col, s.row));
      if (here == TileCodes::RecoveryTile) springsReached.insert(file + " " + Pos(c, r));
      // Every step taken inside a boss spot starts that battle: the walk
      // stops there, so everything else must be reachable around it.
      if (InRoundBossSpot(s)) {
        roundBossReached = true;
        continue;
      }
      if (InLastBossSpot(s)) {
        lastBossReached = true;
        continue;
      }
      for (int dir = 0; dir < 4; ++dir) {
        State next;
        if (!Step(s, dir, next)) continue;
        // A step that fails, or reaches a state already seen, adds nothing.
        if (seen.insert(Key(next, idOf(next.interior))).second) queue.push_back(next);
      }
    }
  }
};

// An edge is closed when none of its tiles is walkable. dir follows Step's order: row 0, the last
// row, column 0, the last column.
bool EdgeClosed(const Screen& s, int dir) {
  for (int i = 0; i < (dir < 2 ? MapColumns : MapRows); ++i) {
    int code = dir == 0 ? s.At(i, 0) : dir == 1 ? s.At(i, MapRows - 1) : dir == 2 ? s.At(0, i) : s.At(MapColumns - 1, i);
    if (IsWalkable(code)) return false;
  }
  return true;
}

const char* const DirName[4] = {"top", "bottom", "left", "right"};

// Catches any code outside the sheet, including the negative values ParseMapText accepts.
void CheckCodes(const World& world, std::vector<std::string>& errors) {
  for (const auto& [name, screen] : world)
    for (int x = 0; x < MapColumns; ++x)
      for (int y = 0; y < MapRows; ++y) {
        int v = screen.tile[x][y];
        if (v < TileCodes::FirstSheetTile || v > TileCodes::LastSheetTile)
          errors.push_back(name + ": tile " + Pos(x, y) + " is code " + std::to_string(v) +
                           ", which draws nothing (use 1-240)");
      }
}

// Edges, openings and the tiles a crossing arrives on.
void CheckEdges(const World& world, std::vector<std::string>& errors) {
  for (const auto& [name, screen] : world) {
    // An interior's top, left and right edges must be closed; its bottom edge is its exit and is
    // not checked.
    if (IsInterior(name)) {
      for (int dir : {0, 2, 3})
        if (!EdgeClosed(screen, dir))
          errors.push_back(name + ": the " + std::string(DirName[dir]) +
                           " edge must be closed (inside a building it would load an outdoor screen)");
      continue;
    }
    int col = 0, row = 0;
    // Files named "map…" that do not parse as map<row>-<col>.dat are skipped.
    if (!ParseOutdoorName(name, col, row)) continue;
    for (int dir = 0; dir < 4; ++dir) {
      // The screen a move across this edge loads, by the game's rules.
      int tc = col, tr = row;
      // Mirrors Step: every crossing except a rightward one from column 6 starts from column 5.
      if (dir != 3 && tc == 6) tc = 5;
      if (dir == 0) --tr;
      if (dir == 1) ++tr;
      if (dir == 2) --tc;
      if (dir == 3) ++tc;
      std::vector<std::string> targets{OutdoorName(tc, tr)};
      // A move onto (5, 4) from any direction but the left can land on the hidden screen instead,
      // so both screens must meet this edge.
      if (tc == 5 && tr == 4 && dir != 2) targets.push_back(OutdoorName(HiddenCol, HiddenRow));
      std::string why;
      // The first matching reason wins; with a reason, the whole edge must be closed, and the
      // arrival check is skipped.
      if (name == CaveFile)
        why = "the cave is closed on all sides";
      else if (targets[0] == CaveFile)
        why = "nothing may open into the cave";
      else if (dir == 3 && col >= 5 && row == 4)
        why = "moving right from here skips the hidden-screen check";
      else if (!world.count(targets[0]))
        why = targets[0] + " does not exist";
      if (!why.empty()) {
        if (!EdgeClosed(screen, dir))
          errors.push_back(name + ": the " + std::string(DirName[dir]) + " edge must be closed (" + why + ")");
        continue;
      }
      // Each open edge tile must meet open ground where the hero arrives.
      for (const auto& t : targets) {
        auto it = world.find(t);
        if (it == world.end()) continue;
        const Screen& other = it->second;
        for (int i = 0; i < (dir < 2 ? MapColumns : MapRows); ++i) {
          int x = dir < 2 ? i : (dir == 2 ? 0 : MapColumns - 1);
          int y = dir < 2 ? (dir == 0 ? 0 : MapRows - 1) : i;
          if (!IsWalkable(screen.At(x, y))) continue;
          // Arrival: top -> row 14, bottom -> row 1, left -> columns 28-29,
          // right -> column 1; and the first tile beyond the edge.
          std::vector<std::pair<int, int>> arrive;
          // For example, the open bottom tile (14, 15) of map3-3.dat needs tiles (14, 0) and (14,
          // 1) of map4-3.dat open.
          if (dir == 0) arrive = {{x, 14}, {x, 15}};
          if (dir == 1) arrive = {{x, 0}, {x, 1}};
          if (dir == 2) arrive = {{28, y}, {29, y}};
          if (dir == 3) arrive = {{0, y}, {1, y}};
          for (auto [ax, ay] : arrive)
            if (!IsWalkable(other.At(ax, ay)))
              errors.push_back(name + ": the " + std::string(DirName[dir]) + " edge is open at tile " + Pos(x, y) +
                               " but " + t + " is blocked at " + Pos(ax, ay) + " where the hero arrives");
        }
      }
    }
  }
  // The hidden screen stands in for 4-5, so the two must open alike.
  auto a = world.find(OutdoorName(5, 4)), b = world.find(OutdoorName(HiddenCol, HiddenRow));
  if (a != world.end() && b != world.end()) {
    for (int dir = 0; dir < 4; ++dir)
      for (int i = 0; i < (dir < 2 ? MapColumns : MapRows); ++i) {
        int x = dir < 2 ? i : (dir == 2 ? 0 : MapColumns - 1);
        int y = dir < 2 ? (dir == 0 ? 0 : MapRows - 1) : i;
        // Compares walkability tile by tile along all four edges of both screens.
        if (IsWalkable(a->second.At(x, y)) != IsWalkable(b->second.At(x, y)))
          errors.push_back("map4-6.dat and map4-5.dat differ at edge tile " + Pos(x, y) +
                           "; the hidden screen must open exactly where 4-5 does");
      }
  }
}

void CheckPlacements(const World& world, std::vector<std::string>& errors) {
  struct Place {
    std::string file;
    int x, y;
    const char* what;
  };
  // Spots are in pixels and are tested on tile (x / 16, y / 16), so (192, 96) is tile (12, 6) and
  // (208, 112) is tile (13, 7).
  std::vector<Place> places = {{OutdoorName(StartCol, StartRow), 192, 96, "a new game"},
                               {OutdoorName(StartCol, StartRow), 208, 112, "a new round"},
                               {CaveFile, 232, 224, "the cave"}};
  for (const auto& [name, screen] : world)
    if (IsInterior(name)) {
      // Both spots come from Step: a door sets (232, 224), and the same step moves on to (232,
      // 220), tiles (14, 14) and (14, 13).
      places.push_back({name, 232, 224, "entering a building"});
      places.push_back({name, 232, 220, "entering a building"});
    }
  for (const auto& p : places) {
    auto it = world.find(p.file);
    if (it == world.end()) {
      errors.push_back(p.file + " is missing (" + p.what + " places the hero there)");
      continue;
    }
    int code = it->second.At(p.x / 16, p.y / 16);
    if (!IsWalkable(code))
      errors.push_back(p.file + ": " + p.what + " puts the hero at " + Pos(p.x, p.y) + ", tile " +
                       Pos(p.x / 16, p.y / 16) + ", which blocks (code " + std::to_string(code) + ")");
  }
}

struct Entrances {
  // Maps each interior file to the outdoor screens whose doors lead into it.
  std::map<std::string, std::set<std::pair<int, int>>> screensInto;  // interior -> outdoor pairs
};

// Doors, chest and scroll tiles: where they may stand.
Entrances CheckPlacedThings(const World& world, std::vector<std::string>& errors) {
  Entrances in;
  for (const auto& [name, screen] : world) {
    int col = 0, row = 0;
    bool outdoor = ParseOutdoorName(name, col, row);
    for (int x = 0; x < MapColumns; ++x)
      for (int y = 0; y < MapRows; ++y) {
        int v = screen.tile[x][y];
        bool door = TileCodes::IsDoorTile(v) || v == TileCodes::BookFDoorTile;
        // A door inside a building or the cave is reported, and the rest of the checks for that
        // tile are skipped.
        if (door && (!outdoor || name == CaveFile)) {
          errors.push_back(name + ": door tile at " + Pos(x, y) + "; doors belong outdoors only");
          continue;
        }
        if (door) {
          // The hero opens a door by stepping up from the tile below, so a door on the bottom row,
          // or over a wall, cannot be used.
          if (y + 1 >= MapRows || !IsWalkable(screen.At(x, y + 1)))
            errors.push_back(name + ": the door at " + Pos(x, y) + " has no open ground below it");
          std::string inside = v == TileCodes::BookFDoorTile ? BookFFile
                               : IsFreshScreen(col, row)     ? FreshFile
                                                             : "Book1.dat";
          in.screensInto[inside].insert({col, row});
          // Which Book file a plain door opens depends on the round, so each such door counts as
          // an entrance to all three.
          if (inside == "Book1.dat") {
            in.screensInto["Book2.dat"].insert({col, row});
            in.screensInto["Book3.dat"].insert({col, row});
          }
          // An interior keeps its entry screen's col and row, so a door here would let the
          // boss-spot test fire indoors.
          if (col == BossCol && row == BossRow)
            errors.push_back(name + ": no door on the round boss's screen (its interior would carry the boss spot)");
        }
        // An altar is found by its top-left code, and only the other three tiles are checked
        // against it.
        if (v == TileCodes::ScrollTileTopLeft) {
          if (screen.At(x + 1, y) != TileCodes::ScrollTileTopRight ||
              screen.At(x, y + 1) != TileCodes::ScrollTileBottomLeft ||
              screen.At(x + 1, y + 1) != TileCodes::ScrollTileBottomRight)
            errors.push_back(name + ": the altar at " + Pos(x, y) + " is not a whole 2 x 2 block");
        }
        if (outdoor && v == TileCodes::ChestTile && (ChestAt(col, row) < 0 || name == CaveFile))
          errors.push_back(name + ": chest at " + Pos(x, y) + " on a screen with no chest in the table");
        if (outdoor && TileCodes::IsScrollTile(v) && (ScrollAt(col, row) < 0 || name == CaveFile))
          errors.push_back(name + ": scroll tile at " + Pos(x, y) + " on a screen with no scroll spot in the table");
      }
  }
  // The inn screens are (1, 1) and (3, 5), matching IsFreshScreen.
  for (int col : {1, 3}) {
    int row = col == 1 ? 1 : 5;
    if (!in.screensInto[FreshFile].count({col, row}))
      errors.push_back(OutdoorName(col, row) + ": the inn (" + std::string(FreshFile) + ") needs its door here");
  }
  // Interiors count as the screen they are entered from.
  for (const auto& [name, screen] : world) {
    if (!IsInterior(name)) continue;
    bool hasChest = false, hasScroll = false;
    for (int x = 0; x < MapColumns; ++x)
      for (int y = 0; y < MapRows; ++y) {
        hasChest = hasChest || screen.tile[x][y] == TileCodes::ChestTile;
        hasScroll = hasScroll || TileCodes::IsScrollTile(screen.tile[x][y]);
      }
    // Chests and scrolls inside count for the entry screen, so every screen leading in must have a
    // table entry.
    for (auto [col, row] : in.screensInto[name]) {
      if (hasChest && ChestAt(col, row) < 0)
        errors.push_back(name + " holds a chest but is entered from screen " + Pos(col, row) + ", which has none in the table");
      if (hasScroll && ScrollAt(col, row) < 0)
        errors.push_back(name + " holds a scroll but is entered from screen " + Pos(col, row) + ", which has none in the table");
    }
  }
  // Reports each interior that a door leads to but that is not in the world.
  for (const auto& [inside, screens] : in.screensInto)
    if (!world.count(inside)) errors.push_back(inside + " is missing, but a door leads to it");
  return in;
}


}  // namespace

// Runs one Step on a scratch Search; any messages Step produces go to a local list and are
// dropped, leaving only the move's result.
bool TakeStep(const World& world, int round, bool hiddenOpen, bool inCave, const Spot& from, int dir, Spot& to) {
  std::vector<std::string> errors;
  Search s{world, round, hiddenOpen, inCave, errors, {}, {}, {}, {}, {}, {}, {}, false, false, {}};
  return s.Step(from, dir, to);
}

// Puts the row first: column 6, row 4 gives "map4-6.dat".
std::string OutdoorName(int col, int row) { return "map" + std::to_string(row) + "-" + std::to_string(col) + ".dat"; }

bool ParseMapText(const std::string& text, Screen& screen, std::string& error) {
  std::size_t i = 0;
  int count = 0;
  const int needed = MapColumns * MapRows;
  while (count < needed) {
    while (i < text.size() && (text[i] == ',' || std::isspace(static_cast<unsigned char>(text[i])))) ++i;
    // Running out of text before the 480th number fails, so 479 numbers give "holds 479 numbers,
    // fewer than 480".
    if (i >= text.size()) {
      error = "holds " + std::to_string(count) + " numbers, fewer than 480";
      return false;
    }
    std::size_t start = i;
    // An optional sign, then digits. The token must end at a comma, a space or the end of the
    // text, so "7x" fails.
    if (text[i] == '-' || text[i] == '+') ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    bool ended = i >= text.size() || text[i] == ',' || std::isspace(static_cast<unsigned char>(text[i]));
    std::string token = text.substr(start, i - start);
    if (token.empty() || token == "-" || token == "+" || !ended) {
      error = "number " + std::to_string(count + 1) + " is not a whole number";
      return false;
    }
    // At most 7 characters reach stol, so it cannot overflow; longer tokens are rejected just
    // below.
    long v = std::stol(token.size() > 7 ? token.substr(0, 7) : token);
    if (v < -32768 || v > 32767 || token.size() > 7) {
      error = "number " + std::to_string(count + 1) + " (" + token + ") does not fit 16 bits";
      return false;
    }
    // Column-major: count 16 goes to tile[1][0], and count 479 goes to tile[29][15].
    screen.tile[count / MapRows][count % MapRows] = static_cast<int>(v);
    ++count;
  }
  return true;
}

World LoadWorld(const std::string& mapdataDir, std::vector<std::string>& errors) {
  World world;
  std::error_code ec;
  // With the error_code form, a directory that cannot be opened gives an empty loop, and its
  // message is added after the loop.
  for (const auto& entry : std::filesystem::directory_iterator(mapdataDir, ec)) {
    if (entry.path().extension() != ".dat") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Screen screen;
    std::string error;
    // A screen that fails to parse is left out of the world, and its message is prefixed with the
    // file name.
    if (!ParseMapText(text, screen, error))
      errors.push_back(entry.path().filename().string() + ": " + error);
    else
      world[entry.path().filename().string()] = screen;
  }
  if (ec) errors.push_back(mapdataDir + ": " + ec.message());
  return world;
}

std::vector<std::string> CheckWorld(const World& world) {
  std::vector<std::string> errors;
  CheckCodes(world, errors);
  CheckEdges(world, errors);
  CheckPlacements(world, errors);
  Entrances entrances = CheckPlacedThings(world, errors);
  for (const char* needed : {"map3-3.dat", "map0-0.dat"})
    if (!world.count(needed)) errors.push_back(std::string(needed) + " is missing");
  if (!errors.empty()) return errors;  // the walk needs the basics right

  std::set<std::string> doorsUsed, springsReached;
  std::map<std::string, std::set<std::pair<int, int>>> tilesOn;
  std::set<std::string> outdoorReached;
  bool hiddenScrollReached = false;
  // Each walk adds its doors, springs, stood-on tiles and reached screens to the running totals
  // and returns its Search for the per-walk checks.
  auto walk = [&](int round, bool hidden, const State& start, const char* what) {
    Search s{world, round, hidden, false, errors, {}, {}, {}, {}, {}, {}, {}, false, false, {}};
    s.Run(start, what);
    doorsUsed.insert(s.doorsUsed.begin(), s.doorsUsed.end());
    springsReached.insert(s.springsReached.begin(), s.springsReached.end());
    for (auto& [k, v] : s.tilesOn) tilesOn[k].insert(v.begin(), v.end());
    outdoorReached.insert(s.reachedScreens.begin(), s.reachedScreens.end());
    return s;
  };
  // Six walks in all: rounds 1 to 3, each from the new-game spot (192, 96) and from the new-round
  // spot (208, 112).
  for (int round = 1; round <= 3; ++round) {
    for (bool newRound : {false, true}) {
      // The field order is col, row, interior, retX, retY, x, y.
      State start{StartCol, StartRow, "", 0, 0, newRound ? 208 : 192, newRound ? 112 : 96};
      std::string what = "round " + std::to_string(round) + (newRound ? ", from the new-round spot" : ", from the start");
      Search s = walk(round, false, start, what.c_str());
      for (std::size_t k = 0; k < ChestTable.size(); ++k)
        if (!s.chestsReached.count(static_cast<int>(k)))
          errors.push_back("chest " + std::to_string(k) + " of screen " + Pos(ChestTable[k].col, ChestTable[k].row) +
                           " cannot be reached in " + what);
      // k + 1 stops before the last scroll spot, the hidden screen's, which is checked in the walk
      // below.
      for (std::size_t k = 0; k + 1 < ScrollTable.size(); ++k)
        if (!s.scrollsReached.count(static_cast<int>(k)))
          errors.push_back("scroll spot " + std::to_string(k) + " of screen " +
                           Pos(ScrollTable[k].col, ScrollTable[k].row) + " cannot be reached in " + what);
      if (!s.roundBossReached) errors.push_back("the round boss's spot on screen (4, 1) cannot be reached in " + what);
      if (!s.reachedScreens.count(OutdoorName(5, 4))) errors.push_back("screen (5, 4) cannot be reached in " + what);
      std::string book = "Book" + std::to_string(round) + ".dat";
      // A Book file must be leavable only when some door leads to it; Fresh.dat must be leavable
      // whenever it is present.
      if (world.count(book) && entrances.screensInto.count(book) && !s.interiorsLeft.count(book))
        errors.push_back(book + " cannot be left by its bottom edge in " + what);
      if (world.count(FreshFile) && !s.interiorsLeft.count(FreshFile))
        errors.push_back(std::string(FreshFile) + " cannot be left by its bottom edge in " + what);
      if (world.count(BookFFile) && entrances.screensInto.count(BookFFile) && !s.interiorsLeft.count(BookFFile))
        errors.push_back(std::string(BookFFile) + " cannot be left by its bottom edge in " + what);
    }
  }
  // Once techniques 1-9 are known, screen (6, 4) replaces (5, 4).
  {
    // Starts from the new-round spot in round 3, with hiddenOpen set so that (5, 4) turns into (6,
    // 4).
    State start{StartCol, StartRow, "", 0, 0, 208, 112};
    Search s = walk(3, true, start, "round 3 with techniques 1-9 learned");
    hiddenScrollReached = s.scrollsReached.count(3) > 0;
    if (!s.reachedScreens.count(OutdoorName(HiddenCol, HiddenRow)))
      errors.push_back("the hidden screen (6, 4) cannot be reached once techniques 1-9 are learned");
    else if (!hiddenScrollReached)
      errors.push_back("scroll spot 3 on the hidden screen (6, 4) cannot be reached");
  }
  // The cave: the last round.
  {
    // The cave walk does not go through walk, so what it finds is not merged into the door, spring
    // or tile totals.
    Search s{world, 4, false, true, errors, {}, {}, {}, {}, {}, {}, {}, false, false, {}};
    s.Run(State{0, 0, "", 0, 0, 232, 224}, "the cave");
    if (!s.lastBossReached) errors.push_back("the last boss's spot in the cave cannot be reached from (232, 224)");
  }
  // Everything placed must be found by walking.
  for (const auto& [name, screen] : world) {
    int col = 0, row = 0;
    bool outdoor = ParseOutdoorName(name, col, row);
    for (int x = 0; x < MapColumns; ++x)
      for (int y = 0; y < MapRows; ++y) {
        int v = screen.tile[x][y];
        if (outdoor && (TileCodes::IsDoorTile(v) || v == TileCodes::BookFDoorTile) &&
            !doorsUsed.count(name + " " + Pos(x, y)))
          errors.push_back(name + ": the door at " + Pos(x, y) + " is never reached");
        if (v == TileCodes::RecoveryTile && !springsReached.count(name + " " + Pos(x, y)))
          errors.push_back(name + ": the healing spring at " + Pos(x, y) + " is never reached");
      }
  }
  // A game saved inside a building reloads on the outdoor screen at the same
  // foot point, so every spot of an interior must be open, reachable ground
  // on each screen that leads into it.
  for (const auto& [key, tiles] : tilesOn) {
    std::string file = key.substr(0, key.find('@'));
    if (!IsInterior(file)) continue;
    int col = 0, row = 0;
    // col and row are read back from the part of the key after '@'.
    std::sscanf(key.c_str() + key.find('@') + 1, "%d,%d", &col, &row);
    std::string outside = OutdoorName(col, row);
    // operator[] gives an empty set when the hero never stood on that outdoor screen, and then the
    // first interior tile is reported.
    const auto& open = tilesOn[outside + "@" + std::to_string(col) + "," + std::to_string(row)];
    for (auto [x, y] : tiles)
      if (!open.count({x, y})) {
        errors.push_back("a game saved in " + file + " at tile " + Pos(x, y) + " would reload on " + outside +
                         ", where that tile is " + (IsWalkable(world.at(outside).At(x, y)) ? "cut off" : "blocked"));
        // One message per interior and entry screen, for the first tile that fails.
        break;
      }
  }
  return errors;
}

}  // namespace WorldCheck
