// The item table's part of the world check: the record layout the game
// reads, the items whose meaning is fixed, and the rules the finds follow.
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <span>

#include "platform/Text.h"
#include "tools/worldcheck.h"

namespace WorldCheck {
namespace {

// Each record holds a 4-byte Id at offset 0, a 20-byte name at 4, a 4-byte kind at 24 and a 4-byte
// value at 28.
constexpr int RecordSize = 32;
// Records 1-49 are the real items; records 50-99 are read but must not behave as items.
constexpr int ItemCount = 49;

struct Item {
  std::string name;  // as stored: 20 characters, blank-padded
  int kind = 0;
  int value = 0;
};

// Reads four bytes little-endian, so 01 00 00 00 gives 1 and FF FF FF FF gives -1 through the
// signed cast.
std::int32_t I32At(const std::vector<std::uint8_t>& b, std::size_t at) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(b[at + i]) << (8 * i);
  return static_cast<std::int32_t>(u);
}

}  // namespace

// Reads the whole file, decodes records 1-99 into a map, and then checks the fixed item ranges,
// the books, the names and the round-by-round chest finds. A size that is not a multiple of 32 is
// noted, but checking goes on; fewer than 99 records returns only the short-file error.
std::vector<std::string> CheckItemFile(const std::string& path) {
  std::vector<std::string> errors;
  std::ifstream in(path, std::ios::binary);
  if (!in) return {path + ": cannot open"};
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() % RecordSize != 0) errors.push_back(path + ": not a whole number of 32-byte records");
  // Record 99 is looked up for every empty bag slot.
  if (bytes.size() < 99 * RecordSize) return {path + ": needs 99 records (record 99 is read for empty slots)"};
  std::map<int, Item> items;
  // Record n starts at (n-1)*32, so record 99 starts at byte 3136 and ends exactly at the
  // 99-record minimum.
  for (int n = 1; n <= 99; ++n) {
    std::size_t at = static_cast<std::size_t>(n - 1) * RecordSize;
    std::span<const std::uint8_t> name(bytes.data() + at + 4, 20);
    Item item{platform::UnpackField(name, 20), I32At(bytes, at + 24), I32At(bytes, at + 28)};
    std::string r = "item " + std::to_string(n);
    if (I32At(bytes, at) != n) errors.push_back(r + ": Id is not its number");
    // Unpacking and then repacking must reproduce the stored 20 bytes, which fails for bad text or
    // padding that is not blanks.
    if (platform::PackField(item.name, 20) != std::vector<std::uint8_t>(name.begin(), name.end()))
      errors.push_back(r + ": the name is not blank-padded code page 932 text");
    // Past 49, only kinds 0-5 and 7 are allowed.
    if (n > ItemCount && (item.kind == 6 || item.kind < 0 || item.kind > 7))
      errors.push_back(r + ": records after 49 must not be items");
    items[n] = item;
  }
  // Items 1-36 must all be equipment, book or heal kinds.
  for (int n = 1; n <= 36; ++n)
    if (items[n].kind < 1 || items[n].kind > 6) errors.push_back("item " + std::to_string(n) + ": kind must be 1-6");
  for (int n = 37; n <= 46; ++n)
    if (items[n].kind >= 1 && items[n].kind <= 6)
      errors.push_back("item " + std::to_string(n) + ": a scroll must neither equip nor heal (kind 0 or 7)");
  // Items 47, 48 and 49 must heal 200, 500 and 9999.
  const int potion[3] = {200, 500, 9999};
  for (int n = 47; n <= 49; ++n)
    if (items[n].kind != 6 || items[n].value != potion[n - 47])
      errors.push_back("item " + std::to_string(n) + ": must be kind 6 with value " + std::to_string(potion[n - 47]) +
                       " to match its effect in battle");
  // Collects the value of every kind-5 item so that each skill 1-10 can be required to have at
  // least one book.
  std::set<int> skillsWithBook;
  for (int n = 1; n <= ItemCount; ++n) {
    const Item& it = items[n];
    if (it.kind == 5) {
      if (it.value < 1 || it.value > 10) errors.push_back("item " + std::to_string(n) + ": a book trains skill 1-10");
      skillsWithBook.insert(it.value);
    }
    if (it.kind >= 1 && it.kind <= 6 && it.value <= 0)
      errors.push_back("item " + std::to_string(n) + ": value must be positive");
    if (it.kind >= 1 && it.kind <= 4 && it.value > 300)
      errors.push_back("item " + std::to_string(n) + ": a bonus above 300 breaks the 16-bit battle sums");
    // The item window blocks discarding anything whose first five characters
    // match an equipped weapon's or armour's.
    for (int m = 1; m < n; ++m)
      if (platform::CharLeft(items[m].name, 5) == platform::CharLeft(it.name, 5))
        errors.push_back("items " + std::to_string(m) + " and " + std::to_string(n) + " share their first five characters");
  }
  for (int k = 1; k <= 10; ++k)
    if (!skillsWithBook.count(k)) errors.push_back("no book trains skill " + std::to_string(k));
  // Each round's finds beat the last round's, kind by kind.
  const char* kindName[5] = {"", "hero's weapons", "hero's armour", "heroine's weapons", "heroine's armour"};
  // For each equipment kind, a round's weakest find must beat the best find of the last round that
  // had that kind; for example, a round-1 best of 50 and a round-2 worst of 50 is an error.
  for (int kind = 1; kind <= 4; ++kind) {
    int prevBest = 0;
    for (int round = 0; round < 3; ++round) {
      int worst = 1 << 30, best = 0;
      for (const auto& chest : ChestTable) {
        const Item& it = items[chest.items[round]];
        if (it.kind != kind) continue;
        worst = std::min(worst, it.value);
        best = std::max(best, it.value);
      }
      // A best of 0 means no chest gave this kind; prevBest is kept, so the next round is compared
      // with the last round that had one.
      if (best == 0) {
        errors.push_back(std::string("round ") + std::to_string(round + 1) + " has none of the " + kindName[kind]);
        continue;
      }
      if (worst <= prevBest)
        errors.push_back(std::string("round ") + std::to_string(round + 1) + "'s " + kindName[kind] +
                         " are no better than round " + std::to_string(round) + "'s");
      prevBest = best;
    }
  }
  return errors;
}

}  // namespace WorldCheck
