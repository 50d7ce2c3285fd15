// The item table, the story script, the save slots and the tile sheet as
// the build ships them.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "core/GameState.h"
#include "data/world/TileCodes.h"
#include "platform/Text.h"
#include "tools/worldcheck.h"

namespace {

// Set by the build to the assembled game folder; every test here reads the shipped files from it.
const std::string GameDir = LF_GAME_DIR;

// Reads the whole file as bytes; a path that cannot be opened yields an empty vector, which the
// size assertions then catch.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the file's contents, so each fault case starts from a full copy of the shipped table.
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

TEST(WorldItems, ShippedTableKeepsEveryRule) {
  auto errors = WorldCheck::CheckItemFile(GameDir + "/Item.dat");
  EXPECT_TRUE(errors.empty()) << Joined(errors);
}

// The table is 99 records of 32 bytes: the id in the first 4 bytes, the name in the next 20, then
// kind and value in 4 bytes each.
TEST(WorldItems, RecordsAreLaidOutByteForByte) {
  auto bytes = ReadBytes(GameDir + "/Item.dat");
  ASSERT_EQ(bytes.size(), 99u * 32);
  // Item 47: Id 47, "回復薬" in CP932 padded with blanks, kind 6, value 200.
  std::vector<std::uint8_t> potion = {0x2F, 0x00, 0x00, 0x00, 0x89, 0xF1, 0x95, 0x9C, 0x96, 0xF2};
  // The blank padding starts right after the encoded name and runs to offset 24, where the kind
  // field begins.
  potion.resize(24, 0x20);
  for (std::uint8_t b : {0x06, 0x00, 0x00, 0x00, 0xC8, 0x00, 0x00, 0x00}) potion.push_back(b);
  // Ids start at 1, so item 47 is the record starting at byte 46 * 32 = 1472.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 46 * 32, bytes.begin() + 47 * 32), potion);
  // Record 99, looked up for every empty bag slot: "なし", kind 0.
  std::vector<std::uint8_t> none = {0x63, 0x00, 0x00, 0x00, 0x82, 0xC8, 0x82, 0xB5};
  none.resize(24, 0x20);
  // The empty record's kind and value fields are both zero.
  none.resize(32, 0x00);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 98 * 32, bytes.end()), none);
}

// Each case copies the shipped bytes, overwrites a few of them and expects the given message
// somewhere in the checker's output.
TEST(WorldItems, CheckerNamesEachFault) {
  struct Fault {
    const char* name;
    int item;
    int offset;  // within the record
    std::vector<std::uint8_t> bytes;
    const char* expected;
  };
  const Fault faults[] = {
      {"a battle potion whose amount disagrees with the battle", 48, 28, {0x90, 0x01}, "item 48: must be kind 6 with value 500"},
      {"a round 2 sword weaker than round 1's best", 5, 28, {10}, "round 2's hero's weapons are no better than round 1's"},
      {"a scroll that equips", 40, 24, {1}, "item 40: a scroll must neither equip nor heal"},
      {"two names alike in their first five characters", 2, 4, platform::PackField("ブロンズソード改", 20),
       "items 1 and 2 share their first five characters"},
      {"a skill left without a book", 36, 28, {9}, "no book trains skill 10"},
  };
  auto shipped = ReadBytes(GameDir + "/Item.dat");
  // One temporary file is rewritten for each case and removed after the loop.
  std::string path = (std::filesystem::temp_directory_path() / "world_items_fault.dat").string();
  for (const auto& f : faults) {
    auto bytes = shipped;
    // Records count from 1, so item 48 at offset 28 starts at byte 47 * 32 + 28 = 1532, the value
    // field.
    std::copy(f.bytes.begin(), f.bytes.end(), bytes.begin() + (f.item - 1) * 32 + f.offset);
    WriteBytes(path, bytes);
    std::string all = Joined(WorldCheck::CheckItemFile(path));
    EXPECT_NE(all.find(f.expected), std::string::npos) << f.name << "\ngot:\n" << all;
  }
  std::remove(path.c_str());
}

// The script's lines are compiled in as an array of C strings.
const char* const StoryLines[] = {
#include "StoryLines.inc"
};

TEST(WorldStory, ScriptFollowsTheDialogueStructure) {
  // Indices 20, 23, 27, 31, 45 and 46 must be empty and every other index must hold text.
  ASSERT_EQ(std::size(StoryLines), 47u);
  const std::set<int> sceneEnds = {20, 23, 27, 31, 45, 46};
  for (int i = 0; i < 47; ++i) {
    std::string line = StoryLines[i];
    EXPECT_EQ(line.empty(), sceneEnds.count(i) > 0) << "line " << i;
    // Length is measured with platform::CharCount, not in bytes.
    EXPECT_LE(platform::CharCount(line), 45u) << "line " << i;
    EXPECT_EQ(line.find('\n'), std::string::npos) << "line " << i;
    // Every line must survive the game's code page.
    EXPECT_EQ(platform::FromCp932(platform::ToCp932(line)), line) << "line " << i;
  }
  EXPECT_STREQ(StoryLines[37], "\xE2\x80\xA6\xE2\x80\xA6\xE2\x80\xA6\xE2\x80\xA6\xE2\x80\xA6");  // five U+2026
  // Index 38 must equal index 37.
  EXPECT_STREQ(StoryLines[38], StoryLines[37]);
}

TEST(WorldSaves, EachSlotIsAFreshRoundOneGameMarkedEmpty) {
  std::vector<std::string> errors;
  auto world = WorldCheck::LoadWorld(GameDir + "/Mapdata", errors);
  for (const char* name : {"Save1.sav", "Save2.sav", "Save3.sav"}) {
    auto bytes = ReadBytes(GameDir + "/" + name);
    // A save file is exactly one record long.
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(SaveRecordSize)) << name;
    SaveRecord record;
    std::copy(bytes.begin(), bytes.end(), record.begin());
    GameState g = UnpackGameState(record);
    // Packing the unpacked state must give back every byte, so a load followed by a save leaves
    // the shipped file unchanged.
    EXPECT_EQ(PackGameState(g), record) << name;
    EXPECT_EQ(g.Round, 1);
    EXPECT_EQ(g.StoryLine, 21) << "a load marks the opening done, so the story waits at line 21";
    EXPECT_EQ(g.SaveRound, 1);
    EXPECT_EQ(g.SaveName[Hero], platform::FixedText("空き", NameLength));
    EXPECT_EQ(g.HP[Hero], 120);
    EXPECT_EQ(g.HP[Heroine], 80);
    EXPECT_EQ(g.ItemCount, 3);
    // Bag slots 0 to 2 agree with ItemCount 3.
    for (int s = 0; s < BagSize; ++s) EXPECT_EQ(g.Inventory[s], s < 3 ? 47 : EmptySlot);
    for (int k = 0; k < 15; ++k) EXPECT_EQ(g.ChestFlags[k], True16);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(g.ScrollFlags[k], True16);
    EXPECT_EQ(g.WeaponName[Hero], platform::FixedText(NoEquipName, ItemNameLength));
    // A load copies the saved screen and foot point (pixels) straight in.
    std::string screen = WorldCheck::OutdoorName(g.SavedMapCol, g.SavedMapRow);
    ASSERT_TRUE(world.count(screen)) << screen;
    // Pixels map to tiles by dividing by 16; for example, a saved point of (192, 96) falls on tile
    // (12, 6).
    EXPECT_TRUE(TileCodes::IsWalkable(world.at(screen).At(g.SavedX / 16, g.SavedY / 16))) << name;
  }
}

// 480 by 128 pixels is 30 by 8 cells of 16 pixels.
TEST(WorldTiles, SheetIsThirtyByEightCellsAllDrawn) {
  QImage sheet(QString::fromStdString(GameDir + "/Pictures/Tiles.png"));
  ASSERT_FALSE(sheet.isNull());
  EXPECT_EQ(sheet.width(), 480);
  // Cells are numbered from 1, row by row, so pixel (20, 17) lies in cell 1 * 30 + 1 + 1 = 32. The
  // alpha byte is masked off before the comparison with black.
  EXPECT_EQ(sheet.height(), 128);
  // The generator starts from black, which no palette colour is, so a black
  // pixel would mean a cell it failed to draw.
  for (int y = 0; y < sheet.height(); ++y)
    for (int x = 0; x < sheet.width(); ++x)
      ASSERT_NE(sheet.pixel(x, y) & 0xFFFFFF, 0u) << "cell " << (y / 16) * 30 + x / 16 + 1;
}

}  // namespace
