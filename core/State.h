/*
 * Declares the module state shared across the program: grid and buffer sizes, walk-sheet facing
 * rows, the monster and item record layouts, and ModuleState, whose one instance Shared lives in
 * State.cpp. Its tables start empty; W_M_Name's Init functions fill the technique, magic and
 * monster tables in place. ResetSharedState restores both Shared and the game state to their
 * defaults.
 */
#pragma once
// The module state the game's windows and modules share, alive from start-up
// to exit. None of it is saved.
#include <array>
#include <cstdint>
#include <string>

#include "core/GameState.h"

// MapTile is sized one larger than the grid in each direction, so column indices 0..30 and row
// indices 0..16 are valid.
inline constexpr int MapColumns = 30;
inline constexpr int MapRows = 16;
inline constexpr int StoryLineCount = 47;
// Fixes the size of MciReturn, the reply buffer that Sound::Status fills and ReplySaysStopped
// reads.
inline constexpr int MciReturnLength = 256;

// Walk-sheet rows of the four facings.
inline constexpr std::int16_t FaceUp = 0;
inline constexpr std::int16_t FaceRight = 32;
inline constexpr std::int16_t FaceDown = 64;
inline constexpr std::int16_t FaceLeft = 96;

// Each table has 20 slots but only 19 monster kinds (0-18) are filled, so slot 19 keeps an empty
// name and zero stats.
struct MonsterTable {
  std::array<std::string, 20> MonName{};
  std::array<std::int32_t, 20> MonHP{};
  std::array<std::int16_t, 20> MonAttack{};
  std::array<std::int16_t, 20> MonDefense{};
  std::array<std::int32_t, 20> MonExp{};
};

// Name starts as ItemNameLength zero characters, a fixed-width field rather than an empty string.
struct ItemRecord {
  std::int32_t Id = 0;
  std::string Name = std::string(ItemNameLength, '\0');
  std::int32_t Kind = 0;
  std::int32_t Value = 0;
};

struct ModuleState {
  bool GameStarted = false;
  bool OpeningDone = false;
  bool BossEvent = false;
  bool InCave = false;
  bool FinalBossBeaten = false;
  bool InSubMap = false;
  bool MessagePending = false;
  std::array<std::string, 3> CharName{};

  std::int16_t HeroX = 0, HeroY = 0;
  std::int16_t FacingRow = 0;
  bool MoveUp = false, MoveDown = false, MoveLeft = false, MoveRight = false;
  bool HeldUp = false, HeldDown = false, HeldLeft = false, HeldRight = false;
  std::int16_t TileHere = 0, TileUp = 0, TileDown = 0, TileLeft = 0, TileRight = 0;
  // MapTile[column][row]; column 30 and row 16 always hold 0.
  std::array<std::array<std::int16_t, MapRows + 1>, MapColumns + 1> MapTile{};
  std::int16_t MapCol = 0, MapRow = 0;
  std::int16_t ReturnX = 0, ReturnY = 0;

  std::int32_t FieldTick = 0, MsgTick = 0, DlgTick = 0, BattleTick = 0;
  // The one reply buffer of the multimedia status commands.
  std::array<char, MciReturnLength> MciReturn{};

  std::array<std::string, StoryLineCount> StoryText{};
  // These hold 11 entries, but only indices 0..9 are written by the tables, so index 10 stays
  // empty with zero cost.
  std::array<std::string, 11> WazaName{}, MagicName{};
  std::array<std::int16_t, 11> WazaMaster{}, WazaMP{}, MagicMaster{}, MagicMP{};
  MonsterTable Monsters{};
  ItemRecord ItemRec{};

  std::int16_t BattleMode = 0;
  std::int16_t HeroesActed = 0;
  // Three slots each, one per character slot, matching CharName.
  std::array<bool, 3> HeroActedFlag{};
  std::array<bool, 3> Fainted{};
  std::int16_t EnemyCount = 0, MonsterKind = 0;
  // EnemyHP and EnemyAlive share the same index, allowing up to six enemies.
  std::array<std::int32_t, 6> EnemyHP{};
  std::array<bool, 6> EnemyAlive{};
  std::int16_t EnemyAttacksLeft = 0, BossSpecialDraw = 0, EnemyTargetDraw = 0;
  std::array<std::int16_t, 3> AllDamage{};
  std::int32_t AttackDamage = 0, WazaDamage = 0, EnemyDamage = 0;
  std::array<std::int32_t, 5> MagicDamage{};
  std::array<std::int16_t, 3> HealAmount{};
  std::int16_t MagicX = 0, MagicY = 0, MagicBigX = 0, MagicBigY = 0;
  std::int16_t WazaX = 0, WazaY = 0, WazaBigX = 0, WazaBigY = 0;

  bool RecoveryDone = false;
  bool EventDone = false;
  std::int16_t EncounterRoll = 0;
  std::int16_t ScrollSlot = 0;
};

// Defined once in State.cpp.
extern ModuleState Shared;

// Back to the state of a program that has just started (tests).
void ResetSharedState();
