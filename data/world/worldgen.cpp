// Turns the readable screens under maps/ into the game's map files: each
// NAME.txt (16 rows of 30 legend symbols, "#" lines are comments) becomes
// OUTDIR/NAME.dat, 480 tile codes in column order (the first 16 numbers are
// column 0 from the top row down), one column per line.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/world/TileCodes.h"

namespace {

// Each screen is 30 tiles wide and 16 high, 480 codes in all.
constexpr int Columns = 30;
constexpr int Rows = 16;

bool Fail(const std::string& where, const std::string& what) {
  std::cerr << where << ": " << what << "\n";
  return false;
}

bool ReadLegend(const char* path, std::map<char, int>& legend) {
  std::ifstream in(path);
  if (!in) return Fail(path, "cannot open");
  std::string line;
  for (int lineNo = 1; std::getline(in, line); ++lineNo) {
    if (line.empty() || line[0] == '#') continue;
    // The first character is the symbol and the rest of the line starts with its code. Because
    // lines starting with '#' are skipped as comments, '#' can never be a symbol, so it is also
    // never valid inside a map row.
    std::istringstream f(line.substr(1));
    int code = 0;
    if (!(f >> code) || code < TileCodes::FirstSheetTile || code > TileCodes::LastSheetTile)
      return Fail(std::string(path) + ":" + std::to_string(lineNo), "expected: symbol code (1-240) description");
    // A repeated symbol is rejected rather than overwritten, so each symbol maps to exactly one
    // code.
    if (legend.count(line[0])) return Fail(std::string(path) + ":" + std::to_string(lineNo), "symbol given twice");
    legend[line[0]] = code;
  }
  return true;
}

bool Convert(const std::filesystem::path& source, const std::map<char, int>& legend,
             const std::filesystem::path& outDir) {
  std::ifstream in(source);
  if (!in) return Fail(source.string(), "cannot open");
  std::vector<std::string> rows;
  std::string line;
  for (int lineNo = 1; std::getline(in, line); ++lineNo) {
    // Unlike the legend, a blank line here is not skipped: it fails as a row of 0 tiles.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '#') continue;
    std::string where = source.string() + ":" + std::to_string(lineNo);
    if (static_cast<int>(line.size()) != Columns)
      return Fail(where, "row of " + std::to_string(line.size()) + " tiles, expected 30");
    for (std::size_t x = 0; x < line.size(); ++x)
      if (!legend.count(line[x]))
        return Fail(where, "column " + std::to_string(x) + ": symbol '" + line[x] + "' is not in the legend");
    rows.push_back(line);
  }
  if (static_cast<int>(rows.size()) != Rows)
    return Fail(source.string(), std::to_string(rows.size()) + " rows, expected 16");
  // The .dat is opened only after all 16 rows have passed, so a bad screen leaves no output of its
  // own. maps/town.txt becomes OUTDIR/town.dat.
  std::ofstream out(outDir / (source.stem().string() + ".dat"));
  for (int x = 0; x < Columns; ++x) {
    // The grid is read by column: output line x lists rows 0 to 15 of column x, comma-separated
    // and ending in CRLF. legend.at cannot throw, because every symbol was checked above.
    for (int y = 0; y < Rows; ++y) out << legend.at(rows[y][x]) << (y + 1 < Rows ? "," : "");
    out << "\r\n";
  }
  if (!out) return Fail(source.string(), "cannot write its .dat file");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: worldgen legend.txt OUTDIR screen.txt...\n";
    return 2;
  }
  std::map<char, int> legend;
  if (!ReadLegend(argv[1], legend)) return 1;
  std::filesystem::create_directories(argv[2]);
  bool ok = true;
  // Convert comes before && so every screen is converted and reported even after an earlier one
  // fails. If the second of three screens fails, the first and third still get their .dat files,
  // and the exit code is 1.
  for (int i = 3; i < argc; ++i) ok = Convert(argv[i], legend, argv[2]) && ok;
  return ok ? 0 : 1;
}
