#include "core/MapFile.h"

#include <set>

#include "core/State.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"

namespace MapFile {

std::string OutdoorName(int mapRow, int mapCol) {
  return "Mapdata/map" + std::to_string(mapRow) + "-" + std::to_string(mapCol) + ".dat";
}

std::string InteriorName(const std::string& file) { return "Mapdata/" + file; }

void Read(const std::string& path) {
  platform::NumberReader reader;
  bool complete = reader.Open(path);
  for (int x = 0; x < MapColumns; ++x) {
    for (int y = 0; y < MapRows; ++y) {
      std::optional<long> v = complete ? reader.Next() : std::nullopt;
      if (!v) complete = false;
      Shared.MapTile[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] =
          v ? static_cast<std::int16_t>(*v) : std::int16_t{0};
    }
  }
  // A broken world file is reported once per file, not on every load.
  static std::set<std::string> reported;
  if (!complete && reported.insert(path).second) {
    platform::MsgBox("マップファイル " + path + " を読み込めません。", platform::MsgButtons::OK, "警告");
  }
}

}  // namespace MapFile
