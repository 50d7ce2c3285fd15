#pragma once
// Pixel art kept as text. A grid file holds named pictures:
//
//   grid hero.head.down        rows of palette keys, '.' is see-through
//   ....KKKK....
//   end
//
//   compose hero.down.0 24x32  parts drawn in order, later parts on top
//   hero.body.down.0 0 17      name, x, y
//   hero.head.down 0 0
//   end
//
//   mirror hero.left.0 hero.right.0   a left-right flip of an earlier picture
//
// Lines starting with '#' are comments.
#include <QImage>
#include <filesystem>
#include <map>
#include <string>

#include "Palette.h"

namespace art {

class GridLibrary {
 public:
  // Reads every *.txt grid file in the folder, in name order.
  void loadFolder(const std::filesystem::path& folder, const Palette& pal);
  void loadFile(const std::filesystem::path& file, const Palette& pal);
  // A picture with transparent see-through pixels; throws if unknown.
  const QImage& get(const std::string& name) const;
  bool has(const std::string& name) const { return images_.count(name) != 0; }

 private:
  std::map<std::string, QImage> images_;
};

}  // namespace art
