#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>

#include "platform/Files.h"

namespace {

TEST(RecordFile, ReadsAndWritesWholeRecordsByNumber) {
  QTemporaryDir dir;
  std::string path = dir.filePath("r.dat").toStdString();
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
