/*
 * Reads palette lines made of a key character, six hex digits and an optional name, and answers
 * colour lookups by key. index_ maps each ASCII key to its position in entries_, or to -1, so a
 * key lookup is one array read. nearest and snap instead scan the entries to pull arbitrary
 * colours onto the palette.
 */
#include "Palette.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

namespace art {

Palette Palette::load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot open palette " + file.string());
  Palette pal;
  std::fill(std::begin(pal.index_), std::end(pal.index_), -1);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    // Only empty lines and lines whose first character is '#' are skipped here; a line of spaces
    // yields an empty key and is skipped below.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string key, hex;
    fields >> key >> hex;
    if (key.empty()) continue;
    std::string name;
    std::getline(fields, name);
    name.erase(0, name.find_first_not_of(' '));
    auto where = file.string() + ":" + std::to_string(lineNo);
    // Keys above 127 are rejected because index_ has only 128 slots.
    if (key.size() != 1 || static_cast<unsigned char>(key[0]) >= 128)
      throw std::runtime_error(where + ": the key must be one ASCII character");
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
      throw std::runtime_error(where + ": the colour must be six hex digits");
    if (pal.index_[static_cast<int>(key[0])] >= 0)
      throw std::runtime_error(where + ": key '" + key + "' is used twice");
    // Alpha is forced to 255, so every entry is opaque.
    QRgb rgb = 0xff000000u | static_cast<QRgb>(std::stoul(hex, nullptr, 16));
    pal.index_[static_cast<int>(key[0])] = static_cast<int>(pal.entries_.size());
    pal.entries_.push_back({key[0], rgb, name});
  }
  // '.' must exist and be pure white: grids read it as see-through, and maskFrom treats pure white
  // as the ground of a sheet.
  if (!pal.has('.') || pal('.') != qRgb(255, 255, 255))
    throw std::runtime_error(file.string() + ": '.' must be the pure white paper");
  return pal;
}

bool Palette::has(char key) const {
  auto k = static_cast<unsigned char>(key);
  return k < 128 && index_[k] >= 0;
}

QRgb Palette::operator()(char key) const {
  if (!has(key)) throw std::runtime_error(std::string("no palette colour for key '") + key + "'");
  return entries_[index_[static_cast<unsigned char>(key)]].rgb;
}

bool Palette::contains(QRgb rgb) const {
  // The query's alpha is ignored to match the opaque entries.
  rgb |= 0xff000000u;
  for (const auto& e : entries_)
    if (e.rgb == rgb) return true;
  return false;
}

QRgb Palette::nearest(QRgb rgb) const {
  QRgb best = entries_.front().rgb;
  long bestDist = -1;
  for (const auto& e : entries_) {
    // Weighted like the eye: green counts most, blue least.
    long dr = qRed(rgb) - qRed(e.rgb), dg = qGreen(rgb) - qGreen(e.rgb), db = qBlue(rgb) - qBlue(e.rgb);
    // Ties keep the earlier entry because only a strictly smaller distance replaces best.
    long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    if (bestDist < 0 || d < bestDist) {
      bestDist = d;
      best = e.rgb;
    }
  }
  return best;
}

void Palette::snap(QImage& image) const {
  std::unordered_map<QRgb, QRgb> cache;
  for (int y = 0; y < image.height(); ++y) {
    // Rows are read as QRgb, so the image must use a 32-bit format. The cache means nearest runs
    // once per distinct colour.
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      QRgb c = row[x] | 0xff000000u;
      auto it = cache.find(c);
      if (it == cache.end()) it = cache.emplace(c, nearest(c)).first;
      row[x] = it->second;
    }
  }
}

}  // namespace art
