#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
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

std::string ExecutableFolder() {
  std::string path(256, '\0');
  for (;;) {
    ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n < 0) return "";
    if (static_cast<std::size_t>(n) < path.size()) {
      path.resize(static_cast<std::size_t>(n));
      break;
    }
    path.resize(path.size() * 2);
  }
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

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

namespace {

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size, off_t at) {
  while (size > 0) {
    ssize_t done = ::pwrite(fd, data, size, at);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    data += done;
    size -= static_cast<std::size_t>(done);
    at += done;
  }
  return true;
}

// Copies everything `from` holds into `to`, from the start.
bool CopyAll(int from, int to) {
  std::vector<std::uint8_t> buffer(64 * 1024);
  off_t at = 0;
  for (;;) {
    ssize_t got = ::pread(from, buffer.data(), buffer.size(), at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    if (!WriteAll(to, buffer.data(), static_cast<std::size_t>(got), at)) return false;
    at += got;
  }
}

// Puts `fresh` in the place of `slot`, which must still exist. Where the
// folder's file system can swap the two names in one step, a slot that has
// just gone is not brought back; otherwise the slot is looked for first.
bool TakePlace(const std::string& fresh, const std::string& slot) {
  if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, slot.c_str(), RENAME_EXCHANGE) == 0) {
    ::unlink(fresh.c_str());  // now the old file
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
  struct stat st {};
  if (::stat(slot.c_str(), &st) != 0) return false;
  return ::rename(fresh.c_str(), slot.c_str()) == 0;
}

}  // namespace

bool ReplaceRecord(const std::string& path, std::size_t recordLength, long n, const std::vector<std::uint8_t>& record) {
  if (n < 1 || record.size() != recordLength) return false;
  // Through a link, the file it leads to is the one replaced.
  std::error_code ec;
  const std::filesystem::path slot = std::filesystem::canonical(path, ec);
  if (ec) return false;
  const int old = ::open(slot.c_str(), O_RDONLY | O_CLOEXEC);
  if (old < 0) return false;
  struct stat st {};
  if (::fstat(old, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(old);
    return false;
  }
  // A hidden name that no "*.sav" list shows.
  std::string fresh = (slot.parent_path() / ("." + slot.filename().string() + ".XXXXXX")).string();
  const int out = ::mkstemp(fresh.data());
  if (out < 0) {
    ::close(old);
    return false;
  }
  bool ok = ::fchmod(out, st.st_mode & 07777) == 0 && CopyAll(old, out) &&
            WriteAll(out, record.data(), record.size(), static_cast<off_t>((n - 1) * static_cast<long>(recordLength))) &&
            ::fsync(out) == 0;
  ::close(old);
  ok = ::close(out) == 0 && ok;
  if (ok) ok = TakePlace(fresh, slot.string());
  if (!ok) {
    ::unlink(fresh.c_str());
    return false;
  }
  // The new name is made lasting too, as far as the folder allows.
  const int folder = ::open(slot.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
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
