#include <gtest/gtest.h>

#include <vector>

#include "platform/Text.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Cp932Case {
  const char* what;
  const char* utf8;
  Bytes cp932;
};

// Each pair must convert exactly, in both directions.
const Cp932Case Cases[] = {
    {"ascii", "Ab1 ", {0x41, 0x62, 0x31, 0x20}},
    {"backslash stays a backslash", "\\", {0x5C}},
    {"half-width katakana", "ｷｬﾝｾﾙ", {0xB7, 0xAC, 0xDD, 0xBE, 0xD9}},
    {"half-width middle dot", "･", {0xA5}},
    {"wave dash reads as the full-width tilde", "～", {0x81, 0x60}},
    {"minus reads as the full-width hyphen-minus", "－", {0x81, 0x7C}},
    {"none", "なし", {0x82, 0xC8, 0x82, 0xB5}},
    {"full-width colon", "：", {0x81, 0x46}},
};

TEST(Cp932, ConvertsBothWays) {
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(platform::ToCp932(c.utf8), c.cp932);
    EXPECT_EQ(platform::FromCp932(c.cp932), c.utf8);
  }
}

TEST(Cp932, InvalidBytesDecodeToReplacementAndGoOn) {
  EXPECT_EQ(platform::FromCp932(Bytes{0x41, 0xFF, 0x42}), "A\xEF\xBF\xBD" "B");
  // A lead byte at the very end of a field has no trail byte.
  EXPECT_EQ(platform::FromCp932(Bytes{0x41, 0x82}), "A\xEF\xBF\xBD");
}

TEST(Cp932, PackedFieldsAreBlankPaddedAndNeverSplitACharacter) {
  // Four double-byte characters fill an 8-byte field exactly.
  EXPECT_EQ(platform::PackField("あいうえ", 8), (Bytes{0x82, 0xA0, 0x82, 0xA2, 0x82, 0xA4, 0x82, 0xA6}));
  // Three single-byte characters: those three bytes and five blanks.
  EXPECT_EQ(platform::PackField("Tom", 8), (Bytes{'T', 'o', 'm', 0x20, 0x20, 0x20, 0x20, 0x20}));
  // Five double-byte characters do not fit: the fifth is left out whole.
  EXPECT_EQ(platform::PackField("あいうえお", 8), (Bytes{0x82, 0xA0, 0x82, 0xA2, 0x82, 0xA4, 0x82, 0xA6}));
  // A cut that would fall inside a double-byte character leaves a blank.
  EXPECT_EQ(platform::PackField("abcあいう", 8), (Bytes{'a', 'b', 'c', 0x82, 0xA0, 0x82, 0xA2, 0x20}));
}

TEST(Cp932, UnpackedFieldsHoldTheirLengthInCharacters) {
  EXPECT_EQ(platform::UnpackField(Bytes{'T', 'o', 'm', 0x20, 0x20, 0x20, 0x20, 0x20}, 8), "Tom     ");
  // Four double-byte characters are four characters: four blanks pad them.
  EXPECT_EQ(platform::UnpackField(Bytes{0x82, 0xA0, 0x82, 0xA2, 0x82, 0xA4, 0x82, 0xA6}, 8), "あいうえ    ");
}

TEST(Cp932, FixedTextCutsOrPadsByCharacters) {
  EXPECT_EQ(platform::FixedText("なし", 5), "なし   ");
  EXPECT_EQ(platform::FixedText("abcdefghij", 8), "abcdefgh");
  EXPECT_EQ(platform::CharCount("奥義･真魔神斬"), 7u);
}

}  // namespace
