#pragma once
// Map screens: text files of 480 numbers in column order (16 rows of
// column 0 first), read into MapTile. A number outside -32768..32767 reads
// as 0, like the other codes that are no tile.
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

// For a step onto another screen: reads the screen into MapTile when the
// file holds its 480 numbers; otherwise MapTile is left as it was, the "警告"
// box is shown (at every refused step) and the answer is false.
bool ReadForStep(const std::string& path);

}  // namespace MapFile
