#include "platform/Files.h"

#include <unistd.h>

#include <cctype>
#include <fstream>
#include <sstream>

namespace platform {
namespace {
std::string& Folder() {
  static std::string folder = ".";
  return folder;
}
}  // namespace

std::string ProgramFolder() { return Folder(); }

void SetProgramFolder(const std::string& folder) { Folder() = folder; }

bool ChDirToProgramFolder() { return ::chdir(Folder().c_str()) == 0; }

RecordFile::~RecordFile() { Close(); }

RecordFile::RecordFile(RecordFile&& other) noexcept : file_(other.file_), length_(other.length_) {
  other.file_ = nullptr;
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    Close();
    file_ = other.file_;
    length_ = other.length_;
    other.file_ = nullptr;
  }
  return *this;
}

bool RecordFile::Open(const std::string& path, std::size_t recordLength, bool writable) {
  Close();
  length_ = recordLength;
  if (writable) {
    file_ = std::fopen(path.c_str(), "r+b");
    if (!file_) file_ = std::fopen(path.c_str(), "w+b");
  } else {
    file_ = std::fopen(path.c_str(), "rb");
  }
  return file_ != nullptr;
}

void RecordFile::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

std::optional<std::vector<std::uint8_t>> RecordFile::Read(long n) {
  if (!file_ || n < 1) return std::nullopt;
  std::vector<std::uint8_t> record(length_);
  if (std::fseek(file_, (n - 1) * static_cast<long>(length_), SEEK_SET) != 0) return std::nullopt;
  if (std::fread(record.data(), 1, length_, file_) != length_) {
    std::clearerr(file_);
    return std::nullopt;
  }
  return record;
}

bool RecordFile::Write(long n, const std::vector<std::uint8_t>& record) {
  if (!file_ || n < 1 || record.size() != length_) return false;
  if (std::fseek(file_, (n - 1) * static_cast<long>(length_), SEEK_SET) != 0) return false;
  bool ok = std::fwrite(record.data(), 1, length_, file_) == length_;
  return std::fflush(file_) == 0 && ok;
}

long RecordFile::Records() {
  if (!file_ || length_ == 0) return 0;
  std::fseek(file_, 0, SEEK_END);
  return std::ftell(file_) / static_cast<long>(length_);
}

bool NumberReader::Open(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  text_ = ss.str();
  pos_ = 0;
  return true;
}

std::optional<long> NumberReader::Next() {
  auto isSep = [](char c) { return c == ',' || std::isspace(static_cast<unsigned char>(c)); };
  while (pos_ < text_.size() && isSep(text_[pos_])) ++pos_;
  if (pos_ >= text_.size()) return std::nullopt;
  std::size_t start = pos_;
  if (text_[pos_] == '-' || text_[pos_] == '+') ++pos_;
  std::size_t digits = pos_;
  while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  if (pos_ == digits) {
    pos_ = text_.size();  // not a number: stop reading
    return std::nullopt;
  }
  long value = 0;
  try {
    value = std::stol(text_.substr(start, pos_ - start));
  } catch (...) {
    pos_ = text_.size();
    return std::nullopt;
  }
  return value;
}

}  // namespace platform
