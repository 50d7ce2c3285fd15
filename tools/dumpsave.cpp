// Prints a saved game (".sav") field by field, for debugging and bug reports.
//   dumpsave FILE.sav
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/GameState.h"

namespace {

// Prints one labelled line with each element shown as [index]=value, widened to long so fields of
// different widths share one format.
template <class A>
void Numbers(const char* name, const A& values) {
  std::printf("%-14s", name);
  for (std::size_t i = 0; i < values.size(); ++i) std::printf(" [%zu]=%ld", i, static_cast<long>(values[i]));
  std::printf("\n");
}

// Works like Numbers but names the two flag values; any other value prints as its number, so it
// stands out from true and false.
template <class A>
void Flags(const char* name, const A& values) {
  std::printf("%-14s", name);
  for (std::size_t i = 0; i < values.size(); ++i) {
    auto v = values[i];
    std::printf(" [%zu]=%s", i, v == True16 ? "true" : v == False16 ? "false" : std::to_string(v).c_str());
  }
  std::printf("\n");
}

// Elements must offer c_str(); each is quoted, so trailing blanks stay visible.
template <class A>
void Texts(const char* name, const A& values) {
  std::printf("%-14s", name);
  for (std::size_t i = 0; i < values.size(); ++i) std::printf(" [%zu]=\"%s\"", i, values[i].c_str());
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  // Exit code 2 means wrong usage, and 1 means a file that cannot be opened or is too short.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE.sav\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot open %s\n", argv[0], argv[1]);
    return 1;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file shorter than one record cannot be unpacked; longer files are accepted, and only their
  // first SaveRecordSize bytes are read.
  if (bytes.size() < SaveRecordSize) {
    std::fprintf(stderr, "%s: %s holds %zu bytes; a saved game holds %d\n", argv[0], argv[1], bytes.size(),
                 SaveRecordSize);
    return 1;
  }
  if (bytes.size() > SaveRecordSize) std::printf("(the file holds %zu bytes; only the first record is shown)\n", bytes.size());
  GameState g = UnpackGameState(std::span<const std::uint8_t, SaveRecordSize>(bytes.data(), SaveRecordSize));

  // Single values are wrapped in a one-element std::array so they go through the same template as
  // the array fields.
  Numbers("Round", std::array{g.Round});
  Numbers("SavedX", std::array{g.SavedX});
  Numbers("SavedY", std::array{g.SavedY});
  Numbers("Reserved", std::array{g.Reserved});
  Flags("ChestFlags", g.ChestFlags);
  Numbers("ChestIndex", std::array{g.ChestIndex});
  Flags("ScrollFlags", g.ScrollFlags);
  Numbers("ScrollIndex", std::array{g.ScrollIndex});
  Numbers("SavedMapCol", std::array{g.SavedMapCol});
  Numbers("SavedMapRow", std::array{g.SavedMapRow});
  Texts("HeroName", g.HeroName);
  Numbers("Level", g.Level);
  Numbers("HP", g.HP);
  Numbers("MP", g.MP);
  Numbers("MaxHP", g.MaxHP);
  Numbers("MaxMP", g.MaxMP);
  Numbers("EquipAttack", g.EquipAttack);
  Numbers("EquipDefense", g.EquipDefense);
  Numbers("TrainingSkill", g.TrainingSkill);
  Numbers("Attack", g.Attack);
  Numbers("Defense", g.Defense);
  Numbers("BaseAttack", g.BaseAttack);
  Numbers("BaseDefense", g.BaseDefense);
  Numbers("Spirit", g.Spirit);
  Flags("WazaLearned", g.WazaLearned);
  Flags("MagicLearned", g.MagicLearned);
  // Proficiency is indexed [0..10][0..2]; each printed line takes one second index and lists its
  // 11 values, giving three lines in all.
  for (int c = 0; c < 3; ++c) {
    std::array<std::int16_t, 11> row{};
    for (int k = 0; k < 11; ++k) row[k] = g.Proficiency[k][c];
    std::string name = "Proficiency" + std::to_string(c);
    Numbers(name.c_str(), row);
  }
  Texts("WeaponName", g.WeaponName);
  Texts("ArmorName", g.ArmorName);
  Texts("BookName", g.BookName);
  Numbers("ItemCount", std::array{g.ItemCount});
  Numbers("Inventory", g.Inventory);
  Numbers("Exp", g.Exp);
  Numbers("StoryLine", std::array{g.StoryLine});
  Texts("SaveName", g.SaveName);
  Numbers("SaveLevel", g.SaveLevel);
  Numbers("SaveRound", std::array{g.SaveRound});
  return 0;
}
