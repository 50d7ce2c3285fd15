#include "core/MapFile.h"

#include <array>
#include <limits>
#include <set>

#include "core/State.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"

namespace MapFile {
namespace {

using Screen = std::array<std::array<std::int16_t, MapRows>, MapColumns>;

// A number the format's 16-bit codes cannot hold is no tile code at all:
// it reads as nothing rather than as the code its low bits happen to make.
std::int16_t TileCode(long v) {
  if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max()) return 0;
  return static_cast<std::int16_t>(v);
}

// The file's 480 numbers in column order; what the file lacks stays 0.
// False when the file cannot be read or holds fewer numbers.
bool Parse(const std::string& path, Screen& screen) {
  platform::NumberReader reader;
  bool complete = reader.Open(path);
  for (auto& column : screen) {
    for (auto& tile : column) {
      std::optional<long> v = complete ? reader.Next() : std::nullopt;
      if (!v) complete = false;
      tile = v ? TileCode(*v) : std::int16_t{0};
    }
  }
  return complete;
}

void Put(const Screen& screen) {
  for (std::size_t x = 0; x < MapColumns; ++x)
    for (std::size_t y = 0; y < MapRows; ++y) Shared.MapTile[x][y] = screen[x][y];
}

void Warn(const std::string& path) {
  platform::MsgBox("マップファイル " + path + " を読み込めません。", platform::MsgButtons::OK, "警告");
}

}  // namespace

std::string OutdoorName(int mapRow, int mapCol) {
  return "Mapdata/map" + std::to_string(mapRow) + "-" + std::to_string(mapCol) + ".dat";
}

std::string InteriorName(const std::string& file) { return "Mapdata/" + file; }

void Read(const std::string& path) {
  Screen screen{};
  const bool complete = Parse(path, screen);
  Put(screen);
  // A broken world file is reported once per file, not on every load.
  static std::set<std::string> reported;
  if (!complete && reported.insert(path).second) Warn(path);
}

bool ReadForStep(const std::string& path) {
  Screen screen{};
  if (!Parse(path, screen)) {
    Warn(path);
    return false;
  }
  Put(screen);
  return true;
}

}  // namespace MapFile
