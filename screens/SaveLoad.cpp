#include "screens/SaveLoad.h"

#include <filesystem>
#include <optional>

#include "battle/Battle.h"
#include "core/GameState.h"
#include "core/Main.h"
#include "core/Pictures.h"
#include "platform/Files.h"

namespace {

struct OpenSave {
  platform::RecordFile file;
  std::string path;
  bool writable = false;
};

// The saved-game handle; nothing else in the program uses it.
std::optional<OpenSave>& SaveHandle() {
  static std::optional<OpenSave> handle;
  return handle;
}

}  // namespace

SaveLoadForm::SaveLoadForm(const Captions& c) : platform::Form(c.window, c.width, c.height, Border::FixedDialog) {
  Label1.setCaption(c.label1);
  Label1.setFont({"ＭＳ Ｐゴシック", 11.25, true, false});
  File1.setPattern("*.sav");
  OKButton.setCaption(c.okButton);
  Frame1.setCaption(c.frame1);
  Picture1.Add(Frame1, 8, 32, 48, 48).setPicture(LoadPicture(pictures::HeroFace));
  Picture1.Add(Frame1, 152, 32, 48, 48).setPicture(LoadPicture(pictures::HeroineFace));
  const platform::FontSpec bold{"ＭＳ Ｐゴシック", 9, true, false};
  Label4.setFont(bold);
  Label2.Add(Frame1, 8, 88, 65, 17, "名前１").setFont(bold);
  Label2.Add(Frame1, 152, 88, 65, 17, "名前２").setFont(bold);
  Label3.Add(Frame1, 8, 112, 65, 17, "レベル：1");
  Label3.Add(Frame1, 152, 112, 65, 17, "レベル：1");
  // The frame's panel shows through the summary.
  Label4.setTransparent(true);
  for (int i = 0; i < 2; ++i) {
    Label2[i].setTransparent(true);
    Label3[i].setTransparent(true);
  }
}

void SaveLoadForm::ShowSummary(int round, const std::string& hero, const std::string& heroine, int heroLevel,
                               int heroineLevel) {
  Label4.setCaption("ラウンド：" + std::to_string(round));
  Label2[0].setCaption(hero);
  Label2[1].setCaption(heroine);
  Label3[0].setCaption("LV：" + std::to_string(heroLevel));
  Label3[1].setCaption("LV：" + std::to_string(heroineLevel));
}

namespace SaveLoad {

bool OpenFile(const std::string& path) {
  CloseFile();
  std::error_code ec;
  // A file that vanished after the list was filled is not created anew.
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  OpenSave open;
  open.path = path;
  open.writable = open.file.Open(path, SaveRecordSize, true);
  if (!open.writable && !open.file.Open(path, SaveRecordSize, false)) return false;
  SaveHandle() = std::move(open);
  return true;
}

void CloseFile() { SaveHandle().reset(); }

bool FileOpen() { return SaveHandle().has_value(); }

bool ReadGame() {
  if (!SaveHandle()) return false;
  auto record = SaveHandle()->file.Read(1);
  if (!record || record->size() != SaveRecordSize) return false;
  Game = UnpackGameState(std::span<const std::uint8_t, SaveRecordSize>(record->data(), SaveRecordSize));
  return true;
}

bool WriteGame() {
  if (!SaveHandle() || !SaveHandle()->writable) return false;
  SaveRecord packed = PackGameState(Game);
  // The record is written through a replacement of the file: a write that
  // fails part-way leaves the old game whole, and a file gone since it was
  // chosen is not made again.
  return platform::ReplaceRecord(SaveHandle()->path, SaveRecordSize, 1,
                                 std::vector<std::uint8_t>(packed.begin(), packed.end()));
}

}  // namespace SaveLoad
