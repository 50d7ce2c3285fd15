#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>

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

int OpenRegularFile(const std::string& path, bool writable) {
  // Not blocking: opening a FIFO for reading would otherwise wait for a writer.
  const int fd = ::open(path.c_str(), (writable ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int why = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    errno = why;
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

std::optional<std::vector<std::uint8_t>> ReadFileStart(const std::string& path, std::size_t limit, std::string* why) {
  const int fd = OpenRegularFile(path);
  if (fd < 0) {
    if (why) *why = std::strerror(errno);
    return std::nullopt;
  }
  struct stat st {};
  std::vector<std::uint8_t> bytes;
  if (::fstat(fd, &st) == 0 && st.st_size > 0) bytes.reserve(std::min(limit, static_cast<std::size_t>(st.st_size)));
  std::uint8_t block[65536];
  while (bytes.size() < limit) {
    const ssize_t got = ::read(fd, block, std::min(sizeof block, limit - bytes.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      if (why) *why = std::strerror(errno);
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), block, block + got);
  }
  ::close(fd);
  return bytes;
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
  const int fd = OpenRegularFile(path, writable);
  if (fd < 0) return false;
  file_ = ::fdopen(fd, writable ? "r+b" : "rb");
  if (!file_) ::close(fd);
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

// Copies bytes [at, at + size) of `from` to the same place in `to`; size -1
// copies to the end of `from`. The kernel copies from file to file; only
// where it cannot do that do the bytes pass through a small buffer here.
bool CopyRange(int from, int to, off_t at, off_t size) {
  off_t end = at + size;
  if (size < 0) {
    struct stat st {};
    if (::fstat(from, &st) != 0) return false;
    end = st.st_size;
  }
  while (at < end) {
    loff_t in = at, out = at;
    const ssize_t done = ::copy_file_range(from, &in, to, &out, static_cast<std::size_t>(end - at), 0);
    if (done < 0 && errno == EINTR) continue;
    if (done == 0) return true;  // `from` is shorter than asked: nothing more to keep
    if (done > 0) {
      at += done;
      continue;
    }
    if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) return false;
    std::vector<std::uint8_t> buffer(64 * 1024);
    while (at < end) {
      const ssize_t got = ::pread(from, buffer.data(), std::min<off_t>(end - at, static_cast<off_t>(buffer.size())), at);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return false;
      if (got == 0) return true;
      if (!WriteAll(to, buffer.data(), static_cast<std::size_t>(got), at)) return false;
      at += got;
    }
  }
  return true;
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

// A write past the file-size limit then fails with an error the caller
// reports, instead of ending the program by signal.
void IgnoreFileSizeSignal() {
  static const bool once = [] {
    struct sigaction now {};
    if (::sigaction(SIGXFSZ, nullptr, &now) == 0 && now.sa_handler == SIG_DFL) std::signal(SIGXFSZ, SIG_IGN);
    return true;
  }();
  (void)once;
}

// Whether `name` is a hidden new file made for a file of extension `ext`:
// "." + a name ending in `ext` + "." + the six characters mkstemp adds.
bool IsLeftover(const std::string& name, const std::string& ext) {
  constexpr std::size_t Tail = 7;  // ".XXXXXX"
  if (name.size() < 1 + ext.size() + Tail + 1 || name[0] != '.' || name[name.size() - Tail] != '.') return false;
  for (std::size_t i = name.size() - Tail + 1; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return name.compare(name.size() - Tail - ext.size(), ext.size(), ext) == 0;
}

// Removes the new files of earlier runs that were killed before theirs took
// its place.
void RemoveLeftovers(const std::filesystem::path& folder, const std::string& ext) {
  if (ext.empty()) return;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!IsLeftover(name, ext)) continue;
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(it->path().c_str());
  }
}

// Writes record n into the file itself, the rest of the file kept.
bool WriteInPlace(const std::string& slot, std::size_t recordLength, long n, const std::vector<std::uint8_t>& record) {
  const int fd = OpenRegularFile(slot, true);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, record.data(), record.size(), static_cast<off_t>((n - 1) * static_cast<long>(recordLength))) &&
            ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

}  // namespace

bool ReplaceRecord(const std::string& path, std::size_t recordLength, long n, const std::vector<std::uint8_t>& record) {
  if (n < 1 || record.size() != recordLength) return false;
  IgnoreFileSizeSignal();
  // Through a link, the file it leads to is the one replaced.
  std::error_code ec;
  const std::filesystem::path slot = std::filesystem::canonical(path, ec);
  if (ec) return false;
  const int old = OpenRegularFile(slot.string());
  if (old < 0) return false;
  struct stat st {};
  if (::fstat(old, &st) != 0) {
    ::close(old);
    return false;
  }
  RemoveLeftovers(slot.parent_path(), slot.extension().string());
  if (st.st_nlink > 1) {
    ::close(old);
    return WriteInPlace(slot.string(), recordLength, n, record);
  }
  // A hidden name that no "*.sav" list shows.
  std::string fresh = (slot.parent_path() / ("." + slot.filename().string() + ".XXXXXX")).string();
  const int out = ::mkstemp(fresh.data());
  if (out < 0) {
    ::close(old);
    return WriteInPlace(slot.string(), recordLength, n, record);
  }
  const off_t at = static_cast<off_t>((n - 1) * static_cast<long>(recordLength));
  bool ok = ::fchmod(out, st.st_mode & 07777) == 0 && CopyRange(old, out, 0, at) &&
            WriteAll(out, record.data(), record.size(), at) &&
            CopyRange(old, out, at + static_cast<off_t>(recordLength), -1) && ::fsync(out) == 0;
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
  auto bytes = ReadFileStart(path, NumberTextLimit);
  if (!bytes) return false;
  text_.assign(bytes->begin(), bytes->end());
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
  const bool negative = text_[start] == '-';
  long value = 0;
  for (std::size_t i = digits; i < pos_; ++i) {
    const int d = text_[i] - '0';
    if (negative) {
      value = value < (LONG_MIN + d) / 10 ? LONG_MIN : value * 10 - d;
    } else {
      value = value > (LONG_MAX - d) / 10 ? LONG_MAX : value * 10 + d;
    }
  }
  return value;
}

}  // namespace platform
