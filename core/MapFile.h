#pragma once
// Map screens: text files of 480 numbers in column order (16 rows of
// column 0 first), read into MapTile.
#include <string>

namespace MapFile {

// "Mapdata/map<row>-<col>.dat".
std::string OutdoorName(int mapRow, int mapCol);
// "Mapdata/<name>" for the interiors ("Book1.dat", "Fresh.dat", ...).
std::string InteriorName(const std::string& file);

// Reads a screen into MapTile (columns 0-29, rows 0-15). A missing file or
// one with fewer than 480 numbers fills what it lacks with 0 (drawn as
// nothing, not walkable) and is reported once in a "警告" box; nothing is
// ever read outside MapTile and the program goes on.
void Read(const std::string& path);

}  // namespace MapFile
