/*
 * Runs the name-entry dialog for a new game. Activation re-initialises the game. OK trims both
 * typed names, rejects empty, identical or over-long ones with a warning, stores them as
 * fixed-length record names, marks the game as started and closes the dialog. Unloading clears
 * both boxes, so the next showing starts empty.
 */
#include "core/InputName.h"

#include "core/API.h"
#include "core/Main.h"
#include "core/Pictures.h"
#include "core/State.h"
#include "platform/MsgBox.h"
#include "platform/Text.h"

namespace {
constexpr std::size_t MaxNameLength = 6;
const std::string FullWidthBlank = "\xE3\x80\x80";  // U+3000
}  // namespace

// Repeats until a pass removes nothing, so mixed runs of ASCII and full-width blanks at either end
// are all stripped.
std::string TrimName(const std::string& typed) {
  std::string s = typed;
  for (bool trimmed = true; trimmed;) {
    trimmed = false;
    if (!s.empty() && s.front() == ' ') s.erase(0, 1), trimmed = true;
    if (!s.empty() && s.back() == ' ') s.pop_back(), trimmed = true;
    if (s.starts_with(FullWidthBlank)) s.erase(0, FullWidthBlank.size()), trimmed = true;
    if (s.ends_with(FullWidthBlank)) s.erase(s.size() - FullWidthBlank.size()), trimmed = true;
  }
  return s;
}

InputName::InputName() : platform::Form("名前の設定", 328, 153, Border::FixedDialog) {
  Label1.setFont({"ＭＳ Ｐゴシック", 11.25, true, false});
  Label1.setForeColor(QColor(192, 0, 0));
  Picture1.setPicture(LoadPicture(pictures::HeroFace));
  Picture2.setPicture(LoadPicture(pictures::HeroineFace));
  Text1.Add(*this, 88, 64, 129, 18);
  Text1.Add(*this, 88, 120, 129, 18);
  OKButton.Click = [this] { OKButton_Click(); };
  CancelButton.Click = [this] { CancelButton_Click(); };
}

// Runs on every activation, not only the first.
void InputName::Form_Activate() { API::InitGame(); }

void InputName::Form_Unload() {
  Hide();
  Text1[0].setText("");
  Text1[1].setText("");
}

void InputName::OKButton_Click() {
  Shared.CharName[0] = TrimName(Text1[0].Text());
  Shared.CharName[1] = TrimName(Text1[1].Text());
  auto warn = [](const char* text) { platform::MsgBox(text, platform::MsgButtons::OK, "警告"); };
  if (Shared.CharName[0].empty() || Shared.CharName[1].empty()) return warn("名前を入力してください。");
  // The names are compared after trimming, so names that differ only in surrounding blanks count
  // as the same.
  if (Shared.CharName[0] == Shared.CharName[1]) return warn("同じ名前です。");
  // Six matches the hint shown in Label4. The record's field is NameLength, which is 8.
  if (platform::CharCount(Shared.CharName[0]) > MaxNameLength ||
      platform::CharCount(Shared.CharName[1]) > MaxNameLength) {
    return warn("文字制限を超えています。");
  }
  // The trimmed names in Shared.CharName stay as typed, while the record gets the fixed-length
  // form.
  Game.HeroName[0] = platform::FixedText(Shared.CharName[0], NameLength);
  Game.HeroName[1] = platform::FixedText(Shared.CharName[1], NameLength);
  Main->Command1.setVisible(false);
  Shared.GameStarted = true;
  Main->m11.setEnabled(false);
  ::InputName.Unload();
}

void InputName::CancelButton_Click() { ::InputName.Unload(); }
