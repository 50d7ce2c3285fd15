// The shipped world keeps the rules, and the checker catches each kind of
// break: every fault case starts from the real world and spoils one thing.
#include <gtest/gtest.h>

#include <functional>

#include "data/world/TileCodes.h"
#include "tools/worldcheck.h"

namespace {

using WorldCheck::World;

// Loaded once per test program and then shared read-only; each fault case copies it before
// spoiling it.
const World& ShippedWorld() {
  static const World world = [] {
    std::vector<std::string> errors;
    World w = WorldCheck::LoadWorld(std::string(LF_GAME_DIR) + "/Mapdata", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    return w;
  }();
  return world;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

TEST(WorldMaps, ShippedWorldKeepsEveryRule) {
  const World& world = ShippedWorld();
  // The start screen, the cave, the hidden screen and the building interiors must all have loaded.
  for (const char* name : {"map3-3.dat", "map0-0.dat", "map4-6.dat", "Book1.dat", "Book2.dat", "Book3.dat",
                           "Fresh.dat", "BookF.dat"})
    EXPECT_TRUE(world.count(name)) << name;
  auto errors = WorldCheck::CheckWorld(world);
  EXPECT_TRUE(errors.empty()) << Joined(errors);
}

TEST(WorldMaps, EveryTableScreenHoldsItsChestOrScroll) {
  const World& world = ShippedWorld();
  // True when the file is loaded and one of its tiles satisfies pred; a file that is not in the
  // world counts as not holding it.
  auto holds = [&](const std::string& file, auto pred) {
    auto it = world.find(file);
    if (it == world.end()) return false;
    for (const auto& column : it->second.tile)
      for (int v : column)
        if (pred(v)) return true;
    return false;
  };
  for (const auto& chest : WorldCheck::ChestTable) {
    std::string outdoor = WorldCheck::OutdoorName(chest.col, chest.row);
    bool inTower = chest.col == 2 && chest.row == 2;  // chest 2 stands inside the tower
    EXPECT_TRUE(holds(inTower ? "BookF.dat" : outdoor, [](int v) { return v == TileCodes::ChestTile; })) << outdoor;
  }
  for (const auto& spot : WorldCheck::ScrollTable)
    EXPECT_TRUE(holds(WorldCheck::OutdoorName(spot.col, spot.row), TileCodes::IsScrollTile));
}

struct ParseCase {
  const char* name;
  std::string text;
  bool ok;
  const char* error;
};

// Produces count numbers cycling through 1 to 240, each followed by sep, so every value is a tile
// code the checker accepts; the 480th number is 240.
std::string Numbers(int count, const char* sep) {
  std::string s;
  for (int i = 0; i < count; ++i) s += std::to_string(i % 240 + 1) + sep;
  return s;
}

TEST(WorldMaps, MapTextIsReadAsTheGameReadsIt) {
  const ParseCase cases[] = {
      {"commas", Numbers(480, ","), true, ""},
      {"blanks and line breaks", Numbers(480, " \r\n"), true, ""},
      {"numbers after the 480th are ignored", Numbers(480, ",") + "junk", true, ""},
      {"too few numbers", Numbers(479, ","), false, "fewer than 480"},
      {"a number beyond 16 bits", "40000," + Numbers(479, ","), false, "does not fit 16 bits"},
      {"not a number", "7x," + Numbers(479, ","), false, "not a whole number"},
  };
  for (const auto& c : cases) {
    WorldCheck::Screen screen;
    std::string error;
    // For accepted cases c.error is empty, and an empty needle is found at position 0, so only the
    // rejected cases really test the message.
    EXPECT_EQ(WorldCheck::ParseMapText(c.text, screen, error), c.ok) << c.name;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    if (c.ok) {
      // Column order: the first 16 numbers fill column 0 from the top.
      EXPECT_EQ(screen.tile[0][1], 2) << c.name;
      EXPECT_EQ(screen.tile[1][0], 17) << c.name;
      // The 480th number fills the bottom tile of the last column.
      EXPECT_EQ(screen.tile[29][15], 480 % 240 == 0 ? 240 : 480 % 240) << c.name;
    }
  }
  WorldCheck::Screen screen;
  std::string error;
  // The parser accepts any 16-bit value; a negative code is left for CheckWorld's code check to
  // report.
  ASSERT_TRUE(WorldCheck::ParseMapText("-5," + Numbers(479, ","), screen, error));
  EXPECT_EQ(screen.tile[0][0], -5);
}

// spoil changes one copy of the world, and expected must appear in the checker's joined messages.
struct Fault {
  const char* name;
  std::function<void(World&)> spoil;
  const char* expected;
};

// Tile coordinates are column then row; w.at throws if the file is not in the world.
void Set(World& w, const char* file, int x, int y, int code) { w.at(file).tile[x][y] = code; }

TEST(WorldMaps, CheckerNamesEachFault) {
  // Each expected text is the checker's own wording. For example, (192, 96) is tile (12, 6), the
  // tile the third case blocks.
  const Fault faults[] = {
      {"a gap in the world's top edge", [](World& w) { Set(w, "map1-2.dat", 5, 0, 7); },
       "map1-2.dat: the top edge must be closed (map0-2.dat does not exist)"},
      {"a missing screen", [](World& w) { w.erase("map4-2.dat"); }, "map4-2.dat does not exist"},
      {"the new game's spot blocked", [](World& w) { Set(w, "map3-3.dat", 12, 6, 3); },
       "a new game puts the hero at (192, 96)"},
      {"a chest on a screen outside the table", [](World& w) { Set(w, "map4-3.dat", 3, 12, 36); },
       "map4-3.dat: chest at (3, 12) on a screen with no chest in the table"},
      {"a chest walled in",
       [](World& w) {
         // Surrounds tile (25, 3) on map4-4.dat, the screen of chest 10 in ChestTable, with code 3
         // on all four sides.
         for (auto [x, y] : {std::pair{24, 3}, {26, 3}, {25, 2}, {25, 4}}) Set(w, "map4-4.dat", x, y, 3);
       },
       "chest 10 of screen (4, 4) cannot be reached"},
      {"a door inside a building", [](World& w) { Set(w, "Fresh.dat", 12, 10, 47); }, "Fresh.dat: door tile at (12, 10)"},
      {"a building open at its side", [](World& w) { Set(w, "Book1.dat", 0, 10, 25); },
       "Book1.dat: the left edge must be closed"},
      {"the hidden screen opening elsewhere than 4-5", [](World& w) { Set(w, "map4-6.dat", 0, 10, 7); },
       "map4-6.dat and map4-5.dat differ at edge tile (0, 10)"},
      {"the hidden screen's altar walled in",
       [](World& w) { Set(w, "map4-6.dat", 23, 9, 24), Set(w, "map4-6.dat", 24, 9, 24); },
       "scroll spot 3 on the hidden screen (6, 4) cannot be reached"},
      {"the last boss's hall sealed", [](World& w) { Set(w, "map0-0.dat", 14, 5, 22), Set(w, "map0-0.dat", 15, 5, 22); },
       "the last boss's spot in the cave cannot be reached"},
      {"the round boss's gate shut", [](World& w) { Set(w, "map1-4.dat", 14, 8, 55), Set(w, "map1-4.dat", 15, 8, 55); },
       "the round boss's spot on screen (4, 1) cannot be reached"},
      {"a broken altar", [](World& w) { Set(w, "map2-3.dat", 23, 3, 7); }, "altar at (22, 3) is not a whole 2 x 2 block"},
      {"an opening that arrives on a wall", [](World& w) { Set(w, "map4-3.dat", 14, 1, 3); },
       "map3-3.dat: the bottom edge is open at tile (14, 15) but map4-3.dat is blocked at (14, 1)"},
      // A step up or down right after a sideways crossing sends the hero
      // back across at the new height, which must not be a wall.
      {"open ground beside a side opening", [](World& w) { Set(w, "map5-4.dat", 1, 9, 13); },
       "the hero is stuck on a blocking tile 3 in map5-3.dat at (464, 144)"},
      {"a building whose floor lies over a tree outside", [](World& w) { Set(w, "map2-2.dat", 14, 10, 3); },
       "a game saved in BookF.dat at tile (14, 10) would reload on map2-2.dat, where that tile is blocked"},
  };
  for (const auto& f : faults) {
    // A fresh copy per case, so each case differs from the shipped world by exactly one change.
    World world = ShippedWorld();
    f.spoil(world);
    auto errors = WorldCheck::CheckWorld(world);
    std::string all = Joined(errors);
    // Only containment is checked, so a spoil may raise other messages as well.
    EXPECT_NE(all.find(f.expected), std::string::npos) << f.name << "\nexpected: " << f.expected << "\ngot:\n" << all;
  }
}

}  // namespace
