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

// A file of fixed-length records, numbered from 1.
class RecordFile {
 public:
  RecordFile() = default;
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;

  // Opens an existing file for reading, or for reading and writing; a file
  // that does not exist is never created. False when it cannot be opened.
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
// file's place in one step. False, with the old file as it was and nothing
// left behind, when the file is gone or any step fails; a file that is gone
// is never created.
bool ReplaceRecord(const std::string& path, std::size_t recordLength, long n, const std::vector<std::uint8_t>& record);

// Reads whole numbers one after another from a text file; numbers are
// separated by commas, blanks or line breaks.
class NumberReader {
 public:
  bool Open(const std::string& path);
  // The next number, or std::nullopt at the end of the file or at text
  // that is not a number.
  std::optional<long> Next();

 private:
  std::string text_;
  std::size_t pos_ = 0;
};

}  // namespace platform
