#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/Files.h"
#include "tests/support/FileSizeLimit.h"

namespace {

TEST(RecordFile, ReadsAndWritesWholeRecordsByNumber) {
  QTemporaryDir dir;
  std::string path = dir.filePath("r.dat").toStdString();
  std::ofstream(path, std::ios::binary).flush();
  platform::RecordFile f;
  ASSERT_TRUE(f.Open(path, 4, true));
  EXPECT_TRUE(f.Write(2, {5, 6, 7, 8}));
  EXPECT_TRUE(f.Write(1, {1, 2, 3, 4}));
  EXPECT_EQ(f.Records(), 2);
  EXPECT_EQ(*f.Read(2), (std::vector<std::uint8_t>{5, 6, 7, 8}));
  EXPECT_EQ(*f.Read(1), (std::vector<std::uint8_t>{1, 2, 3, 4}));
  // Past the end, record 0 and a record of the wrong length are refused.
  EXPECT_FALSE(f.Read(3).has_value());
  EXPECT_FALSE(f.Read(0).has_value());
  EXPECT_FALSE(f.Write(1, {1, 2}));
}

TEST(RecordFile, AShortLastRecordIsNotRead) {
  QTemporaryDir dir;
  std::string path = dir.filePath("short.dat").toStdString();
  std::ofstream(path, std::ios::binary) << "abcdef";
  platform::RecordFile f;
  ASSERT_TRUE(f.Open(path, 4));
  EXPECT_TRUE(f.Read(1).has_value());
  EXPECT_FALSE(f.Read(2).has_value());
  EXPECT_FALSE(platform::RecordFile().Open(dir.filePath("missing.dat").toStdString(), 4));
}

TEST(RecordFile, OpeningForWritingNeverCreatesAFile) {
  QTemporaryDir dir;
  std::string path = dir.filePath("gone.sav").toStdString();
  EXPECT_FALSE(platform::RecordFile().Open(path, 4, true));
  EXPECT_FALSE(std::filesystem::exists(path));
}

// A record replaced through a new file renamed over the old one.
class ReplaceRecordTest : public ::testing::Test {
 protected:
  std::string Path(const char* name) { return dir.filePath(name).toStdString(); }
  static void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
  }
  static std::vector<std::uint8_t> Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // What the folder holds: nothing is left behind by a write.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path().toStdString()))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  QTemporaryDir dir;
};

TEST_F(ReplaceRecordTest, ReplacesOneRecordAndKeepsTheRestOfTheFileAndItsMode) {
  const std::string path = Path("slot.sav");
  Write(path, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_read);
  EXPECT_TRUE(platform::ReplaceRecord(path, 4, 2, {50, 60, 70, 80}));
  EXPECT_EQ(Read(path), (std::vector<std::uint8_t>{1, 2, 3, 4, 50, 60, 70, 80, 9, 10}));
  EXPECT_EQ(std::filesystem::status(path).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read);
  // A file shorter than the record grows to hold it.
  const std::string shortPath = Path("short.sav");
  Write(shortPath, {9, 9});
  EXPECT_TRUE(platform::ReplaceRecord(shortPath, 4, 1, {1, 2, 3, 4}));
  EXPECT_EQ(Read(shortPath), (std::vector<std::uint8_t>{1, 2, 3, 4}));
  // Through a link the file it leads to is replaced, and the link stays.
  const std::string link = Path("link.sav");
  std::filesystem::create_symlink(path, link);
  EXPECT_TRUE(platform::ReplaceRecord(link, 4, 1, {7, 7, 7, 7}));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(Read(path), (std::vector<std::uint8_t>{7, 7, 7, 7, 50, 60, 70, 80, 9, 10}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"link.sav", "short.sav", "slot.sav"}));
}

TEST_F(ReplaceRecordTest, AFileThatIsGoneIsNotCreated) {
  const std::string path = Path("gone.sav");
  EXPECT_FALSE(platform::ReplaceRecord(path, 4, 1, {1, 2, 3, 4}));
  EXPECT_TRUE(Names().empty());
}

TEST_F(ReplaceRecordTest, AWriteThatFailsHalfWayLeavesTheOldFileWhole) {
  const std::string path = Path("slot.sav");
  const std::vector<std::uint8_t> old(540, 0xAB);
  Write(path, old);
  {
    // The file-size limit lets 100 bytes of any file be written, no more.
    FileSizeLimit limit(100);
    EXPECT_FALSE(platform::ReplaceRecord(path, 540, 1, std::vector<std::uint8_t>(540, 0x11)));
  }
  EXPECT_EQ(Read(path), old);
  EXPECT_EQ(Names(), (std::vector<std::string>{"slot.sav"}));
}

TEST(NumberReader, ReadsNumbersSeparatedByCommasBlanksAndLines) {
  QTemporaryDir dir;
  std::string path = dir.filePath("n.txt").toStdString();
  std::ofstream(path) << "1,2 3\r\n-4,\n\n5x";
  platform::NumberReader r;
  ASSERT_TRUE(r.Open(path));
  std::vector<long> got;
  while (auto v = r.Next()) got.push_back(*v);
  // "5x" ends the numbers: the 5 is read, the text after it is not.
  EXPECT_EQ(got, (std::vector<long>{1, 2, 3, -4, 5}));
}

}  // namespace
