#include "screens/ItemUse.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameState.h"
#include "core/Items.h"
#include "core/Pictures.h"
#include "core/State.h"
#include "screens/Item.h"
#include "screens/Screens.h"

namespace {
// A recovery item restores a tenth of its value, rounded down, in magic points.
std::int32_t MagicPart(std::int32_t value) { return static_cast<std::int32_t>(std::floor(value / 10.0)); }
}  // namespace

ItemUse::ItemUse() : platform::Form("使う", 232, 277) {
  Label3.setFont({"ＭＳ Ｐゴシック", 12, true, false});
  Label3.setAlignment(platform::Align::Center);
  Label4.setFont({"ＭＳ Ｐゴシック", 9.75, true, false});
  Label5.setAlignment(platform::Align::Center);

  // 48x48 portraits inside a one-pixel frame.
  for (auto* portrait : {&Picture1, &Picture2}) {
    portrait->setBackColor(QColor(0, 0, 0));
    portrait->Cls();
  }
  platform::BitBlt(Picture1.Image(), 1, 1, 48, 48, LoadPicture(pictures::HeroFace), 0, 0, platform::SRCCOPY);
  platform::BitBlt(Picture2.Image(), 1, 1, 48, 48, LoadPicture(pictures::HeroineFace), 0, 0, platform::SRCCOPY);

  const platform::FontSpec bold9{"ＭＳ Ｐゴシック", 9, true, false};
  for (int c = 0; c < 2; ++c) {
    const int rowY = 88 * c;
    Label1.Add(Frame1, 80, 24 + rowY, 129, 25).setFont(bold9);
    Label2.Add(Frame1, 80, 48 + rowY, 129, 25).setFont(bold9);
    Command1.Add(Frame1, 8, 72 + rowY, 65, 25).Click = [this, c] { Command1_Click(c); };
  }
}

int ItemUse::ChosenSlot() {
  // Read the chosen slot again: the bag or the shared record may have changed
  // since the item window's click, and then there is nothing to use.
  if (!::Item.Loaded()) return -1;
  const int slot = ::Item->List1.ListIndex();
  if (slot < 0 || slot >= BagSize) return -1;
  const std::int16_t item = Game.Inventory[static_cast<std::size_t>(slot)];
  if (item == EmptySlot) return -1;
  LookupItem(item);
  return Shared.ItemRec.Kind == KindRecovery ? slot : -1;
}

void ItemUse::Form_Activate() {
  Command1[0].setCaption(Game.HeroName[Hero]);
  Command1[1].setCaption(Game.HeroName[Heroine]);
  const int slot = ChosenSlot();
  if (slot >= 0) {
    const std::int32_t value = Shared.ItemRec.Value;
    Label4.setCaption(::Item->List1.List(slot));
    Label5.setCaption("回復値(HP:" + std::to_string(value) + "MP:" + std::to_string(MagicPart(value)) + ")");
  } else {
    Label4.setCaption("");
    Label5.setCaption("");
  }
  // With the item window shown again its choice is gone: nothing to give.
  Command1[0].setEnabled(slot >= 0);
  Command1[1].setEnabled(slot >= 0);
  for (int c : {Hero, Heroine}) {
    Label1[static_cast<std::size_t>(c)].setCaption("HP:" + std::to_string(Game.HP[c]) + "/" +
                                                   std::to_string(Game.MaxHP[c]));
    Label2[static_cast<std::size_t>(c)].setCaption("MP:" + std::to_string(Game.MP[c]) + "/" +
                                                   std::to_string(Game.MaxMP[c]));
  }
}

void ItemUse::Command1_Click(int index) {
  const int slot = ChosenSlot();
  if (slot < 0) {
    // The choice went away while this window was open: use nothing.
    Unload();
    return;
  }
  const std::int32_t value = Shared.ItemRec.Value;
  // The sums are worked out wide and stop at the ends of the 16-bit range
  // before the maxima apply, so a large value cannot wrap round.
  const std::int16_t hp = Clamp16(static_cast<long long>(Game.HP[index]) + value);
  const std::int16_t mp = Clamp16(static_cast<long long>(Game.MP[index]) + MagicPart(value));
  Game.HP[index] = std::min(hp, Game.MaxHP[index]);
  Game.MP[index] = std::min(mp, Game.MaxMP[index]);
  Game.Inventory[static_cast<std::size_t>(slot)] = EmptySlot;
  Game.ItemCount = static_cast<std::int16_t>(Game.ItemCount - 1);
  Hide();
}
