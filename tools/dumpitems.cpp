// Prints "Item.dat" (or another item file) record by record, field by field:
//   dumpitems [Item.dat]
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <span>
#include <vector>

#include "platform/Text.h"

namespace {

std::int32_t I32At(const std::vector<std::uint8_t>& b, std::size_t at) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(b.at(at + i)) << (8 * i);
  return static_cast<std::int32_t>(u);
}

}  // namespace

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : "Item.dat";
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << path << ": cannot open\n";
    return 1;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A trailing partial record is reported here and then skipped, because the loop prints whole
  // 32-byte records only.
  if (bytes.size() % 32 != 0) std::cerr << path << ": " << bytes.size() << " bytes is not a whole number of records\n";
  std::cout << "record  id  kind  value  name\n";
  for (std::size_t at = 0; at + 32 <= bytes.size(); at += 32) {
    // Each record holds the id at offset 0, the name in the 20 bytes from offset 4, the kind at 24
    // and the value at 28; records are numbered from 1.
    std::span<const std::uint8_t> name(bytes.data() + at + 4, 20);
    std::cout << at / 32 + 1 << "  " << I32At(bytes, at) << "  " << I32At(bytes, at + 24) << "  "
              << I32At(bytes, at + 28) << "  [" << platform::UnpackField(name, 20) << "]\n";
  }
  return 0;
}
