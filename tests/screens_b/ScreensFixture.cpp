/*
 * Sets up the fixture for the equipment and item window tests. SetUp calls a subclass hook, then
 * starts a game on screen 3-3 with the hero at (192, 96) and names both heroes. The helpers fill
 * the bag, fetch an item's listed name and overwrite one record of the test's Item.dat.
 */
#include "tests/screens_b/ScreensFixture.h"

#include <fstream>

#include "core/Items.h"
#include "core/State.h"
#include "platform/Text.h"

void ScreensTest::SetUp() {
  FieldTest::SetUp();
  WriteMap("map3-3.dat");
  BeforeStart();
  StartGameAt(3, 3, 192, 96);
  Game.HeroName[Hero] = platform::FixedText("アレン", NameLength);
  Game.HeroName[Heroine] = platform::FixedText("リナ", NameLength);
}

void ScreensTest::Bag(std::initializer_list<int> items) {
  Game.Inventory.fill(EmptySlot);
  Game.Inventory[20] = 0;
  std::size_t slot = 0;
  std::int16_t count = 0;
  for (int item : items) {
    Game.Inventory[slot++] = static_cast<std::int16_t>(item);
    // EmptySlot entries take a slot but are not counted: Bag({3, EmptySlot, 5}) fills slots 0 to 2
    // and sets ItemCount to 2.
    if (item != EmptySlot) ++count;
  }
  Game.ItemCount = count;
}

std::string ScreensTest::ListName(int item) {
  LookupItem(item);
  return Shared.ItemRec.Name;
}

std::string ScreensTest::Field20(const std::string& text) { return platform::FixedText(text, ItemNameLength); }

void ScreensTest::WriteItem(int n, const std::string& name, int kind, int value) {
  std::vector<std::uint8_t> record(ItemRecordLength, 0);
  auto put32 = [&record](std::size_t at, std::int32_t v) {
    // Stores little-endian, so 258 becomes 02 01 00 00. The cast to unsigned keeps the shifts
    // defined for negative values.
    for (std::size_t i = 0; i < 4; ++i) record[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
  };
  put32(0, n);
  auto packed = platform::PackField(name, ItemNameLength);
  std::copy(packed.begin(), packed.end(), record.begin() + 4);
  put32(24, kind);
  put32(28, value);
  // Opened for both reading and writing so the other records stay; this mode does not create a
  // missing file.
  std::fstream file(dir.filePath("Item.dat").toStdString(), std::ios::in | std::ios::out | std::ios::binary);
  // Records are numbered from 1, so record 1 starts at offset 0.
  file.seekp(static_cast<std::streamoff>(n - 1) * ItemRecordLength);
  file.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
}
