#pragma once
// The shared palette, read from palette.txt: one key character per colour.
#include <QColor>
#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

namespace art {

struct PaletteEntry {
  char key;
  QRgb rgb;
  std::string name;
};

class Palette {
 public:
  // Throws std::runtime_error naming the file and line of a malformed entry.
  static Palette load(const std::filesystem::path& file);

  QRgb operator()(char key) const;  // throws on an unknown key
  QColor color(char key) const { return QColor::fromRgb((*this)(key)); }
  bool has(char key) const;
  bool contains(QRgb rgb) const;
  QRgb nearest(QRgb rgb) const;
  // Moves every pixel of an opaque image onto the nearest palette colour.
  void snap(QImage& image) const;
  const std::vector<PaletteEntry>& entries() const { return entries_; }

 private:
  std::vector<PaletteEntry> entries_;
  int index_[128];
};

}  // namespace art
