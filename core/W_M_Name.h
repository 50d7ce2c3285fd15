#pragma once
// The game's built-in tables: the hero's techniques, the heroine's magic and
// the monsters.

inline constexpr int BigMonster = 13;
inline constexpr int LastBoss = 18;

namespace W_M_Name {
void InitWazaTable();
void InitMagicTable();
void InitMonTable();
// Raises the levels that the experience reaches, writes the battle's
// "LEVEL UP !" lines and disables the escape.
void CheckLevelUp();
// Fill the hero's and the heroine's pages of the character-data window.
void ShowHeroStatus();
void ShowHeroineStatus();
}  // namespace W_M_Name
