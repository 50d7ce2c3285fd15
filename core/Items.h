#pragma once
// The item table "Item.dat": 32-byte records, record number = item number.
#include <cstdint>
#include <string>

#include "core/State.h"

inline constexpr int ItemRecordLength = 32;
inline constexpr const char* ItemFileName = "Item.dat";

enum ItemKind : std::int32_t {
  KindHeroWeapon = 1,
  KindHeroArmor = 2,
  KindHeroineWeapon = 3,
  KindHeroineArmor = 4,
  KindBook = 5,
  KindRecovery = 6,
};
inline constexpr int ScrollItemBase = 37;
inline constexpr int FirstBattleItem = 47;

// Opens the table for the whole run; false when it cannot be opened.
bool OpenItemTable(const std::string& path);
void CloseItemTable();

// Reads record n into ItemRec. A record the file does not hold (item 99, or
// past the end) reads as an empty record: blank name, kind 0, value 0.
void LookupItem(int n);

// The record's 32 bytes, both ways.
ItemRecord DecodeItemRecord(const std::uint8_t* bytes);
