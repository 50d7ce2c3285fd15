// Draws the tile sheet Tiles.png (30 x 8 cells of 16 x 16) from tiles.txt:
// a palette, named patterns written as rows of palette symbols, and the
// layers that make up each tile code. It refuses a sheet whose pictures
// disagree with the walkable list: a code the hero can cross must be drawn
// only from "walk" patterns, a code that blocks him from at least one
// "solid" one.
#include <QColor>
#include <QImage>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/world/TileCodes.h"

namespace {

using TileCodes::TileSize;

// One drawing, one or more tiles wide and high, whose rows Parse checks to hold width * 16 symbols
// each, height * 16 rows in all. walk says whether a cell drawn from it may be crossed.
struct Pattern {
  bool walk = true;
  int width = 1;  // in tiles
  int height = 1;
  std::vector<std::string> rows;
};

// One layer of a cell: a pattern name and, for a pattern bigger than one tile, which tile-sized
// piece of it to draw.
struct Layer {
  std::string pattern;
  int x = 0;  // piece of a larger pattern, in tiles
  int y = 0;
};

// Everything Parse reads. cells maps a tile code to its layers, which are painted in order, so
// later layers cover earlier ones.
struct Sheet {
  std::map<char, QRgb> palette;
  std::map<std::string, Pattern> patterns;
  std::map<int, std::vector<Layer>> cells;
};

// Always returns false, so a caller can report and fail in one return statement.
bool Fail(const std::string& where, const std::string& what) {
  std::cerr << where << ": " << what << "\n";
  return false;
}

bool Parse(const char* path, Sheet& sheet) {
  std::ifstream in(path);
  if (!in) return Fail(path, "cannot open");
  std::string line;
  int lineNo = 0;
  auto where = [&] { return std::string(path) + ":" + std::to_string(lineNo); };
  // Inside a palette or pattern block, every line is block content until a line that is exactly
  // end, blank lines and lines starting with '#' included.
  enum { Top, InPalette, InPattern } state = Top;
  Pattern* current = nullptr;
  std::string currentName;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (state == InPalette) {
      if (line == "end") {
        state = Top;
        continue;
      }
      std::istringstream f(line);
      std::string sym, hex;
      if (!(f >> sym >> hex) || sym.size() != 1 || hex.size() != 6) return Fail(where(), "expected: symbol RRGGBB");
      if (sym == "_") return Fail(where(), "\"_\" is the see-through symbol");
      // The colour is forced opaque, and a symbol listed again takes the later colour.
      sheet.palette[sym[0]] = 0xFF000000u | static_cast<QRgb>(std::stoul(hex, nullptr, 16));
      continue;
    }
    if (state == InPattern) {
      if (line == "end") {
        // A pattern must have exactly height * 16 rows, for example 32 for a 1x2 pattern.
        if (static_cast<int>(current->rows.size()) != current->height * TileSize)
          return Fail(where(), "pattern " + currentName + " has " + std::to_string(current->rows.size()) + " rows");
        state = Top;
        continue;
      }
      if (static_cast<int>(line.size()) != current->width * TileSize)
        return Fail(where(), "pattern " + currentName + ": row of " + std::to_string(line.size()) + " symbols");
      // Symbols are checked against the palette read so far, so a palette must come before the
      // patterns that use it.
      for (char c : line)
        if (c != '_' && !sheet.palette.count(c)) return Fail(where(), std::string("symbol not in the palette: ") + c);
      current->rows.push_back(line);
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    std::istringstream f(line);
    std::string word;
    f >> word;
    if (word == "palette") {
      state = InPalette;
    } else if (word == "pattern") {
      std::string name, look, size;
      f >> name >> look >> size;
      if (look != "walk" && look != "solid") return Fail(where(), "a pattern is walk or solid");
      if (sheet.patterns.count(name)) return Fail(where(), "pattern " + name + " drawn twice");
      Pattern p;
      p.walk = look == "walk";
      // Without a size the pattern stays 1x1.
      if (!size.empty() && std::sscanf(size.c_str(), "%dx%d", &p.width, &p.height) != 2)
        return Fail(where(), "size is WIDTHxHEIGHT in tiles");
      // The pointer stays valid while later patterns are added, because std::map never moves its
      // elements.
      current = &sheet.patterns.emplace(name, p).first->second;
      currentName = name;
      state = InPattern;
    } else if (word == "cell") {
      int code = 0;
      f >> code;
      if (code < TileCodes::FirstSheetTile || code > TileCodes::LastSheetTile) return Fail(where(), "code outside 1-240");
      if (sheet.cells.count(code)) return Fail(where(), "code " + std::to_string(code) + " drawn twice");
      std::vector<Layer> layers;
      std::string spec;
      while (f >> spec) {
        Layer layer;
        auto at = spec.find('@');
        layer.pattern = spec.substr(0, at);
        // A plain NAME draws piece 0,0. Whether the name exists and the piece lies inside it is
        // checked only when the sheet is drawn.
        if (at != std::string::npos && std::sscanf(spec.c_str() + at + 1, "%d,%d", &layer.x, &layer.y) != 2)
          return Fail(where(), "a piece is NAME@X,Y");
        layers.push_back(layer);
      }
      if (layers.empty()) return Fail(where(), "a cell needs at least one layer");
      sheet.cells[code] = layers;
    } else {
      return Fail(where(), "unknown line: " + line);
    }
  }
  if (state != Top) return Fail(path, "file ends inside a block");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: tilesheet tiles.txt Tiles.png\n";
    return 2;
  }
  Sheet sheet;
  if (!Parse(argv[1], sheet)) return 1;
  // Cells that are not listed fall back to these two patterns, so both must exist.
  for (const char* fallback : {"grass", "boulders"})
    if (!sheet.patterns.count(fallback)) return Fail(argv[1], std::string("no pattern ") + fallback), 1;

  // Pixels left '_' by every layer stay black.
  QImage image(TileCodes::SheetColumns * TileSize, TileCodes::SheetRows * TileSize, QImage::Format_RGB32);
  image.fill(Qt::black);
  bool ok = true;
  for (int code = TileCodes::FirstSheetTile; code <= TileCodes::LastSheetTile; ++code) {
    bool walkable = TileCodes::IsWalkable(code);
    // A walkable code without its own cell is plain grass, and a blocking one is boulders over
    // grass. With grass a walk pattern and boulders a solid one, both defaults pass the check
    // below.
    std::vector<Layer> layers;
    if (sheet.cells.count(code))
      layers = sheet.cells[code];
    else
      layers = walkable ? std::vector<Layer>{Layer{"grass"}} : std::vector<Layer>{Layer{"grass"}, Layer{"boulders"}};
    bool looksWalkable = true;
    // Codes count from 1 along the rows: code 1 is at (0, 0), code 31 at (0, 16) and code 240 at
    // (464, 112).
    int ox = (code - 1) % TileCodes::SheetColumns * TileSize;
    int oy = (code - 1) / TileCodes::SheetColumns * TileSize;
    for (const auto& layer : layers) {
      auto it = sheet.patterns.find(layer.pattern);
      std::string where = std::string(argv[1]) + ": cell " + std::to_string(code);
      // A failure clears ok and moves on, so one run reports every bad cell before failing.
      if (it == sheet.patterns.end()) {
        ok = Fail(where, "no pattern " + layer.pattern);
        continue;
      }
      const Pattern& p = it->second;
      if (layer.x < 0 || layer.y < 0 || layer.x >= p.width || layer.y >= p.height) {
        ok = Fail(where, "piece outside pattern " + layer.pattern);
        continue;
      }
      // A cell looks walkable only if every layer actually drawn comes from a walk pattern. One
      // solid layer makes it an obstacle, and missing or out-of-range layers take no part.
      looksWalkable = looksWalkable && p.walk;
      for (int y = 0; y < TileSize; ++y)
        for (int x = 0; x < TileSize; ++x) {
          // Piece x, y starts at symbol column x * 16 of row y * 16, and the bounds check above
          // keeps both inside the pattern.
          char c = p.rows[layer.y * TileSize + y][layer.x * TileSize + x];
          if (c != '_') image.setPixel(ox + x, oy + y, sheet.palette[c]);
        }
    }
    if (looksWalkable != walkable)
      ok = Fail(std::string(argv[1]) + ": cell " + std::to_string(code),
                walkable ? "the hero can walk here, but it is drawn as an obstacle"
                         : "this blocks the hero, but it is drawn as open ground");
  }
  // No PNG is written when any cell failed.
  if (!ok) return 1;
  if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) return Fail(argv[2], "cannot write"), 1;
  return 0;
}
