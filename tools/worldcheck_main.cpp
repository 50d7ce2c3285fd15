// Checks the world and the item table in a program folder:
//   worldcheck GAMEDIR
// Prints every broken rule and exits with 1, or says what it checked.
#include <iostream>

#include "tools/worldcheck.h"

int main(int argc, char** argv) {
  std::string dir = argc > 1 ? argv[1] : ".";
  std::vector<std::string> errors;
  WorldCheck::World world = WorldCheck::LoadWorld(dir + "/Mapdata", errors);
  for (const auto& e : WorldCheck::CheckWorld(world)) errors.push_back(e);
  for (const auto& e : WorldCheck::CheckItemFile(dir + "/Item.dat")) errors.push_back(e);
  for (const auto& e : errors) std::cout << e << "\n";
  if (!errors.empty()) return 1;
  std::cout << world.size() << " map files and the item table keep every rule\n";
  return 0;
}
