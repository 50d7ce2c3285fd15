// Turns the story script into StoryLines.inc: the 47 lines as C++ string
// literals separated by commas, line 0 first, for the game to include inside
// the initialiser of its StoryText array. The build stops here with the line
// number when the script breaks the rules the dialogue depends on.
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int LineCount = 47;
constexpr std::size_t MaxChars = 45;
// The click that reaches one of these ends its scene; the last one is never
// reached at all.
const std::set<int> SceneEnds = {20, 23, 27, 31, 45, 46};
const std::string Pause = "……………";  // lines 37 and 38: five U+2026

std::size_t CharCount(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

std::string Trim(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

std::string Literal(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: storygen story.txt StoryLines.inc\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << argv[1] << ": cannot open\n";
    return 1;
  }
  std::vector<std::string> lines;
  std::string raw;
  bool ok = true;
  auto fail = [&](int fileLine, const std::string& what) {
    std::cerr << argv[1] << ":" << fileLine << ": " << what << "\n";
    ok = false;
  };
  for (int fileLine = 1; std::getline(in, raw); ++fileLine) {
    if (Trim(raw).empty() || raw[0] == '#') continue;
    auto bar = raw.find('|');
    if (bar == std::string::npos) {
      fail(fileLine, "expected: number speaker | text");
      continue;
    }
    std::istringstream head(raw.substr(0, bar));
    int number = -1;
    std::string speaker;
    head >> number >> speaker;
    std::string text = Trim(raw.substr(bar + 1));
    int expected = static_cast<int>(lines.size());
    if (number != expected) fail(fileLine, "line " + std::to_string(expected) + " expected here");
    if (SceneEnds.count(expected)) {
      if (speaker != "-" || !text.empty()) fail(fileLine, "this line ends a scene and must be empty, speaker -");
    } else {
      const char* bySide = expected % 2 == 0 ? "hero" : "heroine";
      if (speaker != bySide) fail(fileLine, std::string("an ") + (expected % 2 ? "odd" : "even") +
                                                " line is spoken by the " + bySide);
      if (text.empty()) fail(fileLine, "a spoken line is empty");
      if (CharCount(text) > MaxChars) fail(fileLine, "longer than 45 characters");
      if ((expected == 37 || expected == 38) != (text == Pause))
        fail(fileLine, "lines 37 and 38, and only they, are the five-dot pause");
    }
    lines.push_back(text);
  }
  if (lines.size() != LineCount) {
    std::cerr << argv[1] << ": " << lines.size() << " lines, expected 47\n";
    ok = false;
  }
  if (!ok) return 1;

  std::ofstream out(argv[2]);
  out << "// Generated from data/story/story.txt; edit that file instead.\n";
  for (int i = 0; i < LineCount; ++i) {
    out << Literal(lines[i]) << (i + 1 < LineCount ? "," : "") << "  // " << i << "\n";
  }
  if (!out) {
    std::cerr << argv[2] << ": cannot write\n";
    return 1;
  }
  return 0;
}
