#pragma once
// The game's built-in tables: the hero's techniques, the heroine's magic and
// the monsters.

inline constexpr int BigMonster = 13;
inline constexpr int LastBoss = 18;

namespace W_M_Name {
void InitWazaTable();
void InitMagicTable();
void InitMonTable();
}  // namespace W_M_Name
