#pragma once
// Code page 932 (Shift-JIS) text for the fixed-length fields of the item
// table and the save record.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

// UTF-8 text to code page 932 bytes. Characters that have no CP932 form
// become '?'.
std::vector<std::uint8_t> ToCp932(const std::string& utf8);

// The character that a CP932 field keeps for one UTF-8 character: the
// character itself, or the one its CP932 form reads back as where that is
// another ("〜" U+301C is kept as "～" U+FF5E, "¥" as "\\"); "" when the
// character has no CP932 form.
std::string Cp932Kept(const std::string& oneChar);

// CP932 bytes to UTF-8. A byte sequence that is not valid CP932 decodes to
// U+FFFD and decoding carries on after it.
std::string FromCp932(std::span<const std::uint8_t> bytes);

// Number of characters (code points) in UTF-8 text.
std::size_t CharCount(const std::string& utf8);

// The first n characters of UTF-8 text.
std::string CharLeft(const std::string& utf8, std::size_t n);

// Left-aligned, blank-padded to exactly n characters, or cut to n.
std::string FixedText(const std::string& utf8, std::size_t n);

// Packs text into an n-byte field: its CP932 form up to the last non-blank
// character, then 0x20 up to n bytes. A form longer than the field is cut
// before the first character that would not fit whole, so a double-byte
// character is never split.
std::vector<std::uint8_t> PackField(const std::string& utf8, std::size_t n);

// Unpacks an n-byte field into n characters (blank-padded).
std::string UnpackField(std::span<const std::uint8_t> bytes, std::size_t n);

}  // namespace platform
