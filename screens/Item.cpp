/*
 * Shows the bag's BagSize slots from Game.Inventory and lets the player use, discard or sort them.
 * Every slot is looked up into the shared record Shared.ItemRec, which the button handlers read
 * later. A click enables Use only for a recovery item, and Discard only for an item that is
 * neither a book nor equipped. Use hands over to the item-use window, which reads this list's
 * selection itself. Discarding, sorting and each activation refill the list and disable both
 * buttons.
 */
#include "screens/Item.h"

#include <utility>

#include "core/GameState.h"
#include "core/Items.h"
#include "core/Main.h"
#include "core/State.h"
#include "screens/Screens.h"
#include "platform/MsgBox.h"
#include "platform/Text.h"
#include "screens/ItemUse.h"

namespace {
// An item whose name begins like an equipped weapon's or armour's counts as
// equipped and is not thrown away.
constexpr std::size_t EquippedNamePrefix = 5;
}  // namespace

Item::Item() : platform::Form("アイテム", 263, 165) {
  Label1.setFont({"ＭＳ Ｐゴシック", 12, true, false, true});

  List1.Click = [this] { List1_Click(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command8.Click = [this] { Command8_Click(); };
}

void Item::FillItemList() {
  List1.Clear();
  for (int slot = 0; slot < BagSize; ++slot) {
    const std::int16_t item = Game.Inventory[static_cast<std::size_t>(slot)];
    // LookupItem overwrites Shared.ItemRec. An empty slot shows NoEquipName instead of the
    // record's name.
    LookupItem(item);
    List1.AddItem(item == EmptySlot ? NoEquipName : Shared.ItemRec.Name);
  }
}

void Item::SortItems() {
  // BagSize passes of adjacent swaps leave the slots in ascending order of their values.
  for (int pass = 0; pass < BagSize; ++pass) {
    for (int j = 0; j < BagSize - 1; ++j) {
      auto& a = Game.Inventory[static_cast<std::size_t>(j)];
      auto& b = Game.Inventory[static_cast<std::size_t>(j + 1)];
      if (a > b) std::swap(a, b);
    }
  }
}

void Item::Form_Activate() {
  FillItemList();
  // Nothing is selected after the refill.
  Command1.setEnabled(false);
  Command2.setEnabled(false);
}

void Item::Form_Unload() {
  Hide();
  Screens::RestartFieldTimer();
}

void Item::List1_Click() {
  const int slot = List1.ListIndex();
  // ListIndex is negative when no line is selected.
  if (slot < 0) return;
  const std::int16_t item = Game.Inventory[static_cast<std::size_t>(slot)];
  LookupItem(item);
  Command1.setEnabled(Shared.ItemRec.Kind == KindRecovery);
  if (item == EmptySlot || Shared.ItemRec.Kind == KindBook) {
    Command2.setEnabled(false);
    return;
  }
  // Only the first five characters count: two names that share them match even when they differ
  // after that.
  const std::string prefix = platform::CharLeft(Shared.ItemRec.Name, EquippedNamePrefix);
  bool equipped = false;
  for (int c : {Hero, Heroine}) {
    if (platform::CharLeft(Game.WeaponName[c], EquippedNamePrefix) == prefix) equipped = true;
    if (platform::CharLeft(Game.ArmorName[c], EquippedNamePrefix) == prefix) equipped = true;
  }
  Command2.setEnabled(!equipped);
}

void Item::Command1_Click() {
  // Kind comes from the shared record as the last lookup left it. The item-use window checks the
  // slot again itself.
  if (Shared.ItemRec.Kind == KindRecovery) {
    ItemUse->Show();
    // The window is hidden, not unloaded, because the item-use window needs this window loaded to
    // read List1.ListIndex.
    Hide();
  } else {
    platform::MsgBox("使えません。", platform::MsgButtons::OK, "警告");
  }
}

void Item::Command2_Click() {
  const int slot = List1.ListIndex();
  if (slot < 0) return;
  auto& item = Game.Inventory[static_cast<std::size_t>(slot)];
  if (item == EmptySlot) {
    // A battle beside this window used the item since its line was clicked.
    FillItemList();
    Command1.setEnabled(false);
    Command2.setEnabled(false);
    return;
  }
  LookupItem(item);
  if (platform::MsgBox("捨ててもよろしいですか？\r\n" + Shared.ItemRec.Name, platform::MsgButtons::OKCancel,
                       "アイテム削除") != platform::vbOK) {
    return;
  }
  // The slot is emptied and the count lowered together, so ItemCount follows the filled slots.
  item = EmptySlot;
  Game.ItemCount = static_cast<std::int16_t>(Game.ItemCount - 1);
  FillItemList();
  Command2.setEnabled(false);
  Command1.setEnabled(false);
}

void Item::Command8_Click() {
  // Sorting moves the items to other slots, so the old selection no longer matches and both
  // buttons are disabled.
  SortItems();
  FillItemList();
  Command1.setEnabled(false);
  Command2.setEnabled(false);
}
