/*
 * Parses grid text files into named QImages kept in images_. A header line names the kind: grid
 * and compose read rows up to an end line, and mirror takes its source from the header. Because
 * compose and mirror fetch earlier pictures with get, which throws on an unknown name, a picture
 * must be defined before it is used, either earlier in the same file or in a file loaded earlier.
 */
#include "Grids.h"

#include <QPainter>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace art {
namespace {

// Drops trailing spaces, tabs and carriage returns, so files with Windows line ends still match
// "end" and keep equal row widths.
std::string trimRight(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\t')) s.pop_back();
  return s;
}

}  // namespace

void GridLibrary::loadFolder(const std::filesystem::path& folder, const Palette& pal) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().extension() == ".txt") files.push_back(e.path());
  // Sorting by path fixes the load order, so a file can use pictures from files whose names sort
  // before it.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) loadFile(f, pal);
}

void GridLibrary::loadFile(const std::filesystem::path& file, const Palette& pal) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot open " + file.string());
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& what) {
    throw std::runtime_error(file.string() + ":" + std::to_string(lineNo) + ": " + what);
  };
  // Collects rows up to the line "end", skipping '#' lines; reaching the end of the file first
  // throws. startLine records the line after the header for error messages.
  auto readBlock = [&](std::vector<std::string>& rows, int& startLine) {
    startLine = lineNo + 1;
    while (std::getline(in, line)) {
      ++lineNo;
      line = trimRight(line);
      if (line == "end") return;
      if (!line.empty() && line[0] == '#') continue;
      rows.push_back(line);
    }
    fail("missing 'end'");
  };
  while (std::getline(in, line)) {
    ++lineNo;
    line = trimRight(line);
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string kind, name;
    words >> kind >> name;
    if (name.empty()) fail("a picture needs a name");
    // Names are shared across all loaded files; reusing one throws instead of replacing the
    // picture.
    if (images_.count(name)) fail("'" + name + "' is defined twice");
    if (kind == "grid") {
      std::vector<std::string> rows;
      int first = 0;
      readBlock(rows, first);
      if (rows.empty()) fail("grid '" + name + "' is empty");
      // The first row sets the width, and every later row must match it exactly.
      const int w = static_cast<int>(rows[0].size());
      QImage img(w, static_cast<int>(rows.size()), QImage::Format_ARGB32);
      img.fill(Qt::transparent);
      for (int y = 0; y < img.height(); ++y) {
        if (static_cast<int>(rows[y].size()) != w)
          throw std::runtime_error(file.string() + ":" + std::to_string(first + y) + ": row of grid '" +
                                   name + "' is " + std::to_string(rows[y].size()) + " wide, not " +
                                   std::to_string(w));
        for (int x = 0; x < w; ++x) {
          char key = rows[y][x];
          // '.' leaves the pixel transparent even though the palette maps it to white.
          if (key == '.') continue;
          if (!pal.has(key))
            throw std::runtime_error(file.string() + ":" + std::to_string(first + y) + ": unknown key '" +
                                     std::string(1, key) + "' in grid '" + name + "'");
          img.setPixel(x, y, pal(key));
        }
      }
      images_[name] = img;
    } else if (kind == "compose") {
      std::string size;
      words >> size;
      int w = 0, h = 0;
      // The size must parse as two positive integers, such as "24x32"; anything else throws.
      if (std::sscanf(size.c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) fail("compose needs a size WxH");
      std::vector<std::string> rows;
      int first = 0;
      readBlock(rows, first);
      QImage img(w, h, QImage::Format_ARGB32);
      img.fill(Qt::transparent);
      QPainter p(&img);
      for (const auto& row : rows) {
        std::istringstream part(row);
        std::string partName;
        int x = 0, y = 0;
        if (!(part >> partName >> x >> y)) fail("a part needs a name, x and y: '" + row + "'");
        // Parts are drawn in the default source-over mode, so transparent pixels of a later part
        // let earlier parts show through.
        p.drawImage(x, y, get(partName));
      }
      images_[name] = img;
    } else if (kind == "mirror") {
      std::string source;
      words >> source;
      // mirrored(true, false) flips left to right only.
      images_[name] = get(source).mirrored(true, false);
    } else {
      fail("unknown kind '" + kind + "'");
    }
  }
}

const QImage& GridLibrary::get(const std::string& name) const {
  auto it = images_.find(name);
  if (it == images_.end()) throw std::runtime_error("no grid picture named '" + name + "'");
  return it->second;
}

}  // namespace art
