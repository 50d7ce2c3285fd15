#include "screens/Save.h"

#include "battle/Battle.h"
#include "core/Main.h"
#include "core/State.h"
#include "platform/MsgBox.h"

namespace {

void Warn(const char* text) { platform::MsgBox(text, platform::MsgButtons::OK, "警告"); }

// Whether the game as it stands now can be written and come back whole.
// A game saved in the cave would be read back outside it, since being in
// the cave is not saved; during a battle or a story scene the scene itself
// would be lost. Inside a building is fine: the world keeps every floor
// spot of an interior walkable on the screen outside, where a load puts it.
const char* RefusalNow() {
  bool battle = ::Battle.Loaded() && ::Battle->Visible();
  bool scene = Main.Loaded() && Main->Timer3.Enabled();
  if (battle || scene) return "今はセーブできません。";
  if (Shared.InCave) return "ここではセーブできません。";
  return nullptr;
}

}  // namespace

Save::Save()
    : SaveLoadForm({"ファイルのセーブ", 241, 228, "セーブするファイルの選択", "セーブ", "セーブするデータ"}) {
  File1.Click = [this] { File1_Click(); };
  OKButton.Click = [this] { OKButton_Click(); };
}

void Save::Form_Activate() {
  ShowSummary(Game.Round, Game.HeroName[0], Game.HeroName[1], Game.Level[0], Game.Level[1]);
}

void Save::File1_Click() {
  // Only opened here; a file that cannot be opened is reported by the save.
  SaveLoad::OpenFile(File1.Path() + "/" + File1.FileName());
}

void Save::OKButton_Click() {
  if (File1.FileName().empty()) return Warn("ファイルを選択してください");
  // Differs from the plain save: refused where the game would not come back as it was.
  if (const char* refusal = RefusalNow()) return Warn(refusal);
  if (platform::MsgBox("よろしいですか？", platform::MsgButtons::YesNo, "ゲームのセーブ") != platform::vbYes) return;

  Game.SaveRound = Game.Round;
  Game.SaveName[0] = Game.HeroName[0];
  Game.SaveName[1] = Game.HeroName[1];
  Game.SaveLevel[0] = Game.Level[0];
  Game.SaveLevel[1] = Game.Level[1];
  Game.SavedMapCol = Shared.MapCol;
  Game.SavedMapRow = Shared.MapRow;
  Game.SavedX = Shared.HeroX;
  Game.SavedY = Shared.HeroY;
  // A file that is read-only or has gone is reported; the window stays open
  // for another choice.
  if (!SaveLoad::WriteGame()) return Warn("ファイルに書き込めません。");

  Screens::RestartFieldTimer();
  ::Save.Unload();
}

void Save::Form_Unload() {
  Hide();
  Screens::RestartFieldTimer();
  SaveLoad::CloseFile();
}
