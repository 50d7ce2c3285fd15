// The player at the menus: the bag, the equipment, saving and loading, the
// program started again, and the ending.
#include <QApplication>
#include <QMouseEvent>

#include "core/GameState.h"
#include "core/Items.h"
#include "core/Main.h"
#include "core/State.h"
#include "platform/Clock.h"
#include "platform/Dispatch.h"
#include "platform/Files.h"
#include "platform/Form.h"
#include "screens/Ending.h"
#include "screens/Item.h"
#include "screens/ItemUse.h"
#include "screens/Load.h"
#include "screens/Save.h"
#include "screens/Wepon.h"
#include "tests/journey/Player.h"

namespace Journey {

namespace {

// Item kinds as the table's kind field gives them, compared with ItemInfo::kind; weapons and
// armour have a separate kind for each character.
constexpr int KindHeroWeapon = 1, KindHeroArmour = 2, KindHeroineWeapon = 3, KindHeroineArmour = 4, KindBook = 5,
              KindRecovery = 6;
// Item numbers from 47 up are the battle potions, which the field keeps for battle unless asked;
// the elixir among them is never drunk outside battle.
constexpr int FirstBattleItem = 47;
constexpr int Elixir = 49;

std::size_t U(int i) { return static_cast<std::size_t>(i); }

std::string Trim(const std::string& s) {
  std::size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

}  // namespace

// Keeps room in the bag for the finds still to come: scrolls (keepsakes once
// read), and weapons and armour no better than what is worn go first.
void Player::ManageBag() {
  // Below 18 items the bag is left alone, so the finds still to come have room.
  if (Game.ItemCount < 18) return;
  std::vector<int> drop;
  // A slot is dropped unless it holds a book, a recovery item, or something whose trimmed name
  // matches either character's worn weapon or armour. A spare copy of a worn item is therefore
  // kept too.
  for (int slot = 0; slot < BagSize; ++slot) {
    int item = Game.Inventory[U(slot)];
    if (item == EmptySlot || item <= 0 || U(item) >= items_.size()) continue;
    const ItemInfo& info = items_[U(item)];
    bool worn = false;
    for (int c = 0; c < 2; ++c)
      worn = worn || Trim(info.name) == Trim(Game.WeaponName[U(c)]) || Trim(info.name) == Trim(Game.ArmorName[U(c)]);
    if (worn || info.kind == KindBook || info.kind == KindRecovery) continue;
    drop.push_back(slot);
  }
  // Books stay for good and worn things cannot go: when that still leaves
  // the bag nearly full, the herbs (weaker than any battle potion) go too.
  if (Game.ItemCount - static_cast<int>(drop.size()) >= 18)
    for (int slot = 0; slot < BagSize; ++slot) {
      // The second pass runs only when the first would still leave 18 or more. It adds recovery
      // items numbered below 47, the herbs, to the drop list.
      int item = Game.Inventory[U(slot)];
      if (item != EmptySlot && item < FirstBattleItem && U(item) < items_.size() && items_[U(item)].kind == KindRecovery)
        drop.push_back(slot);
    }
  // With nothing to drop, each character drinks once, and only while the bag still holds 19 or
  // more. Battle potions may go here, but elixirs never do.
  if (drop.empty()) {
    // Books stay for good and worn things cannot go: the weakest potions are
    // drunk to make room.
    for (int c = 0; Game.ItemCount >= 19 && c < 2; ++c) UseBagItem(c, true);
    return;
  }
  if (!Main->m22.Choose() || !Item->Visible()) {
    Fault("the item window did not open");
    return;
  }
  // Each list line is clicked by its bag slot number, so the item window's list is taken to show
  // the bag slot by slot.
  for (int slot : drop) {
    if (!Item->List1.ClickLine(slot)) Fault("bag line " + std::to_string(slot) + " could not be clicked");
    if (!Item->Command2.Enabled()) {
      Fault("\"捨てる\" stayed disabled for " + items_[U(Game.Inventory[U(slot)])].name);
      continue;
    }
    // The press is made whether or not the fault above was raised for an earlier slot.
    Item->Command2.Press();  // the confirmation is answered OK
  }
  // The check runs while the window is still open, so the list after the discards is compared with
  // a fresh drawing.
  Checkpoint("the item window");
  Item->Window()->close();
  Note("discarded " + std::to_string(drop.size()) + " items; the bag holds " + std::to_string(Game.ItemCount));
}

// A recovery item from the bag through the item and item-use windows: the
// smallest that fills the gap, else the largest.
bool Player::UseBagItem(int c, bool potions) {
  // The choice of potion works the same way as in battle. With a deficit of 30 and values met in
  // the order 20, 50, 40: 20 is taken first. Then 50 replaces it, since it covers the gap and 20
  // did not. Then 40 replaces 50, as the smaller of two that cover. When nothing covers the gap,
  // the largest is kept.
  int deficit = Game.MaxHP[U(c)] - Game.HP[U(c)];
  int best = -1, bestValue = 0;
  for (int slot = 0; slot < BagSize; ++slot) {
    int item = Game.Inventory[U(slot)];
    // The battle potions are kept for battle.
    if (item == EmptySlot || U(item) >= items_.size() || items_[U(item)].kind != KindRecovery) continue;
    // Battle potions pass only when `potions` is set, and the elixir is skipped even then.
    if (item >= FirstBattleItem && (!potions || item == Elixir)) continue;
    int v = items_[U(item)].value;
    bool better = best < 0 || (v >= deficit ? (bestValue < deficit || v < bestValue) : (bestValue < deficit && v > bestValue));
    if (better) best = slot, bestValue = v;
  }
  if (best < 0) return false;
  int before = Game.HP[U(c)];
  // Here the list line is the bag slot itself.
  if (!Main->m22.Choose() || !Item->Visible() || !Item->List1.ClickLine(best) || !Item->Command1.Enabled()) {
    Fault("the item window would not offer \"使う\" for a recovery item");
    return false;
  }
  // The item window is checked before "使う" is pressed, while it still shows the chosen line.
  Checkpoint("the item window");
  Item->Command1.Press();
  if (!ItemUse.Loaded() || !ItemUse->Visible() || Item->Visible()) {
    Fault("\"使う\" did not hand over to the item-use window");
    return false;
  }
  Checkpoint("the item-use window");
  // The item-use window has one button per character; the index picks who drinks.
  ItemUse->Command1[U(c)].Press();
  if (ItemUse->Visible()) Fault("the item-use window stayed open after a character was chosen");
  // Back on the field: a click brings the main window to the front.
  ClickView();
  if (!Main->Timer1.Enabled()) Fault("the field did not resume after an item was used");
  if (Item.Loaded() && Item->Visible()) Fault("the item window came back by itself");
  // Using the item may empty its slot. Record 0 is then read instead of indexing the table with
  // EmptySlot.
  Note("used " + Trim(items_[U(Game.Inventory[U(best)] == EmptySlot ? 0 : Game.Inventory[U(best)])].name) + "item on " +
       std::to_string(c) + ": HP " + std::to_string(before) + " -> " + std::to_string(Game.HP[U(c)]));
  return true;
}

void Player::EquipBest() {
  struct Want {
    int c, slot;
  };
  std::vector<Want> wants;
  for (int c = 0; c < 2; ++c) {
    int weaponKind = c == 0 ? KindHeroWeapon : KindHeroineWeapon;
    int armourKind = c == 0 ? KindHeroArmour : KindHeroineArmour;
    int bestWeapon = -1, bestArmour = -1;
    // A candidate must beat what is worn; a strictly greater value is needed, so an equal one
    // keeps the current equipment.
    int weaponValue = Game.EquipAttack[U(c)], armourValue = Game.EquipDefense[U(c)];
    for (int slot = 0; slot < BagSize; ++slot) {
      int item = Game.Inventory[U(slot)];
      if (item == EmptySlot || U(item) >= items_.size()) continue;
      const ItemInfo& info = items_[U(item)];
      if (info.kind == weaponKind && info.value > weaponValue) bestWeapon = slot, weaponValue = info.value;
      if (info.kind == armourKind && info.value > armourValue) bestArmour = slot, armourValue = info.value;
    }
    if (bestWeapon >= 0) wants.push_back({c, bestWeapon});
    if (bestArmour >= 0) wants.push_back({c, bestArmour});
  }
  // Books: each character trains the highest skill learned and not yet
  // mastered whose book is in the bag; a book serves one character at once.
  std::array<int, 2> bookSkill{};
  // A book's value is the skill number, from 1 to 10. The heroine skips the skill the hero was
  // just given, and the hero skips the skill the heroine is training now, so no single book is
  // queued for both.
  for (int c = 0; c < 2; ++c) {
    int current = Game.TrainingSkill[U(c)];
    int best = -1, bestSkill = 0;
    for (int slot = 0; slot < BagSize; ++slot) {
      int item = Game.Inventory[U(slot)];
      if (item == EmptySlot || U(item) >= items_.size() || items_[U(item)].kind != KindBook) continue;
      int k = items_[U(item)].value;
      const auto& learned = c == 0 ? Game.WazaLearned : Game.MagicLearned;
      const auto& master = c == 0 ? Shared.WazaMaster : Shared.MagicMaster;
      if (k < 1 || k > 10 || !learned[U(k - 1)] || Game.Proficiency[U(k - 1)][U(c)] >= master[U(k - 1)]) continue;
      if (c == 1 && k == bookSkill[0]) continue;
      if (c == 0 && k == Game.TrainingSkill[1]) continue;
      if (k > bestSkill) best = slot, bestSkill = k;
    }
    bookSkill[U(c)] = bestSkill > 0 ? bestSkill : current;
    // A book is queued only when it changes what the character trains. bookSkill keeps the current
    // skill when no book is found.
    if (best >= 0 && bestSkill != current) wants.push_back({c, best});
  }
  if (wants.empty()) return;
  if (!Main->m21.Choose() || !Wepon->Visible()) {
    Fault("the equipment window did not open");
    return;
  }
  for (const Want& w : wants) {
    // The tab shown must be the character's before the list line is clicked, because the equip
    // button differs per tab.
    if (Wepon->SSTab1.Tab() != w.c && !Wepon->SSTab1.ClickTab(w.c)) Fault("the equipment tab would not change");
    Wepon->List1.ClickLine(w.slot);
    auto& button = w.c == 0 ? Wepon->Command1 : Wepon->Command3;
    if (!button.Enabled()) {
      Fault("\"装備 >>\" stayed disabled for " + items_[U(Game.Inventory[U(w.slot)])].name);
      continue;
    }
    button.Press();
    Note(std::string(w.c == 0 ? "hero" : "heroine") + " equips " + Trim(items_[U(Game.Inventory[U(w.slot)])].name));
  }
  Checkpoint("the equipment window");
  (Wepon->SSTab1.Tab() == 0 ? Wepon->Command5 : Wepon->Command6).Press();
  if (Wepon.Loaded() && Wepon->Visible()) Fault("\"閉じる\" left the equipment window open");
  if (!Main->Timer1.Enabled()) Fault("the field did not resume after the equipment window");
  // Attack and defence must equal base plus equipment once the window has closed.
  for (int c = 0; c < 2; ++c)
    if (Game.Attack[U(c)] != Game.BaseAttack[U(c)] + Game.EquipAttack[U(c)] ||
        Game.Defense[U(c)] != Game.BaseDefense[U(c)] + Game.EquipDefense[U(c)])
      Fault("attack or defence disagrees with the equipment after the equipment window");
}

// The program as a player starts it: a fresh process on the same folder.
void Player::Restart() {
  // The held key is let go, every form is discarded and the shared state, the item table and the
  // working folder are reset. Only after all this does the title open, as a fresh process would.
  ++restarts_;
  ReleaseKey();
  platform::FormRefBase::DiscardAll();
  ResetSharedState();
  CloseItemTable();
  platform::ChDirToProgramFolder();
  Main->Show();
  if (!Main->m11.Choose() || !Load->Visible()) {
    Fault("the title's \"ロード\" did not open the load window");
    return;
  }
  int line = -1;
  // When several lines match the save file, the last one is taken.
  for (int i = 0; i < Load->File1.ListCount(); ++i)
    if (Load->File1.List(i) == saveFile_) line = i;
  if (line < 0 || !Load->File1.ClickLine(line)) {
    Fault("the load window does not list " + saveFile_);
    return;
  }
  Checkpoint("the load window");
  Load->OKButton.Press();
  if (Load.Loaded() && Load->Visible()) Fault("the load window stayed open after \"ロード\"");
  // The main window comes back to the front.
  Main->Picture1.ClickAt(300, 200);
  if (!Shared.GameStarted || !Main->Timer1.Enabled()) Fault("the loaded game did not resume on the field");
}

void Player::SaveAndReload() {
  if (!Main->m12.Choose() || !Save->Visible()) {
    Fault("\"保存\" did not open the save window");
    return;
  }
  int line = -1;
  for (int i = 0; i < Save->File1.ListCount(); ++i)
    if (Save->File1.List(i) == saveFile_) line = i;
  if (line < 0 || !Save->File1.ClickLine(line)) {
    Fault("the save window does not list " + saveFile_);
    return;
  }
  Checkpoint("the save window");
  Save->OKButton.Press();  // "よろしいですか？" answered Yes
  if (Save.Loaded() && Save->Visible()) Fault("the save window stayed open after saving");
  // The packed state and place are taken right after saving, before the quit. Setting saved_ lets
  // a later game over in Fight restart from this save instead of stopping the run.
  auto packed = PackGameState(Game);
  savedRecord.assign(packed.begin(), packed.end());
  savedPlace = {Shared.MapCol, Shared.MapRow, Shared.HeroX, Shared.HeroY};
  saved_ = true;

  // Quit through the menu, start the program again and load the save.
  Checkpoint("the main window before \"終了\"");
  // Choosing "終了" is meant to throw ProgramEnded. If it does not, the fault is noted and the
  // restart still follows.
  bool ended = false;
  try {
    Main->m14.Choose();  // "終了しますか？" answered OK
  } catch (const platform::ProgramEnded&) {
    ended = true;
  }
  if (!ended) Fault("\"終了\" did not end the program");
  Restart();
  // The state packed after loading must match the saved record byte for byte, and the map screen
  // and hero position must match too.
  packed = PackGameState(Game);
  loadedRecord.assign(packed.begin(), packed.end());
  loadedPlace = {Shared.MapCol, Shared.MapRow, Shared.HeroX, Shared.HeroY};
  ++saveLoadChecks;
  if (loadedRecord != savedRecord || loadedPlace != savedPlace) {
    ++saveLoadMismatches;
    Fault("the game loaded in round " + std::to_string(Game.Round) + " differs from the one saved");
  }
  Note("saved to " + saveFile_ + ", quit, started again and loaded it back");
}

void Player::WatchEnding() {
  if (!Ending.Loaded() || !Ending->Visible()) {
    Fault("the ending window is not shown");
    return;
  }
  if (Main.Loaded()) Fault("the main window is still loaded under the ending");
  // The clock moves 50 ms a step, up to 2000 steps, which is 100 seconds of game time.
  int ticks = 0;
  while (!Ending->Finished && ticks < 2000) {
    Advance(50);
    ++ticks;
  }
  if (!Ending->Finished) Fault("the credits never ended");
  if (Ending->Timer1.Enabled()) Fault("the credits timer runs after the last frame");
  if (!Ending->Label2[0].Visible() || !Ending->Label2[1].Visible() || !Ending->Label1.Visible())
    Fault("the closing words are not shown on the last frame");
  Note("the credits rolled for " + std::to_string(ticks) + " ticks of 50 ms");
  Checkpoint("the last frame of the ending");
  bool ended = false;
  try {
    // The press goes straight to the ending's canvas widget. The program ending inside the handler
    // comes back as ProgramEnded.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(200, 150), QPointF(200, 150), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Ending->Canvas.Widget(), &press);
  } catch (const platform::ProgramEnded&) {
    ended = true;
  }
  if (!ended) Fault("a press on the last frame did not end the program");
  Note("the program ended");
}

}  // namespace Journey
