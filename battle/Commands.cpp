// Choosing an action: the command buttons, the four choice lists, the tabs.
#include <array>

#include "battle/Battle.h"
#include "battle/BattleModules.h"
#include "core/Items.h"
#include "core/State.h"
#include "core/W_M_Name.h"
#include "platform/MsgBox.h"

namespace {

// Each rejected choice warns and returns early, leaving its list open for another choice.
void Warn(const char* text) { platform::MsgBox(text, platform::MsgButtons::OK, "警告"); }

// An ordinary battle lists slots 1 to EnemyCount after the cancel line, so line t is slot t: the
// kind's name with its slot, such as "name(2)", or "×" for a fallen enemy, which List2_Click
// refuses. A big enemy battle gets a single line, tested boss event first, then cave, then the big
// monster.
void AddEnemyLines(platform::ListBox& list) {
  const auto& names = Shared.Monsters.MonName;
  if (!BigEnemyBattle()) {
    const int count = Shared.EnemyCount;
    for (int s = 1; s <= count; ++s) {
      bool alive = Shared.EnemyAlive[static_cast<std::size_t>(s - 1)];
      list.AddItem(alive ? names[static_cast<std::size_t>(Shared.MonsterKind)] + "(" + std::to_string(s) + ")"
                         : "×");
    }
  } else if (Shared.BossEvent) {
    // The round boss's name sits one below the round: round 3 reads names[2].
    list.AddItem(names[static_cast<std::size_t>(Game.Round - 1)]);
  } else if (Shared.InCave) {
    list.AddItem(names[LastBoss]);
  } else {
    list.AddItem(names[BigMonster]);
  }
}

// The ten skill lines of the hero's techniques or the heroine's spells.
void AddSkillLines(platform::ListBox& list, const std::array<std::int16_t, 11>& learned,
                   const std::array<std::string, 11>& names, const std::array<std::int16_t, 11>& costs) {
  // Only the first ten entries are listed; with the cancel line first, line k + 1 is skill k.
  for (std::size_t k = 0; k < 10; ++k) {
    list.AddItem(learned[k] ? names[k] + "   (MP消費:" + std::to_string(costs[k]) + ")" : "未修得");
  }
}

// What each line of the bag list showed when it was filled, by slot.
std::array<std::int16_t, BagSize> listedItems{};

// The bag list: "キャンセル", then one line per slot.
void FillBagList(platform::ListBox& list) {
  list.Clear();
  list.AddItem("キャンセル");
  for (int slot = 0; slot < BagSize; ++slot) {
    std::int16_t item = Game.Inventory[static_cast<std::size_t>(slot)];
    // Kept so List3_Click can tell whether the bag changed while this list was open.
    listedItems[static_cast<std::size_t>(slot)] = item;
    if (item == EmptySlot) {
      list.AddItem("なし");
    } else {
      LookupItem(item);
      list.AddItem(Shared.ItemRec.Name);
    }
  }
}

// A finished choice: the character is counted and the battle tick starts.
void Commit() {
  // The tick count starts again at 0 so the chosen action runs from its first step once Timer1
  // fires.
  Shared.HeroesActed += 1;
  Shared.BattleTick = 0;
  Battle->Timer1.setEnabled(true);
}

}  // namespace

// Both tabs close so the player cannot switch character in the middle of a choice, and the
// character is marked as acted as soon as a list opens; a cancel clears the mark through
// UnlockCommands. Magic and technique buttons are left to the callers.
void Battle::LockCommands(std::int16_t& tab) {
  Command1.setEnabled(false);
  Command4.setEnabled(false);
  SSTab1.setTabEnabled(tab, false);
  SSTab1.setTabEnabled(tab ^ 1, false);
  Shared.HeroActedFlag[static_cast<std::size_t>(tab)] = true;
}

// Gives back only the button that belongs to the current tab: techniques for tab 0, spells for tab
// 1, as SSTab1_Click does. Only the current tab is reopened here; the other is left to
// EnableOtherTabIfFree.
void Battle::UnlockCommands(std::int16_t& /*unused*/) {
  Command1.setEnabled(true);
  Command4.setEnabled(true);
  if (SSTab1.Tab() == 0) Command3.setEnabled(true);
  if (SSTab1.Tab() == 1) Command2.setEnabled(true);
  Shared.HeroActedFlag[static_cast<std::size_t>(SSTab1.Tab())] = false;
  List1.Clear();
  SSTab1.setTabEnabled(SSTab1.Tab(), true);
}

void Battle::EnableOtherTabIfFree() {
  // Tab 0 gives 1 and tab 1 gives 0.
  int other = SSTab1.Tab() ^ 1;
  if (!Shared.HeroActedFlag[static_cast<std::size_t>(other)]) SSTab1.setTabEnabled(other, true);
}

// Run after a cancel has reopened tabs, so that a fainted character's tab closes again; the
// heroine's flag is read only when the hero is not fainted.
void Battle::LockFaintedTab() {
  if (Shared.Fainted[0]) {
    SSTab1.setTabEnabled(0, false);
  } else if (Shared.Fainted[1]) {
    SSTab1.setTabEnabled(1, false);
  }
}

void Battle::SSTab1_Click(int /*previousTab*/) {
  if (SSTab1.Tab() == 0) {
    Command2.setEnabled(false);
    Command3.setEnabled(true);
  } else {
    Command2.setEnabled(true);
    Command3.setEnabled(false);
  }
}

void Battle::Command1_Click() {
  List2.setVisible(true);
  List2.AddItem("キャンセル");
  Shared.BattleMode = ModeAttack;
  std::int16_t tab = static_cast<std::int16_t>(SSTab1.Tab());
  LockCommands(tab);
  Command2.setEnabled(false);
  Command3.setEnabled(false);
  AddEnemyLines(List2);
}

void Battle::Command2_Click() {
  List1.setVisible(true);
  List1.AddItem("キャンセル");
  Shared.BattleMode = ModeMagic;
  std::int16_t tab = static_cast<std::int16_t>(SSTab1.Tab());
  LockCommands(tab);
  Command2.setEnabled(false);
  AddSkillLines(List1, Game.MagicLearned, Shared.MagicName, Shared.MagicMP);
}

void Battle::Command3_Click() {
  List1.setVisible(true);
  List1.AddItem("キャンセル");
  Shared.BattleMode = ModeWaza;
  std::int16_t tab = static_cast<std::int16_t>(SSTab1.Tab());
  LockCommands(tab);
  Command3.setEnabled(false);
  AddSkillLines(List1, Game.WazaLearned, Shared.WazaName, Shared.WazaMP);
}

void Battle::Command4_Click() {
  std::int16_t tab = static_cast<std::int16_t>(SSTab1.Tab());
  LockCommands(tab);
  Command2.setEnabled(false);
  Command3.setEnabled(false);
  List3.setVisible(true);
  FillBagList(List3);
}

void Battle::ShowTargetList() {
  List1.setVisible(false);
  List2.setVisible(true);
  List2.AddItem("キャンセル");
  W_M_Name::InitMonTable();
  AddEnemyLines(List2);
}

void Battle::List1_Click() {
  int k = List1.ListIndex();
  // Both the cancel line (0) and no selection (-1) cancel. LockFaintedTab runs last so it
  // overrides any tab reopened just before it.
  if (k <= 0) {
    std::int16_t unused = 0;
    UnlockCommands(unused);
    List1.Clear();
    EnableOtherTabIfFree();
    List1.setVisible(false);
    LockFaintedTab();
    return;
  }
  std::size_t i = static_cast<std::size_t>(k - 1);
  if (Shared.BattleMode == ModeWaza) {
    if (!Game.WazaLearned[i]) return Warn("未修得です");
    if (Game.MP[Hero] < Shared.WazaMP[i]) return Warn("MPが足りません");
    ShowTargetList();
  } else if (Shared.BattleMode == ModeMagic) {
    if (!Game.MagicLearned[i]) return Warn("未修得です");
    if (Game.MP[Heroine] < Shared.MagicMP[i]) return Warn("MPが足りません");
    if (k == 1 || k == 2) {
      ShowTargetList();
    } else if (k == 3 || k == 8) {
      Shared.BattleMode = ModeHealMagic;
      Commit();
      List1.setVisible(false);
    } else {
      Commit();
      List1.setVisible(false);
    }
  }
}

void Battle::List2_Click() {
  int t = List2.ListIndex();
  if (t <= 0) {
    std::int16_t unused = 0;
    UnlockCommands(unused);
    List2.setVisible(false);
    List2.Clear();
    List1.Clear();
    EnableOtherTabIfFree();
    LockFaintedTab();
    return;
  }
  // List2 stays filled after the commit, because the drawing reads its chosen line as the target
  // slot.
  if (List2.List(t) == "×") return Warn("その敵はすでに死んでいる");
  Commit();
  List2.setVisible(false);
}

void Battle::List3_Click() {
  int n = List3.ListIndex();
  if (n <= 0) {
    std::int16_t unused = 0;
    UnlockCommands(unused);
    EnableOtherTabIfFree();
    LockFaintedTab();
    List3.setVisible(false);
    List3.Clear();
    return;
  }
  std::int16_t item = Game.Inventory[static_cast<std::size_t>(n - 1)];
  // Line n shows slot n - 1; a mismatch means the bag changed after the list was filled.
  if (item != listedItems[static_cast<std::size_t>(n - 1)]) {
    // The item window changed the bag while the list was open: it shows the
    // bag as it is now, for the player to choose again.
    FillBagList(List3);
    return;
  }
  // Empty slots and item numbers below FirstBattleItem cannot be used in battle.
  if (item == EmptySlot || item < FirstBattleItem) return Warn("それは使えません");
  ChosenItem = item;
  List4.Clear();
  List4.AddItem("キャンセル");
  List4.AddItem(Game.HeroName[Hero]);
  List4.AddItem(Game.HeroName[Heroine]);
  List4.setVisible(true);
  List3.setVisible(false);
}

void Battle::List4_Click() {
  int c = List4.ListIndex();
  if (c <= 0) {
    List4.setVisible(false);
    List3.setVisible(true);
    List4.Clear();
    return;
  }
  // The slot is looked up again here, since the chosen item may have moved or left the bag since
  // it was picked.
  if (BattleAction::FindChosenItem() < 0) {
    // The item window threw the chosen item away or used it meanwhile: the
    // bag list comes back as the bag is now, for another choice.
    Warn("それは使えません");
    List4.setVisible(false);
    List4.Clear();
    FillBagList(List3);
    List3.setVisible(true);
    return;
  }
  Shared.BattleMode = ModeItem;
  Commit();
  List4.setVisible(false);
}
