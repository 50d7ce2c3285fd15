/*
 * Converts text between UTF-8 and code page 932 through iconv, and fits text into fixed-width
 * fields counted in characters or in bytes. Conversions go one character at a time, so a character
 * that fails becomes '?' or U+FFFD while the rest of the text still converts. The two static
 * converters are built on first use and shared by every later call. Each Convert resets its
 * converter first. CharCount, CharLeft and FixedText step through code points by their lead bytes,
 * and PackField and UnpackField combine them with the CP932 conversions.
 */
#include "platform/Text.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace platform {
namespace {

class Converter {
 public:
  // iconv_open returns (iconv_t)-1 for an unsupported pair, and the constructor then throws, so a
  // Converter never holds that value.
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("no iconv conversion from ") + from + " to " + to);
    }
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts one whole input; returns false when the input holds a sequence
  // the converter rejects (nothing is appended then).
  bool Convert(const char* in, std::size_t inLen, std::string& out) {
    // Null arguments return the converter to its initial shift state, so a conversion that an
    // earlier call left unfinished cannot affect this one.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buf[64];
    char* inPtr = const_cast<char*>(in);
    std::string result;
    while (inLen > 0) {
      char* outPtr = buf;
      std::size_t outLeft = sizeof buf;
      std::size_t r = iconv(cd_, &inPtr, &inLen, &outPtr, &outLeft);
      result.append(buf, outPtr - buf);
      // E2BIG only means the 64-byte buffer filled: its bytes are kept and the loop carries on
      // with the rest of the input. Any other error returns before result reaches out.
      if (r == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
    }
    char* outPtr = buf;
    std::size_t outLeft = sizeof buf;
    // A call with null input writes any closing shift sequence that the output still needs.
    iconv(cd_, nullptr, nullptr, &outPtr, &outLeft);
    result.append(buf, outPtr - buf);
    out += result;
    return true;
  }

 private:
  iconv_t cd_;
};

// Length in bytes of the UTF-8 sequence that starts with c.
std::size_t Utf8Len(unsigned char c) {
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) return 2;
  if ((c & 0xF0) == 0xE0) return 3;
  if ((c & 0xF8) == 0xF0) return 4;
  // A continuation byte or an unknown lead byte counts as one byte, so every loop that steps by
  // this length still moves on.
  return 1;
}

Converter& ToSjis() {
  static Converter c("CP932", "UTF-8");
  return c;
}
Converter& FromSjis() {
  static Converter c("UTF-8", "CP932");
  return c;
}

bool IsLeadByte(std::uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

}  // namespace

std::vector<std::uint8_t> ToCp932(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    // The length is clamped to the bytes that are left. A lone 0xE3 at the end gives n = 1,
    // Convert fails and '?' is written instead.
    std::size_t n = std::min(Utf8Len(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    if (!ToSjis().Convert(utf8.data() + i, n, out)) out += '?';
    i += n;
  }
  return {out.begin(), out.end()};
}

std::string Cp932Kept(const std::string& oneChar) {
  std::string bytes;
  if (oneChar.empty() || !ToSjis().Convert(oneChar.data(), oneChar.size(), bytes)) return "";
  return FromCp932(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::string FromCp932(std::span<const std::uint8_t> bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size();) {
    // A lead byte takes the next byte with it. A lead byte in the last position is converted
    // alone, fails and yields U+FFFD.
    std::size_t n = IsLeadByte(bytes[i]) && i + 1 < bytes.size() ? 2 : 1;
    if (!FromSjis().Convert(reinterpret_cast<const char*>(bytes.data() + i), n, out)) {
      out += "\xEF\xBF\xBD";  // U+FFFD
    }
    i += n;
  }
  return out;
}

std::size_t CharCount(const std::string& utf8) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < utf8.size(); i += Utf8Len(static_cast<unsigned char>(utf8[i]))) ++count;
  return count;
}

std::string CharLeft(const std::string& utf8, std::size_t n) {
  std::size_t i = 0;
  // A cut-off last sequence can push i past the end. For "a" followed by a lone 0xE3 with n = 2, i
  // reaches 4, and min clamps it to 2.
  for (std::size_t k = 0; k < n && i < utf8.size(); ++k) i += Utf8Len(static_cast<unsigned char>(utf8[i]));
  return utf8.substr(0, std::min(i, utf8.size()));
}

std::string FixedText(const std::string& utf8, std::size_t n) {
  std::string s = CharLeft(utf8, n);
  // CharLeft keeps at most n characters, so this subtraction cannot wrap.
  s.append(n - CharCount(s), ' ');
  return s;
}

std::vector<std::uint8_t> PackField(const std::string& utf8, std::size_t n) {
  std::string text = FixedText(utf8, n);
  // For text that is all blanks, find_last_not_of gives npos, npos + 1 wraps to 0, and everything
  // is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  std::vector<std::uint8_t> field;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t len = Utf8Len(static_cast<unsigned char>(text[i]));
    // Each character is converted alone, so its byte width is known before the field takes it.
    auto bytes = ToCp932(text.substr(i, len));
    if (field.size() + bytes.size() > n) break;  // never split a double-byte character
    field.insert(field.end(), bytes.begin(), bytes.end());
    i += len;
  }
  field.resize(n, 0x20);
  return field;
}

std::string UnpackField(std::span<const std::uint8_t> bytes, std::size_t n) {
  // The whole span is decoded, and only then is the text cut or padded to n characters.
  return FixedText(FromCp932(bytes), n);
}

}  // namespace platform
