/*
 * Checks how a GameState is packed into and unpacked from a 540-byte SaveRecord. Numbers are
 * stored little-endian at fixed offsets, and names as code page 932 text. One test reads single
 * bytes at known offsets. EveryFieldSet fills each field with edge values for a round trip through
 * UnpackGameState and PackGameState. The last tests cover a name that is too long and bytes that
 * are not valid text.
 */
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "platform/Text.h"

namespace {

// Writes a little-endian 16-bit value at a byte offset of the record.
void Put16(SaveRecord& r, int offset, int v) {
  // The low byte goes first. For example, 0x1234 is stored as 0x34 at offset, then 0x12 at offset
  // + 1.
  r[offset] = static_cast<std::uint8_t>(v & 0xFF);
  r[offset + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

GameState EveryFieldSet() {
  GameState g;
  g.Round = 3;
  g.SavedX = 232;
  // Negative and extreme values make the round trip check signs and the limits of the 16- and
  // 32-bit fields.
  g.SavedY = -4;
  g.Reserved = 0x1234;
  for (int k = 0; k < 16; ++k) g.ChestFlags[k] = k % 2 ? True16 : False16;
  g.ChestFlags[15] = 0x0102;  // an unused element keeps whatever a file held
  g.ChestIndex = 14;
  // Index 4 holds 7 rather than True16, so a flag value other than true or false must come back
  // unchanged.
  for (int k = 0; k < 5; ++k) g.ScrollFlags[k] = k == 4 ? 7 : True16;
  g.ScrollIndex = 3;
  g.SavedMapCol = 6;
  g.SavedMapRow = 4;
  // Each name is 8 characters with space padding. FixedText fits the Japanese name to that width.
  g.HeroName = {platform::FixedText("アレン", 8), "Mia     ", "xyz     "};
  for (int c = 0; c < 3; ++c) {
    g.Level[c] = static_cast<std::int16_t>(10 + c);
    g.HP[c] = static_cast<std::int16_t>(-1 - c);
    g.MP[c] = static_cast<std::int16_t>(32767 - c);
    g.MaxHP[c] = 9999;
    g.MaxMP[c] = static_cast<std::int16_t>(-32768 + c);
    g.EquipAttack[c] = 5;
    g.EquipDefense[c] = 6;
    g.TrainingSkill[c] = 10;
    g.Attack[c] = 100;
    g.Defense[c] = 90;
    g.BaseAttack[c] = 95;
    g.BaseDefense[c] = 84;
    g.Spirit[c] = 33;
    g.Exp[c] = 2147483647 - c;
    // The third save name is made of NUL characters, so zero bytes inside a text field must also
    // survive.
    g.SaveName[c] = c == 2 ? std::string(8, '\0') : g.HeroName[c];
    g.SaveLevel[c] = g.Level[c];
  }
  for (int k = 0; k < 11; ++k) {
    g.WazaLearned[k] = True16;
    g.MagicLearned[k] = k % 3 ? True16 : False16;
    for (int c = 0; c < 3; ++c) g.Proficiency[k][c] = static_cast<std::int16_t>(k * 100 + c);
  }
  // Item names are fitted to 20 characters, as the item fields need.
  auto item = [](const char* name) { return platform::FixedText(name, 20); };
  g.WeaponName = {item("聖剣ラグナ"), item("なし"), item("ｷｬﾝｾﾙ")};
  g.ArmorName = {item("A"), item("B"), item("C")};
  g.BookName = {item("奥義･真魔神斬の書"), item("なし"), item("")};
  g.ItemCount = 20;
  for (int s = 0; s < 21; ++s) g.Inventory[s] = static_cast<std::int16_t>(s + 1);
  g.StoryLine = 46;
  g.SaveRound = 3;
  return g;
}

TEST(SaveRecord, PacksEveryFieldAtItsOffset) {
  GameState g;
  g.Round = 2;
  g.Reserved = -1;
  g.ChestFlags[0] = True16;
  g.ChestIndex = 7;
  g.ScrollFlags[3] = True16;
  g.HeroName[1] = "Mia     ";
  g.Level[1] = 5;
  g.Proficiency[2][1] = 0x0A0B;  // skill 3 of the heroine: 204 + 2 * (2 + 11)
  g.WeaponName[0] = "なし                ";
  g.Inventory[20] = 99;
  g.Exp[1] = 0x01020304;
  g.SaveRound = 9;
  SaveRecord r = PackGameState(g);
  ASSERT_EQ(r.size(), 540u);
  EXPECT_EQ(r[0], 2);
  // Reserved = -1 shows up as two 0xFF bytes at offsets 6 and 7, and ChestFlags[0] sets offset 8.
  EXPECT_EQ(r[6], 0xFF);
  EXPECT_EQ(r[7], 0xFF);
  EXPECT_EQ(r[8], 0xFF);
  EXPECT_EQ(r[40], 7);
  // Scroll flags start at 42, and each takes 2 bytes: index 3 is at 42 + 2*3 = 48.
  EXPECT_EQ(r[42 + 6], 0xFF);
  EXPECT_EQ(std::string(r.begin() + 66, r.begin() + 74), "Mia     ");
  EXPECT_EQ(r[84], 5);
  // Low byte 0x0B at 230, then high byte 0x0A at 231.
  EXPECT_EQ(r[204 + 2 * (2 + 11)], 0x0B);
  EXPECT_EQ(r[205 + 2 * (2 + 11)], 0x0A);
  EXPECT_EQ(r[270], 0x82);
  EXPECT_EQ(r[271], 0xC8);
  // The weapon name's two double-byte characters take bytes 270 to 273, so 274 is the first
  // padding space.
  EXPECT_EQ(r[274], 0x20);
  // Inventory starts at 452. Slot 20 is at 452 + 2*20 = 492.
  EXPECT_EQ(r[452 + 40], 99);
  // Exp[1] is a 4-byte value at 498 to 501, with its lowest byte first.
  EXPECT_EQ(r[498], 0x04);
  EXPECT_EQ(r[501], 0x01);
  // SaveRound takes the last two bytes of the 540.
  EXPECT_EQ(r[538], 9);
}

TEST(SaveRecord, UnpackThenPackGivesTheSameBytes) {
  SaveRecord first = PackGameState(EveryFieldSet());
  GameState back = UnpackGameState(first);
  EXPECT_EQ(back, EveryFieldSet());
  // Packing the unpacked state must give back the first bytes exactly, not just equal fields.
  EXPECT_EQ(PackGameState(back), first);
}

TEST(SaveRecord, NamesAreStoredAsCodePage932) {
  GameState g;
  g.HeroName[0] = "アレンカ    ";  // four double-byte characters fill the field
  g.HeroName[1] = "Tom     ";
  SaveRecord r = PackGameState(g);
  SaveRecord expected = r;
  const std::uint8_t allenka[] = {0x83, 0x41, 0x83, 0x8C, 0x83, 0x93, 0x83, 0x4A};
  for (int i = 0; i < 8; ++i) expected[58 + i] = allenka[i];
  const char tom[] = "Tom     ";
  // The ASCII name is stored byte for byte, at offset 66 to 73.
  for (int i = 0; i < 8; ++i) expected[66 + i] = static_cast<std::uint8_t>(tom[i]);
  EXPECT_EQ(r, expected);
  GameState back = UnpackGameState(r);
  EXPECT_EQ(back.HeroName[0], "アレンカ    ");
  EXPECT_EQ(back.HeroName[1], "Tom     ");
}

TEST(SaveRecord, AnOverLongNameIsCutBeforeADoubleByteCharacter) {
  GameState g;
  // The fixed name field is 8 bytes, so only 2 bytes remain after "abc" and the first two
  // double-byte characters.
  g.HeroName[0] = "abcアレン  ";  // 3 + 6 bytes: the last character does not fit whole
  SaveRecord r = PackGameState(g);
  // The third double-byte character would need bytes 8 and 9, so it is dropped whole and byte 8 is
  // a space.
  const std::uint8_t expected[] = {'a', 'b', 'c', 0x83, 0x41, 0x83, 0x8C, 0x20};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(r[58 + i], expected[i]) << i;
  // When read back, the dropped character's place is padded with spaces.
  EXPECT_EQ(UnpackGameState(r).HeroName[0], "abcアレ   ");
}

TEST(SaveRecord, ReadsASavedFileWithInvalidTextWithoutFailing) {
  SaveRecord r{};
  r[58] = 0xFF;  // no such lead byte in code page 932
  r[59] = 'A';
  GameState g = UnpackGameState(r);
  // The bad byte reads back as the UTF-8 replacement character, and the text after it is still
  // read.
  EXPECT_EQ(g.HeroName[0].substr(0, 4), "\xEF\xBF\xBD" "A");
}

}  // namespace

// Exposed for the new-game test.
void PutLE16(SaveRecord& r, int offset, int v) { Put16(r, offset, v); }
