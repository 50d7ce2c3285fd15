// Builds "Item.dat" from the readable item table: 99 records of 32 bytes,
// record n holding item n as Id, Name (20 bytes of CP932, blank-padded),
// Kind and Value, each number little-endian. Items 1 to 49 come from the
// table; every record after them reads "なし", kind 0, so that the lookup of
// the empty-slot number 99 finds a harmless record.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Text.h"

namespace {

// 32 bytes = 4 for Id + 20 for the name + 4 for Kind + 4 for Value; the whole file is 99 × 32 =
// 3168 bytes.
constexpr int RecordSize = 32;
constexpr int LastItem = 49;
constexpr int LastRecord = 99;
constexpr int NameBytes = 20;

struct Item {
  int kind = 0;
  int value = 0;
  std::string name;
};

// Appends the value low byte first; the unsigned cast keeps negative values exact, so -1 becomes
// FF FF FF FF.
void PutI32(std::vector<std::uint8_t>& out, std::int32_t v) {
  auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((u >> (8 * i)) & 0xFF));
}

// Returns 1 so that main can return it directly; exit code 2 is kept for a usage error.
int Fail(const std::string& where, const std::string& what) {
  std::cerr << where << ": " << what << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: itemgen items.txt Item.dat\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) return Fail(argv[1], "cannot open");
  std::map<int, Item> items;
  std::string line;
  for (int lineNo = 1; std::getline(in, line); ++lineNo) {
    std::string where = std::string(argv[1]) + ":" + std::to_string(lineNo);
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    int number = 0;
    Item item;
    // The name must be a single token without spaces, and anything after it on the line is
    // ignored. A line holding only spaces or tabs fails extraction and is then skipped below.
    if (!(fields >> number >> item.kind >> item.value >> item.name)) {
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      return Fail(where, "expected: number kind value name");
    }
    if (number < 1 || number > LastItem) return Fail(where, "item number outside 1-49");
    if (items.count(number)) return Fail(where, "item " + std::to_string(number) + " given twice");
    if (item.kind < 0 || item.kind > 7) return Fail(where, "kind outside 0-7");
    // The name must fit in 20 CP932 bytes and convert back unchanged; a character that is lost in
    // encoding makes the round trip differ.
    auto bytes = platform::ToCp932(item.name);
    if (bytes.size() > NameBytes) return Fail(where, "name longer than 20 bytes in CP932");
    if (platform::FromCp932(bytes) != item.name) return Fail(where, "name has characters outside CP932");
    items[number] = item;
  }
  // Together with the duplicate check, this means exactly items 1..49 exist, so items[n] below
  // never inserts a default entry.
  for (int n = 1; n <= LastItem; ++n) {
    if (!items.count(n)) return Fail(argv[1], "item " + std::to_string(n) + " is missing");
  }

  std::vector<std::uint8_t> out;
  for (int n = 1; n <= LastRecord; ++n) {
    Item item = n <= LastItem ? items[n] : Item{0, 0, "なし"};
    PutI32(out, n);
    auto name = platform::PackField(item.name, NameBytes);
    out.insert(out.end(), name.begin(), name.end());
    PutI32(out, item.kind);
    PutI32(out, item.value);
  }
  // Catches a name field that PackField returns at a size other than 20 bytes.
  if (out.size() != static_cast<std::size_t>(LastRecord * RecordSize)) return Fail(argv[2], "bad record size");
  // The output file is opened only after every check has passed, so a bad table never truncates an
  // existing file.
  std::ofstream file(argv[2], std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  if (!file) return Fail(argv[2], "cannot write");
  return 0;
}
