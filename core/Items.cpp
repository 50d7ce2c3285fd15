/*
 * Opens the item table once and keeps it open in a function-local static file. Lookups read the
 * record numbered by the item and decode its 32 little-endian bytes: the id at offset 0, a 20-byte
 * name at 4, the kind at 24 and the value at 28.
 */
#include "core/Items.h"

#include <cerrno>
#include <span>

#include "platform/Files.h"
#include "platform/Text.h"

namespace {
platform::RecordFile& ItemFile() {
  static platform::RecordFile file;
  return file;
}

std::int32_t I32(const std::uint8_t* p) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                   (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
}
}  // namespace

ItemTableOpen OpenItemTable(const std::string& path) {
  // ENOENT is what separates a missing file from one that exists but cannot be read.
  if (!ItemFile().Open(path, ItemRecordLength)) return errno == ENOENT ? ItemTableOpen::Missing : ItemTableOpen::Unreadable;
  // A table holding fewer records than LastItem is rejected and closed.
  if (ItemFile().Records() < LastItem) {
    ItemFile().Close();
    return ItemTableOpen::Unreadable;
  }
  return ItemTableOpen::Opened;
}

void CloseItemTable() { ItemFile().Close(); }

ItemRecord DecodeItemRecord(const std::uint8_t* bytes) {
  ItemRecord r;
  r.Id = I32(bytes);
  r.Name = platform::UnpackField(std::span<const std::uint8_t>(bytes + 4, ItemNameLength), ItemNameLength);
  r.Kind = I32(bytes + 24);
  r.Value = I32(bytes + 28);
  return r;
}

void LookupItem(int n) {
  auto record = ItemFile().Read(n);
  if (!record) {
    // A failed read leaves a blank 20-space name, kind 0 and value 0.
    Shared.ItemRec = ItemRecord{0, std::string(ItemNameLength, ' '), 0, 0};
    return;
  }
  Shared.ItemRec = DecodeItemRecord(record->data());
}
