#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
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
  std::string Path(const std::string& name) { return dir.filePath(QString::fromStdString(name)).toStdString(); }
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

// Under a file-size limit whose signal nobody handles, a write past the
// limit is a failed write, not the end of the program.
TEST_F(ReplaceRecordTest, AWritePastTheFileSizeLimitFailsAndTheProgramGoesOn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string path = Path("slot.sav");
  const std::vector<std::uint8_t> old(540, 0xAB);
  Write(path, old);
  EXPECT_EXIT(
      {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limited{};
        getrlimit(RLIMIT_FSIZE, &limited);
        limited.rlim_cur = 100;
        setrlimit(RLIMIT_FSIZE, &limited);
        std::exit(platform::ReplaceRecord(path, 540, 1, std::vector<std::uint8_t>(540, 0x11)) ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(Read(path), old);
  EXPECT_EQ(Names(), (std::vector<std::string>{"slot.sav"}));
}

TEST_F(ReplaceRecordTest, NewFilesLeftByAnEarlierRunAreRemovedAtTheNextWrite) {
  const std::string path = Path("Save1.sav");
  Write(path, std::vector<std::uint8_t>(8, 1));
  for (const char* left : {".Save1.sav.Ab12Cd", ".Save2.sav.x9Y8z7"}) Write(Path(left), {1, 2, 3});
  // Not of this kind: kept.
  for (const char* other : {".Save1.sav.long-name", ".notes.txt.Ab12Cd", "Save3.sav.Ab12Cd"}) Write(Path(other), {4});
  EXPECT_TRUE(platform::ReplaceRecord(path, 4, 1, {9, 9, 9, 9}));
  EXPECT_EQ(Names(), (std::vector<std::string>{".Save1.sav.long-name", ".notes.txt.Ab12Cd", "Save1.sav", "Save3.sav.Ab12Cd"}));
}

// Where no new file can be made beside the slot (here its name leaves no
// room for the new file's longer one), or the slot has other hard links,
// the record goes into the file itself and the rest of it is kept.
TEST_F(ReplaceRecordTest, WithoutANewFileTheRecordIsWrittenInPlace) {
  const std::string longName = std::string(250, 's') + ".sav";
  const std::string linked = Path("linked.sav");
  Write(Path(longName), {1, 2, 3, 4, 5, 6});
  Write(linked, {1, 2, 3, 4, 5, 6});
  std::filesystem::create_hard_link(linked, Path("other-name.sav"));
  const auto inode = [](const std::string& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_ino;
  };
  const auto before = inode(linked);
  for (const std::string& path : std::vector<std::string>{Path(longName), linked}) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(platform::ReplaceRecord(path, 4, 1, {7, 7, 7, 7}));
    EXPECT_EQ(Read(path), (std::vector<std::uint8_t>{7, 7, 7, 7, 5, 6}));
  }
  EXPECT_EQ(Read(Path("other-name.sav")), (std::vector<std::uint8_t>{7, 7, 7, 7, 5, 6}));
  EXPECT_EQ(inode(linked), before);
  EXPECT_EQ(Names().size(), 3u);
}

// A slot far larger than its record: what lies past the record is kept,
// the holes of a sparse file included.
TEST_F(ReplaceRecordTest, AHugeFileKeepsWhatLiesPastTheRecord) {
  const std::string path = Path("huge.sav");
  constexpr off_t Size = off_t{64} << 20;
  {
    std::ofstream out(path, std::ios::binary);
    out << "old!";
    out.seekp(Size - 4);
    out << "end.";
  }
  EXPECT_TRUE(platform::ReplaceRecord(path, 4, 1, {'n', 'e', 'w', '!'}));
  EXPECT_EQ(std::filesystem::file_size(path), static_cast<std::uintmax_t>(Size));
  std::ifstream in(path, std::ios::binary);
  char head[5] = {}, tail[5] = {};
  in.read(head, 4);
  in.seekg(Size - 4);
  in.read(tail, 4);
  EXPECT_STREQ(head, "new!");
  EXPECT_STREQ(tail, "end.");
}

TEST(NumberReader, ANumberBeyondALongReadsAsTheLargestOne) {
  QTemporaryDir dir;
  std::string path = dir.filePath("n.txt").toStdString();
  std::ofstream(path) << "99999999999999999999999 -99999999999999999999999 5";
  platform::NumberReader r;
  ASSERT_TRUE(r.Open(path));
  EXPECT_EQ(r.Next(), LONG_MAX);
  EXPECT_EQ(r.Next(), LONG_MIN);
  EXPECT_EQ(r.Next(), 5);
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
