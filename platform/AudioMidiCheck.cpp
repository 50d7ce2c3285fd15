#include "platform/AudioMidiCheck.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// Reads a Standard MIDI File as the synthesizer does: byte by byte, counting
// the bytes read in the current track, an end-of-track event or the track's
// length ending it, a read past the end of the file failing the whole file.
class MidiReader {
 public:
  explicit MidiReader(const std::vector<std::uint8_t>& bytes) : b_(bytes) {}

  std::string Problem() {
    if (b_.size() < 14) return "too short for a MIDI file";
    if (std::memcmp(b_.data(), "MThd", 4) != 0 || b_[7] != 6 || b_[9] > 2) {
      return "not a MIDI file: invalid MThd header";
    }
    if (b_[12] & 0x80) return "SMPTE time division, which the synthesizer does not play";
    const int tracks = (b_[10] << 8) | b_[11];
    pos_ = 14;
    for (int t = 0; t < tracks; ++t) {
      if (std::string why = Track(); !why.empty()) return why;
    }
    return {};
  }

 private:
  static constexpr const char* EndOfFile = "unexpected end of file";

  std::string Track() {
    while (true) {
      if (pos_ + 8 > b_.size()) return EndOfFile;
      const std::uint8_t* id = &b_[pos_];
      for (int i = 0; i < 4; ++i) {
        if (id[i] & 0x80) return "a chunk header that is not ASCII";
      }
      const std::size_t length = (std::size_t{id[4]} << 24) | (id[5] << 16) | (id[6] << 8) | id[7];
      const bool isTrack = std::memcmp(id, "MTrk", 4) == 0;
      pos_ += 8;
      if (!isTrack) {
        if (length > b_.size() - pos_) return EndOfFile;
        pos_ += length;
        continue;
      }
      trackStart_ = pos_;
      trackLength_ = length;
      endOfTrack_ = false;
      while (!endOfTrack_ && pos_ - trackStart_ < trackLength_) {
        if (std::string why = Event(); !why.empty()) return why;
      }
      // The rest of a track ended early is skipped; a track that says it is
      // longer than the file still plays.
      const std::size_t read = pos_ - trackStart_;
      if (read < trackLength_) pos_ += std::min(trackLength_ - read, b_.size() - pos_);
      return {};
    }
  }

  // The next byte; -1 past the end of the file.
  int Byte() { return pos_ < b_.size() ? b_[pos_++] : -1; }

  // A variable-length number of at most four bytes; -1 when it is broken.
  long VarLen() {
    long value = 0;
    for (int i = 0; i < 4; ++i) {
      int c = Byte();
      if (c < 0) return -1;
      value = (value << 7) | (c & 0x7F);
      if (!(c & 0x80)) return value;
    }
    return -1;
  }

  bool Skip(long n) {
    if (n < 0 || static_cast<std::size_t>(n) > b_.size() - pos_) return false;
    pos_ += static_cast<std::size_t>(n);
    return true;
  }

  std::string Event() {
    if (VarLen() < 0) return "a broken delta time";
    int status = Byte();
    if (status < 0) return EndOfFile;
    if (!(status & 0x80)) {
      // A data byte: the running status applies, and the byte is read again.
      if (!(runningStatus_ & 0x80)) return "an event without a status";
      --pos_;
      status = runningStatus_;
    }
    runningStatus_ = status;
    if (status == 0xF0) {
      long length = VarLen();
      if (length < 0) return "a broken system-exclusive length";
      return Skip(length) ? std::string() : EndOfFile;
    }
    if (status == 0xFF) return Meta();
    switch (status & 0xF0) {
      case 0xC0:
      case 0xD0:
        return Byte() < 0 ? EndOfFile : "";
      case 0x80:
      case 0x90:
      case 0xA0:
      case 0xB0:
      case 0xE0:
        if (Byte() < 0 || Byte() < 0) return EndOfFile;
        return {};
      default:
        return "an unknown MIDI event";
    }
  }

  std::string Meta() {
    int type = Byte();
    if (type < 0) return EndOfFile;
    long length = VarLen();
    if (length < 0) return "a broken meta event length";
    if (!Skip(length)) return EndOfFile;
    struct Fixed {
      int type;
      long length;
      const char* name;
    };
    for (Fixed f : {Fixed{0x51, 3, "tempo"}, Fixed{0x54, 5, "SMPTE offset"},
                    Fixed{0x58, 4, "time signature"}, Fixed{0x59, 2, "key signature"}}) {
      if (type == f.type && length != f.length) return std::string("a ") + f.name + " event of the wrong length";
    }
    // At a tempo of 0 every event falls due at once: the track ends as it
    // starts, and the game's loop would start it again on every tick.
    if (type == 0x51 && b_[pos_ - 1] == 0 && b_[pos_ - 2] == 0 && b_[pos_ - 3] == 0) return "a tempo of 0";
    if (type == 0x2F) endOfTrack_ = true;
    return {};
  }

  const std::vector<std::uint8_t>& b_;
  std::size_t pos_ = 0;
  std::size_t trackStart_ = 0;
  std::size_t trackLength_ = 0;
  bool endOfTrack_ = false;
  int runningStatus_ = 0;  // none yet
};

}  // namespace

std::string MidiFileProblem(const std::vector<std::uint8_t>& bytes) {
  return MidiReader(bytes).Problem();
}

}  // namespace platform
