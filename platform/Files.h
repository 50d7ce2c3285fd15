#pragma once
// The program's folder and the two kinds of file the game reads and writes:
// random-access files of fixed-length records and text files of numbers.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The folder that holds the program and its data, as the bytes the file
// system uses (any name works, whether or not it is valid UTF-8).
std::string ProgramFolder();
// The folder of the running executable, from its own path as bytes; empty
// when it cannot be found.
std::string ExecutableFolder();
// Tests (and start-up) set it.
void SetProgramFolder(const std::string& folder);
// Makes the program's folder the current folder; false when that fails.
bool ChDirToProgramFolder();

// Opens `path` for reading (or, with `writable`, for reading and writing)
// only when it is a regular file: a folder, a FIFO, a device or a file that
// cannot be opened gives -1 with errno set, at once (a FIFO without a
// writer never holds the program up). Never creates a file.
int OpenRegularFile(const std::string& path, bool writable = false);

// Up to `limit` bytes from the start of the regular file at `path`;
// std::nullopt when it cannot be opened or read, with the reason in `why`.
std::optional<std::vector<std::uint8_t>> ReadFileStart(const std::string& path, std::size_t limit,
                                                       std::string* why = nullptr);

// A file of fixed-length records, numbered from 1.
class RecordFile {
 public:
  RecordFile() = default;
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;

  // Opens an existing regular file for reading, or for reading and writing;
  // a file that does not exist is never created. False when it cannot be
  // opened or is no regular file.
  bool Open(const std::string& path, std::size_t recordLength, bool writable = false);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  // Record n (1-based); std::nullopt when the file does not hold it whole.
  std::optional<std::vector<std::uint8_t>> Read(long n);
  bool Write(long n, const std::vector<std::uint8_t>& record);
  // Number of whole records in the file.
  long Records();

 private:
  std::FILE* file_ = nullptr;
  std::size_t length_ = 0;
};

// Replaces record n (1-based) of the existing file at `path` without
// writing into the file itself: a new file in the same folder receives the
// old bytes with record n put in (growing a shorter file to hold it), keeps
// the old file's permissions, is flushed to the disk and then takes the old
// file's place in one step. The bytes around the record are copied from file
// to file by the kernel, never through the program's memory, so a huge file
// costs no memory. False, with the old file as it was and nothing left
// behind, when the file is gone or any step fails; a file that is gone is
// never created. A write beyond the file-size limit fails like any other.
//
// Where no new file can be made in the folder, or the file has other hard
// links (which a new file would split off), the record is written into the
// file itself instead, the rest of it kept.
//
// Hidden new files that an earlier run left behind when it was killed part
// way (".<name>.XXXXXX" for names with the file's extension) are removed
// from the folder first.
bool ReplaceRecord(const std::string& path, std::size_t recordLength, long n, const std::vector<std::uint8_t>& record);

// Reads whole numbers one after another from a text file; numbers are
// separated by commas, blanks or line breaks. Only the file's first
// `NumberTextLimit` bytes are read.
class NumberReader {
 public:
  static constexpr std::size_t NumberTextLimit = 1 << 20;
  // False when the file cannot be opened or read, or is no regular file.
  bool Open(const std::string& path);
  // The next number, or std::nullopt at the end of the file or at text
  // that is not a number. A number beyond what a long holds reads as the
  // largest (or smallest) long.
  std::optional<long> Next();

 private:
  std::string text_;
  std::size_t pos_ = 0;
};

}  // namespace platform
