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

// The highest item number the game hands out; the table must hold every
// record up to it.
inline constexpr int LastItem = 49;

enum class ItemTableOpen { Opened, Missing, Unreadable };
// Opens the table for the whole run. Missing when there is no such file;
// Unreadable when it is no regular file, cannot be read or is too short to
// hold records 1 to LastItem whole (the table is then left closed).
ItemTableOpen OpenItemTable(const std::string& path);
void CloseItemTable();

// Reads record n into ItemRec. A record the file does not hold (item 99, or
// past the end) reads as an empty record: blank name, kind 0, value 0.
void LookupItem(int n);

// The record's 32 bytes, both ways.
ItemRecord DecodeItemRecord(const std::uint8_t* bytes);
