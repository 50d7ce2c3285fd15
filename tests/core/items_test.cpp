/*
 * Writes a temporary item file of LastItem records, each 32 bytes: number, name padded with
 * spaces, kind, and a value. It then checks that a lookup by number fills Shared.ItemRec, and that
 * EmptySlot yields a blank record.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>

#include "core/Items.h"
#include "core/State.h"
#include "tests/support/GameTest.h"

namespace {

class ItemsTest : public GameTest {};

TEST_F(ItemsTest, ReadsARecordByNumberAndAnEmptyOnePastTheEnd) {
  QTemporaryDir dir;
  std::string path = dir.filePath("Item.dat").toStdString();
  {
    std::ofstream out(path, std::ios::binary);
    for (int n = 1; n <= LastItem; ++n) {
      unsigned char rec[32] = {};
      rec[0] = static_cast<unsigned char>(n);
      const unsigned char name[] = {0x83, 0x7C, 0x81, 0x5B, 0x83, 0x56, 0x83, 0x87, 0x83, 0x93};  // ポーション
      for (int i = 0; i < 20; ++i) rec[4 + i] = i < 10 ? name[i] : 0x20;
      rec[24] = 6;
      // Value bytes are stored low first: 0xF4 + 0x01 × 256 = 500 for item 2, and 100 for every
      // other item.
      rec[28] = static_cast<unsigned char>(n == 2 ? 0xF4 : 100);
      rec[29] = static_cast<unsigned char>(n == 2 ? 0x01 : 0);
      out.write(reinterpret_cast<const char*>(rec), 32);
    }
  }
  ASSERT_EQ(OpenItemTable(path), ItemTableOpen::Opened);
  LookupItem(2);
  EXPECT_EQ(Shared.ItemRec.Name, "ポーション               ");
  EXPECT_EQ(Shared.ItemRec.Kind, KindRecovery);
  EXPECT_EQ(Shared.ItemRec.Value, 500);
  // EmptySlot lies past the last record, so the lookup gives 20 spaces, kind 0 and value 0.
  LookupItem(EmptySlot);
  EXPECT_EQ(Shared.ItemRec.Name, std::string(20, ' '));
  EXPECT_EQ(Shared.ItemRec.Kind, 0);
  EXPECT_EQ(Shared.ItemRec.Value, 0);
  CloseItemTable();
}

}  // namespace
