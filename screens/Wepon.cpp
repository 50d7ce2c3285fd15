/*
 * Runs the equipment window: the bag list on the left mirrors the inventory slot for slot, and
 * each of the two tab pages shows one character's equipped names and attack, defence and spirit. A
 * click on the list looks the slot's item up into Shared.ItemRec, and the equip buttons and stat
 * updates all read that record afterwards, so a lookup must come before any equip. Equipping and
 * removing write the names and stats straight into Game, and the labels are updated alongside.
 * Closing hands the field timer back.
 */
#include "screens/Wepon.h"

#include <string>

#include "core/GameState.h"
#include "core/Items.h"
#include "core/Main.h"
#include "core/Pictures.h"
#include "core/State.h"
#include "screens/Screens.h"
#include "platform/Text.h"

namespace {

// Blanks removed at both ends, as the names are compared and shown.
std::string Trim(const std::string& s) {
  // Only blanks are stripped. For "  ab ", first is 2 and last is 3, so substr(2, 2) gives "ab". A
  // string of blanks alone, or an empty one, gives "".
  auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  auto last = s.find_last_not_of(' ');
  return s.substr(first, last - first + 1);
}

// Names are stored in Game at ItemNameLength, which is why every comparison and display goes
// through Trim.
std::string EquipField(const std::string& text) { return platform::FixedText(text, ItemNameLength); }

// The other character, whose equipped book this page cannot take.
int Other(int c) { return c == Hero ? Heroine : Hero; }

}  // namespace

// The third row of each page sits 48 pixels below the first, because rows are 24 apart (56, 80,
// 104); the stat rows are at 144, 168 and 192.
Wepon::Wepon() : platform::Form("装備・はずす", 469, 235) {
  const platform::FontSpec bold12{"ＭＳ Ｐゴシック", 12, true, false};
  const platform::FontSpec bold1125{"ＭＳ Ｐゴシック", 11.25, true, false};
  const platform::FontSpec bold975{"ＭＳ Ｐゴシック", 9.75, true, false};
  const platform::FontSpec bold9{"ＭＳ Ｐゴシック", 9, true, false};

  Label5.setFont(bold12);
  Label5.setAlignment(platform::Align::Center);

  const char* const equipCaptions[] = {"武器 ：", "防具 ：", "本  ："};
  const char* const heroineEquipCaptions[] = {"武器 ：", "防具 ：", " 本  ："};
  const char* const statCaptions[] = {"攻撃力 ：", "守備力 ：", "精神力 ："};
  for (int i = 0; i < 3; ++i) {
    const int rowY = 56 + 24 * i;
    const int statY = 144 + 24 * i;
    Label1.Add(SSTab1.Page(0), 96, rowY, 57, 17, equipCaptions[i]).setFont(bold1125);
    Label6.Add(SSTab1.Page(1), 96, rowY, 57, 17, heroineEquipCaptions[i]).setFont(bold1125);
    Label2.Add(SSTab1.Page(0), 152, rowY, 129, 17).setFont(bold975);
    Label7.Add(SSTab1.Page(1), 152, rowY, 129, 17).setFont(bold975);
    Label3.Add(SSTab1.Page(0), 96, statY, 57, 17, statCaptions[i]);
    Label8.Add(SSTab1.Page(1), 96, statY, 57, 17, statCaptions[i]);
    Label4.Add(SSTab1.Page(0), 152, statY, 65, 17).setFont(bold9);
    Label9.Add(SSTab1.Page(1), 152, statY, 65, 17).setFont(bold9);
  }

  // A 48x48 portrait inside a one-pixel frame.
  for (auto* portrait : {&Picture1, &Picture2}) {
    // The 50x50 box is cleared to black, and the 48x48 face is then copied in at (1, 1), leaving
    // the black edge as the frame.
    portrait->setBackColor(QColor(0, 0, 0));
    portrait->Cls();
  }
  platform::BitBlt(Picture1.Image(), 1, 1, 48, 48, LoadPicture(pictures::HeroFace), 0, 0, platform::SRCCOPY);
  platform::BitBlt(Picture2.Image(), 1, 1, 48, 48, LoadPicture(pictures::HeroineFace), 0, 0, platform::SRCCOPY);

  // The caption wraps at its blanks onto the button's second line.
  Command2.setWordWrap(true);
  Command4.setWordWrap(true);

  // Removing all is possible only once the page has something on.
  Command2.setEnabled(false);
  Command4.setEnabled(false);

  List1.Click = [this] { List1_Click(); };
  SSTab1.Click = [this](int previousTab) { SSTab1_Click(previousTab); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
  Command4.Click = [this] { Command4_Click(); };
  Command5.Click = [this] { Command5_Click(); };
  Command6.Click = [this] { Command6_Click(); };
}

void Wepon::Reset() {
  platform::Form::Reset();
  // Without this, a reopened window would look up a slot left from the last visit when the tab is
  // switched.
  SelectedSlot = 0;
}

// Line n of the list is bag slot n, which List1_Click relies on. The list is appended to, not
// cleared, and ItemRec is left holding the last slot's record.
void Wepon::FillBagList() {
  for (int slot = 0; slot < BagSize; ++slot) {
    const std::int16_t item = Game.Inventory[static_cast<std::size_t>(slot)];
    LookupItem(item);
    List1.AddItem(item == EmptySlot ? NoEquipName : Shared.ItemRec.Name);
  }
}

void Wepon::ShowEquipment() {
  Label2[0].setCaption(Trim(Game.WeaponName[Hero]));
  Label2[1].setCaption(Trim(Game.ArmorName[Hero]));
  Label2[2].setCaption(Trim(Game.BookName[Hero]));
  Label4[0].setCaption(std::to_string(Game.Attack[Hero]));
  Label4[1].setCaption(std::to_string(Game.Defense[Hero]));
  Label4[2].setCaption(std::to_string(Game.Spirit[Hero]));
  Label7[0].setCaption(Trim(Game.WeaponName[Heroine]));
  Label7[1].setCaption(Trim(Game.ArmorName[Heroine]));
  Label7[2].setCaption(Trim(Game.BookName[Heroine]));
  Label9[0].setCaption(std::to_string(Game.Attack[Heroine]));
  Label9[1].setCaption(std::to_string(Game.Defense[Heroine]));
  Label9[2].setCaption(std::to_string(Game.Spirit[Heroine]));
  SSTab1.setTabCaption(0, Game.HeroName[Hero]);
  SSTab1.setTabCaption(1, Game.HeroName[Heroine]);
}

// Reads the labels, not Game, so it is only right after ShowEquipment or an equip or removal has
// set them.
bool Wepon::NothingEquipped(int tab) {
  auto& names = tab == 0 ? Label2 : Label7;
  return names[0].Caption() == NoEquipName && names[1].Caption() == NoEquipName &&
         names[2].Caption() == NoEquipName;
}

// Assumes ItemRec was just looked up for this line. It refuses empty slots, recovery items and the
// other character's weapon or armour; books suit both characters.
bool Wepon::CanEquip(int tab, int line) const {
  if (line < 0) return false;
  const std::int32_t kind = Shared.ItemRec.Kind;
  const std::string text = Trim(List1.List(line));
  if (text == NoEquipName) return false;
  if (tab == 0) {
    if (kind == KindRecovery || kind == KindHeroineArmor || kind == KindHeroineWeapon) return false;
  } else {
    if (kind == KindRecovery || kind == KindHeroArmor || kind == KindHeroWeapon) return false;
  }
  // A book serves one character at a time.
  return text != Trim(Game.BookName[static_cast<std::size_t>(Other(tab))]);
}

void Wepon::Form_Load() {
  ShowEquipment();
  Command1.setEnabled(false);
  Command3.setEnabled(false);
  FillBagList();
  // Only the page shown has its remove-all button set here; the other is set when its tab is
  // chosen.
  if (SSTab1.Tab() == 0) {
    Command2.setEnabled(!NothingEquipped(0));
  } else {
    Command4.setEnabled(!NothingEquipped(1));
  }
}

void Wepon::Form_Activate() {
  for (int c : {Hero, Heroine}) {
    // Worked again from base plus equipment so that the values shown agree with the stored
    // bonuses.
    Game.Attack[c] = Clamp16(Game.BaseAttack[c] + Game.EquipAttack[c]);
    Game.Defense[c] = Clamp16(Game.BaseDefense[c] + Game.EquipDefense[c]);
  }
  ShowEquipment();
  List1.Clear();
  FillBagList();
  // The refill has left no line selected.
  Command1.setEnabled(false);
  Command3.setEnabled(false);
}

void Wepon::Form_Unload() { Screens::RestartFieldTimer(); }

void Wepon::List1_Click() {
  const int slot = List1.ListIndex();
  if (slot < 0) return;
  // Fills ItemRec for CanEquip and for a later press of the equip button.
  LookupItem(Game.Inventory[static_cast<std::size_t>(slot)]);
  SelectedSlot = static_cast<std::int16_t>(slot);
  if (SSTab1.Tab() == 0) {
    Command1.setEnabled(CanEquip(0, slot));
  } else if (SSTab1.Tab() == 1) {
    Command3.setEnabled(CanEquip(1, slot));
  }
}

void Wepon::SSTab1_Click(int /*previousTab*/) {
  // ItemRec may have been replaced since the list click, so the last clicked slot is looked up
  // again. A ListIndex of -1 makes CanEquip refuse.
  LookupItem(Game.Inventory[static_cast<std::size_t>(SelectedSlot)]);
  const int tab = SSTab1.Tab();
  auto& equip = tab == 0 ? Command1 : Command3;
  auto& removeAll = tab == 0 ? Command2 : Command4;
  equip.setEnabled(CanEquip(tab, List1.ListIndex()));
  removeAll.setEnabled(!NothingEquipped(tab));
}

// The name is written both to the label and to Game. A book also sets the character's training
// skill from the record's value.
void Wepon::Equip(int c) {
  auto& names = c == Hero ? Label2 : Label7;
  (c == Hero ? Command2 : Command4).setEnabled(true);
  const std::string line = List1.List(List1.ListIndex());
  const std::int32_t kind = Shared.ItemRec.Kind;
  // Each character has its own weapon and armour kinds, so the same kind test means a different
  // item on each page.
  const bool weapon = c == Hero ? kind == KindHeroWeapon : kind == KindHeroineWeapon;
  const bool armor = c == Hero ? kind == KindHeroArmor : kind == KindHeroineArmor;
  if (weapon) {
    names[0].setCaption(line);
    Game.WeaponName[c] = EquipField(names[0].Caption());
    EquipWeaponStats();
  } else if (armor) {
    names[1].setCaption(line);
    Game.ArmorName[c] = EquipField(names[1].Caption());
    EquipArmorStats();
  } else if (kind == KindBook) {
    names[2].setCaption(line);
    Game.BookName[c] = EquipField(line);
    Game.TrainingSkill[c] = Clamp16(Shared.ItemRec.Value);
  }
}

void Wepon::Command1_Click() { Equip(Hero); }
void Wepon::Command3_Click() { Equip(Heroine); }

void Wepon::EquipWeaponStats() {
  // The tab index serves as the character index, and any index that matches neither character does
  // nothing. With a base attack of 30 and a value of 12, EquipAttack becomes 12 and Attack becomes
  // 42.
  const int c = SSTab1.Tab();
  if (c != Hero && c != Heroine) return;
  // A value beyond 16 bits stops at the range's end instead of wrapping, and
  // the sum with it, as every window works it out.
  Game.EquipAttack[c] = Clamp16(Shared.ItemRec.Value);
  Game.Attack[c] = Clamp16(Game.BaseAttack[c] + Game.EquipAttack[c]);
  (c == Hero ? Label4 : Label9)[0].setCaption(std::to_string(Game.Attack[c]));
}

void Wepon::EquipArmorStats() {
  const int c = SSTab1.Tab();
  if (c != Hero && c != Heroine) return;
  Game.EquipDefense[c] = Clamp16(Shared.ItemRec.Value);
  Game.Defense[c] = Clamp16(Game.BaseDefense[c] + Game.EquipDefense[c]);
  (c == Hero ? Label4 : Label9)[1].setCaption(std::to_string(Game.Defense[c]));
}

void Wepon::UnequipWeapon() {
  const int c = SSTab1.Tab();
  if (c != Hero && c != Heroine) return;
  // Attack goes back to the base alone, and the stored bonus is zeroed so that Form_Activate works
  // out the same value.
  Game.Attack[c] = Game.BaseAttack[c];
  (c == Hero ? Label4 : Label9)[0].setCaption(std::to_string(Game.Attack[c]));
  Game.EquipAttack[c] = 0;
  Game.WeaponName[c] = EquipField(NoEquipName);
}

void Wepon::UnequipArmor() {
  const int c = SSTab1.Tab();
  if (c != Hero && c != Heroine) return;
  Game.Defense[c] = Game.BaseDefense[c];
  (c == Hero ? Label4 : Label9)[1].setCaption(std::to_string(Game.Defense[c]));
  Game.EquipDefense[c] = 0;
  Game.ArmorName[c] = EquipField(NoEquipName);
}

void Wepon::RemoveAll(int c) {
  auto& names = c == Hero ? Label2 : Label7;
  for (int i = 0; i < 3; ++i) names[static_cast<std::size_t>(i)].setCaption(NoEquipName);
  // These two pick their character from the tab shown, which matches c because each page's button
  // passes its own character.
  UnequipWeapon();
  UnequipArmor();
  Game.BookName[c] = EquipField(NoEquipName);
  Game.TrainingSkill[c] = 0;
  (c == Hero ? Command2 : Command4).setEnabled(false);
}

void Wepon::Command2_Click() { RemoveAll(Hero); }
void Wepon::Command4_Click() { RemoveAll(Heroine); }

// Both close buttons unload the window, so Form_Unload restarts the field timer.
void Wepon::Command5_Click() { Unload(); }
void Wepon::Command6_Click() { Unload(); }
