#pragma once
// The one saved record and its 540-byte packing in a ".sav" file.
#include <array>
#include <cstdint>
#include <span>
#include <string>

// Per-character arrays: 0 the hero, 1 the heroine, 2 never used.
// Flags are held as the record holds them, 16-bit 0 (false) or -1 (true), so
// that whatever a loaded file put into an unused element is written back.
inline constexpr int Hero = 0;
inline constexpr int Heroine = 1;

inline constexpr std::int16_t True16 = -1;
inline constexpr std::int16_t False16 = 0;

inline constexpr int NameLength = 8;
inline constexpr int ItemNameLength = 20;
inline constexpr int SaveRecordSize = 540;
inline constexpr std::int16_t EmptySlot = 99;
inline constexpr int BagSize = 20;
inline constexpr std::int16_t CaveRound = 4;
inline const std::string NoEquipName = "なし";

struct GameState {
  std::int16_t Round = 0;
  std::int16_t SavedX = 0;
  std::int16_t SavedY = 0;
  std::int16_t Reserved = 0;
  std::array<std::int16_t, 16> ChestFlags{};  // flags: 0 or -1 (True16)
  std::int16_t ChestIndex = 0;
  std::array<std::int16_t, 5> ScrollFlags{};
  std::int16_t ScrollIndex = 0;
  std::int16_t SavedMapCol = 0;
  std::int16_t SavedMapRow = 0;
  // Fixed-length texts hold exactly their length in characters (UTF-8 here);
  // nothing assigned yet means that many zero characters.
  std::array<std::string, 3> HeroName{std::string(8, '\0'), std::string(8, '\0'), std::string(8, '\0')};
  std::array<std::int16_t, 3> Level{};
  std::array<std::int16_t, 3> HP{};
  std::array<std::int16_t, 3> MP{};
  std::array<std::int16_t, 3> MaxHP{};
  std::array<std::int16_t, 3> MaxMP{};
  std::array<std::int16_t, 3> EquipAttack{};
  std::array<std::int16_t, 3> EquipDefense{};
  std::array<std::int16_t, 3> TrainingSkill{};
  std::array<std::int16_t, 3> Attack{};
  std::array<std::int16_t, 3> Defense{};
  std::array<std::int16_t, 3> BaseAttack{};
  std::array<std::int16_t, 3> BaseDefense{};
  std::array<std::int16_t, 3> Spirit{};
  std::array<std::int16_t, 11> WazaLearned{};
  std::array<std::int16_t, 11> MagicLearned{};
  // Proficiency[k][c]: skill k + 1 of character c.
  std::array<std::array<std::int16_t, 3>, 11> Proficiency{};
  std::array<std::string, 3> WeaponName{std::string(20, '\0'), std::string(20, '\0'), std::string(20, '\0')};
  std::array<std::string, 3> ArmorName{std::string(20, '\0'), std::string(20, '\0'), std::string(20, '\0')};
  std::array<std::string, 3> BookName{std::string(20, '\0'), std::string(20, '\0'), std::string(20, '\0')};
  std::int16_t ItemCount = 0;
  std::array<std::int16_t, 21> Inventory{};
  std::array<std::int32_t, 3> Exp{};
  std::int16_t StoryLine = 0;
  std::array<std::string, 3> SaveName{std::string(8, '\0'), std::string(8, '\0'), std::string(8, '\0')};
  std::array<std::int16_t, 3> SaveLevel{};
  std::int16_t SaveRound = 0;

  bool operator==(const GameState&) const = default;
};

// The shared saved state of the running game.
extern GameState Game;

using SaveRecord = std::array<std::uint8_t, SaveRecordSize>;

SaveRecord PackGameState(const GameState& state);
GameState UnpackGameState(std::span<const std::uint8_t, SaveRecordSize> record);
