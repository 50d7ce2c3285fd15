// Writes the empty save slots that ship in the program's folder. The game
// lists the ".sav" files it finds and only ever overwrites them, so without
// these the save window would have nothing to save into.
//
// A slot that already exists is never touched: it may hold the player's game,
// and the build runs this tool at every build, whatever else changed.
//
// An unused slot holds a complete, playable record: the state of a new game
// just after the opening (round 1, on the start screen at the new-game spot,
// three potions, every chest and scroll still full, story at line 21), with
// the summary names reading "空き" so the load window shows it as an empty
// slot. Previewing it is harmless (closing the load window resets the state),
// and loading it starts round 1 afresh with the default names below.
#include <cerrno>
#include <cstdio>
#include <iostream>

#include "core/GameState.h"
#include "platform/Text.h"

namespace {

GameState UnusedSlot() {
  GameState g;
  g.Round = 1;
  // A load copies these straight to the hero's foot point, in pixels: the
  // new-game spot, tile (12, 6) of the start screen.
  g.SavedX = 192;
  g.SavedY = 96;
  g.SavedMapCol = 3;
  g.SavedMapRow = 3;
  for (int k = 0; k < 15; ++k) g.ChestFlags[k] = True16;
  for (int k = 0; k < 4; ++k) g.ScrollFlags[k] = True16;
  g.HeroName[Hero] = platform::FixedText("アキト", NameLength);
  g.HeroName[Heroine] = platform::FixedText("ミズホ", NameLength);
  g.HeroName[2] = platform::FixedText("", NameLength);
  g.Level = {1, 1, 0};
  g.HP = g.MaxHP = {120, 80, 0};
  g.MP = g.MaxMP = {10, 30, 0};
  g.Attack = g.BaseAttack = {8, 4, 0};
  g.Defense = g.BaseDefense = {4, 6, 0};
  g.Spirit = {1, 12, 0};
  for (auto* names : {&g.WeaponName, &g.ArmorName, &g.BookName}) {
    (*names)[Hero] = platform::FixedText(NoEquipName, ItemNameLength);
    (*names)[Heroine] = platform::FixedText(NoEquipName, ItemNameLength);
    (*names)[2] = platform::FixedText("", ItemNameLength);
  }
  g.ItemCount = 3;
  for (int s = 0; s < BagSize; ++s) g.Inventory[s] = s < 3 ? 47 : EmptySlot;
  // The load marks the opening as done, so the story resumes at the first
  // line of the scene after the first round boss.
  g.StoryLine = 21;
  g.SaveName[Hero] = platform::FixedText("空き", NameLength);
  g.SaveName[Heroine] = platform::FixedText("空き", NameLength);
  g.SaveName[2] = platform::FixedText("", NameLength);
  g.SaveLevel = {1, 1, 0};
  g.SaveRound = 1;
  return g;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: savegen slot.sav...\n";
    return 2;
  }
  SaveRecord record = PackGameState(UnusedSlot());
  for (int i = 1; i < argc; ++i) {
    // "x": create the file only when there is none, in one step, so that no
    // check-then-write window exists where a saved game could be replaced.
    std::FILE* out = std::fopen(argv[i], "wbx");
    if (!out) {
      if (errno == EEXIST) continue;
      std::cerr << argv[i] << ": cannot create\n";
      return 1;
    }
    std::cout << "Writing the empty save slot " << argv[i] << "\n";
    const bool written = std::fwrite(record.data(), 1, record.size(), out) == record.size();
    if (std::fclose(out) != 0 || !written) {
      std::cerr << argv[i] << ": cannot write\n";
      std::remove(argv[i]);
      return 1;
    }
  }
  return 0;
}
