// Chests, scrolls and the recovery tile, and the message pause that
// announces what was found.
#include <optional>

#include "core/CharAct.h"
#include "core/FieldTables.h"
#include "core/Items.h"
#include "core/Main.h"
#include "core/Sound.h"
#include "core/State.h"
#include "platform/MsgBox.h"

namespace {

// The index of the table row for the current screen, if it has one.
template <std::size_t N>
std::optional<int> SpotOfScreen(const std::array<FieldSpot, N>& table) {
  for (std::size_t k = 0; k < N; ++k)
    if (table[k].col == Shared.MapCol && table[k].row == Shared.MapRow) return static_cast<int>(k);
  return std::nullopt;
}

// What the current screen's chest or scroll spot gives in this round. A
// chest or scroll tile on a screen outside the tables, or a round without
// items there, gives nothing.
template <std::size_t N>
std::optional<std::int16_t> ItemHere(const std::array<FieldSpot, N>& table) {
  auto k = SpotOfScreen(table);
  if (!k || Game.Round < 1 || Game.Round > 3) return std::nullopt;
  return table[static_cast<std::size_t>(*k)].item[static_cast<std::size_t>(Game.Round - 1)];
}

// The scroll of the current screen's spot: the hidden spot gives the last
// scroll in any round.
std::optional<std::int16_t> ScrollHere() {
  auto k = SpotOfScreen(ScrollTable);
  if (k && *k == ScrollSpotCount - 1) return ScrollTable[static_cast<std::size_t>(*k)].item[0];
  return ItemHere(ScrollTable);
}

std::int16_t FirstEmptySlot() {
  for (std::int16_t s = 0; s < BagSize; ++s)
    if (Game.Inventory[static_cast<std::size_t>(s)] == EmptySlot) return s;
  return -1;
}

// Room for a find: the slots decide, not ItemCount, which a damaged save can
// hold at any value (a count of 100 with empty slots would refuse every find
// for good; a count below 20 with every slot filled would lose the chest).
// The find then sets the count from the slots.
bool BagHasRoom() { return FirstEmptySlot() >= 0; }

void StopForBagFull(const char* text) {
  platform::MsgBox(text, platform::MsgButtons::OK, "警告");
  Shared.MoveUp = Shared.MoveDown = Shared.MoveLeft = Shared.MoveRight = false;
  Shared.EventDone = true;
}

void StartMessagePause() {
  Main->Timer1.setEnabled(false);
  Main->Timer2.setEnabled(true);
}

}  // namespace

namespace CharAct {

void SelectChest() {
  if (auto k = SpotOfScreen(ChestTable)) Game.ChestIndex = static_cast<std::int16_t>(*k);
}

void OpenChest() {
  SelectChest();
  if (!ItemHere(ChestTable)) return;
  if (!Game.ChestFlags[static_cast<std::size_t>(Game.ChestIndex)]) return;
  if (BagHasRoom()) {
    GiveChestItem();
    Game.ChestFlags[static_cast<std::size_t>(Game.ChestIndex)] = False16;
    Game.ItemCount += 1;
    StartMessagePause();
  } else {
    StopForBagFull("アイテムがいっぱいです。");
  }
}

void GiveChestItem() {
  std::int16_t slot = FirstEmptySlot();
  auto item = ItemHere(ChestTable);
  if (slot < 0 || !item) return;
  Game.Inventory[static_cast<std::size_t>(slot)] = *item;
  ShowItemGet(slot);
}

void ShowItemGet(std::int16_t slot) {
  LookupItem(Game.Inventory[static_cast<std::size_t>(slot)]);
  int empty = 0;
  for (int s = 0; s < BagSize; ++s) empty += Game.Inventory[static_cast<std::size_t>(s)] == EmptySlot;
  Game.ItemCount = static_cast<std::int16_t>(19 - empty);
  Main->Label6[0].setCaption(Shared.ItemRec.Name);
  Main->Label6[1].setCaption("を手に入れた");
}

void SelectScroll() {
  if (auto k = SpotOfScreen(ScrollTable)) Game.ScrollIndex = static_cast<std::int16_t>(*k);
}

void TakeScroll() {
  SelectScroll();
  if (!ScrollHere()) return;
  if (!Game.ScrollFlags[static_cast<std::size_t>(Game.ScrollIndex)]) return;
  if (BagHasRoom()) {
    GiveScrollItem();
    Game.ScrollFlags[static_cast<std::size_t>(Game.ScrollIndex)] = False16;
    int j = Game.Inventory[static_cast<std::size_t>(Shared.ScrollSlot)] - ScrollItemBase;
    if (j >= 0 && j < 10) {
      Game.WazaLearned[static_cast<std::size_t>(j)] = True16;
      Game.MagicLearned[static_cast<std::size_t>(j)] = True16;
    }
    Game.ItemCount += 1;
    StartMessagePause();
  } else {
    StopForBagFull("アイテムがいっぱいです");
  }
}

void GiveScrollItem() {
  Shared.ScrollSlot = FirstEmptySlot();
  auto item = ScrollHere();
  if (Shared.ScrollSlot < 0 || !item) return;
  Game.Inventory[static_cast<std::size_t>(Shared.ScrollSlot)] = *item;
  ShowItemGet(Shared.ScrollSlot);
}

void FullRecovery() {
  if (Shared.RecoveryDone) return;
  Shared.MessagePending = true;
  for (int c : {Hero, Heroine}) {
    Game.HP[static_cast<std::size_t>(c)] = Game.MaxHP[static_cast<std::size_t>(c)];
    Game.MP[static_cast<std::size_t>(c)] = Game.MaxMP[static_cast<std::size_t>(c)];
  }
  Main->Timer1.setEnabled(false);
  Main->Timer2.setEnabled(true);
  Main->Label6[0].setCaption("HP・MP全回復！");
  Main->Label6[1].setCaption("");
  Main->Picture5.setVisible(true);
  Shared.RecoveryDone = true;
}

}  // namespace CharAct

void Main::Timer2_Timer() {
  Shared.MsgTick += 1;
  Sound::Open("snd1", "ItemGet.wav");
  if (Shared.MsgTick == 1) Sound::Play("snd1");
  Picture5.setVisible(true);
  Label7.setVisible(Shared.MsgTick % 10 >= 5);
}
