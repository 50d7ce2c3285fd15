/*
 * Packs the single GameState into a 540-byte little-endian record and unpacks it again.
 * RecordWriter and RecordReader each move a cursor forward through the record, so the field order
 * in PackGameState and UnpackGameState must match exactly: a field added, dropped or moved in one
 * must change in the other at the same place. The byte count adds up to 540: 58 bytes of scalars
 * and flags, 24 of hero names, 78 of per-character stats, 44 of learned flags, 66 of proficiency,
 * 180 of equipment names, 44 of item count and inventory, 12 of Exp, 2 of StoryLine and 32 of
 * save-slot data.
 */
#include "core/GameState.h"

#include <cstring>

#include "platform/Text.h"

GameState Game;

namespace {

class RecordWriter {
 public:
  explicit RecordWriter(SaveRecord& out) : out_(out) {}
  // Writes the low byte first. For example, True16 (-1) becomes 0xFFFF and is stored as FF FF.
  // at() throws std::out_of_range if a write would run past byte 540.
  void I16(std::int16_t v) {
    auto u = static_cast<std::uint16_t>(v);
    out_.at(pos_++) = static_cast<std::uint8_t>(u & 0xFF);
    out_.at(pos_++) = static_cast<std::uint8_t>(u >> 8);
  }
  void I32(std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) out_.at(pos_++) = static_cast<std::uint8_t>((u >> (8 * i)) & 0xFF);
  }
  // The cursor moves by as many bytes as PackField returns. The 540-byte total assumes this is n
  // for each field.
  void Text(const std::string& s, std::size_t n) {
    for (std::uint8_t b : platform::PackField(s, n)) out_.at(pos_++) = b;
  }
  template <class T, std::size_t N>
  void I16s(const std::array<T, N>& a) {
    for (auto v : a) I16(v);
  }
  std::size_t pos() const { return pos_; }

 private:
  SaveRecord& out_;
  std::size_t pos_ = 0;
};

class RecordReader {
 public:
  explicit RecordReader(std::span<const std::uint8_t, SaveRecordSize> in) : in_(in) {}
  std::int16_t I16() {
    // Rebuilds the low-byte-first value. The cast back maps 0xFFFF to -1, so flags come back as
    // True16.
    std::uint16_t u = in_[pos_] | (in_[pos_ + 1] << 8);
    pos_ += 2;
    return static_cast<std::int16_t>(u);
  }
  std::int32_t I32() {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(in_[pos_ + i]) << (8 * i);
    pos_ += 4;
    return static_cast<std::int32_t>(u);
  }
  // Always moves the cursor by exactly n, whatever text UnpackField makes of the bytes.
  std::string Text(std::size_t n) {
    std::string s = platform::UnpackField(in_.subspan(pos_, n), n);
    pos_ += n;
    return s;
  }
  template <std::size_t N>
  void I16s(std::array<std::int16_t, N>& a) {
    for (auto& v : a) v = I16();
  }
  std::size_t pos() const { return pos_; }

 private:
  std::span<const std::uint8_t, SaveRecordSize> in_;
  std::size_t pos_ = 0;
};

}  // namespace

SaveRecord PackGameState(const GameState& g) {
  SaveRecord out{};
  RecordWriter w(out);
  w.I16(g.Round);
  w.I16(g.SavedX);
  w.I16(g.SavedY);
  w.I16(g.Reserved);
  w.I16s(g.ChestFlags);
  w.I16(g.ChestIndex);
  w.I16s(g.ScrollFlags);
  w.I16(g.ScrollIndex);
  w.I16(g.SavedMapCol);
  w.I16(g.SavedMapRow);
  for (const auto& s : g.HeroName) w.Text(s, NameLength);
  // Each of these 13 arrays writes all three characters, including the unused third, giving 78
  // bytes in total.
  for (const auto* a : {&g.Level, &g.HP, &g.MP, &g.MaxHP, &g.MaxMP, &g.EquipAttack, &g.EquipDefense,
                        &g.TrainingSkill, &g.Attack, &g.Defense, &g.BaseAttack, &g.BaseDefense, &g.Spirit}) {
    w.I16s(*a);
  }
  w.I16s(g.WazaLearned);
  w.I16s(g.MagicLearned);
  // Offset 204 + 2 * (k + 11c): the skill index runs fastest.
  for (int c = 0; c < 3; ++c)
    for (int k = 0; k < 11; ++k) w.I16(g.Proficiency[k][c]);
  for (const auto* names : {&g.WeaponName, &g.ArmorName, &g.BookName})
    for (const auto& s : *names) w.Text(s, ItemNameLength);
  w.I16(g.ItemCount);
  w.I16s(g.Inventory);
  // Exp values are the record's only 4-byte numbers.
  for (auto e : g.Exp) w.I32(e);
  w.I16(g.StoryLine);
  for (const auto& s : g.SaveName) w.Text(s, NameLength);
  w.I16s(g.SaveLevel);
  w.I16(g.SaveRound);
  return out;
}

// Starts from a default GameState and overwrites every field in write order. No value is
// range-checked here.
GameState UnpackGameState(std::span<const std::uint8_t, SaveRecordSize> record) {
  GameState g;
  RecordReader r(record);
  g.Round = r.I16();
  g.SavedX = r.I16();
  g.SavedY = r.I16();
  g.Reserved = r.I16();
  r.I16s(g.ChestFlags);
  g.ChestIndex = r.I16();
  r.I16s(g.ScrollFlags);
  g.ScrollIndex = r.I16();
  g.SavedMapCol = r.I16();
  g.SavedMapRow = r.I16();
  for (auto& s : g.HeroName) s = r.Text(NameLength);
  for (auto* a : {&g.Level, &g.HP, &g.MP, &g.MaxHP, &g.MaxMP, &g.EquipAttack, &g.EquipDefense,
                  &g.TrainingSkill, &g.Attack, &g.Defense, &g.BaseAttack, &g.BaseDefense, &g.Spirit}) {
    r.I16s(*a);
  }
  r.I16s(g.WazaLearned);
  r.I16s(g.MagicLearned);
  // Must use the same skill-fastest order as the writer, or the proficiencies of different
  // characters get mixed up.
  for (int c = 0; c < 3; ++c)
    for (int k = 0; k < 11; ++k) g.Proficiency[k][c] = r.I16();
  for (auto* names : {&g.WeaponName, &g.ArmorName, &g.BookName})
    for (auto& s : *names) s = r.Text(ItemNameLength);
  g.ItemCount = r.I16();
  r.I16s(g.Inventory);
  for (auto& e : g.Exp) e = r.I32();
  g.StoryLine = r.I16();
  for (auto& s : g.SaveName) s = r.Text(NameLength);
  r.I16s(g.SaveLevel);
  g.SaveRound = r.I16();
  return g;
}
