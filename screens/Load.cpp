#include "screens/Load.h"

#include <algorithm>

#include "core/API.h"
#include "core/Main.h"
#include "core/State.h"
#include "platform/MsgBox.h"

namespace {
void Warn(const char* text) { platform::MsgBox(text, platform::MsgButtons::OK, "警告"); }
}  // namespace

Load::Load()
    : SaveLoadForm({"ファイルのロード", 242, 230, "ロードするファイルの選択", "ロード", "ロードするデータ"}) {
  File1.Click = [this] { File1_Click(); };
  OKButton.Click = [this] { OKButton_Click(); };
}

void Load::ShowNoSummary() {
  Label4.setCaption("ラウンド：１");
  Label2[0].setCaption("名前１");
  Label2[1].setCaption("名前２");
  Label3[0].setCaption("レベル：1");
  Label3[1].setCaption("レベル：1");
}

void Load::File1_Click() {
  // A new game may have been started from the title while this window stayed
  // open; a preview now would overwrite the running game.
  if (Shared.GameStarted) {
    Warn("ゲーム中はロードできません。");
    return ::Load.Unload();
  }
  // The preview goes into the live game state; closing without OK undoes it.
  if (!SaveLoad::OpenFile(File1.Path() + "/" + File1.FileName()) || !SaveLoad::ReadGame()) {
    // Differs from the plain preview: a vanished or short file is reported, not read past its end.
    ShowNoSummary();
    return Warn("このファイルは読み込めません。");
  }
  ShowSummary(Game.SaveRound, Game.SaveName[0], Game.SaveName[1], Game.SaveLevel[0], Game.SaveLevel[1]);
}

void Load::OKButton_Click() {
  if (Shared.GameStarted) {
    Warn("ゲーム中はロードできません。");
    return ::Load.Unload();
  }
  if (File1.FileName().empty()) return Warn("ファイルを選択してください");
  // Read anew: the preview may have been changed since.
  if (!SaveLoad::ReadGame()) return Warn("このファイルは読み込めません。");

  // A count no bag can have is damaged: the slots say how full the bag is.
  if (Game.ItemCount < 0 || Game.ItemCount > BagSize) {
    Game.ItemCount = static_cast<std::int16_t>(
        std::count_if(Game.Inventory.begin(), Game.Inventory.begin() + BagSize, [](std::int16_t item) { return item != EmptySlot; }));
  }

  Shared.GameStarted = true;
  Shared.OpeningDone = true;
  Shared.MapCol = Game.SavedMapCol;
  Shared.HeroY = Game.SavedY;
  Shared.MapRow = Game.SavedMapRow;
  Shared.HeroX = Game.SavedX;
  Main->Command1.setVisible(false);
  Main->m11.setEnabled(false);
  ::Load.Unload();
}

void Load::Form_Unload() {
  if (!Shared.GameStarted) {
    // Only a preview was read: back to a new game, proficiency included,
    // which the initialiser alone leaves as it finds it.
    API::InitGame();
    for (auto& skill : Game.Proficiency) skill.fill(0);
  }
  Hide();
  Screens::RestartFieldTimer();
  SaveLoad::CloseFile();
}
