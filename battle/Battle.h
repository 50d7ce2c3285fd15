#pragma once
// The battle window, loaded hidden at start-up and shown for every battle.
#include <cstdint>

#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Picture.h"

// What a battle tick runs.
enum BattleModes : std::int16_t {
  ModeIdle = 0,
  ModeAttack = 2,
  ModeMagic = 3,
  ModeWaza = 4,
  ModeEnemyAttack = 5,
  ModeHealMagic = 6,
  ModeItem = 7,
  ModeBossAttack = 8,
  ModeLastBossAttack = 9,
};

// A big enemy (a round boss, the last boss, the big monster) stands alone
// in this slot.
inline constexpr int BigEnemySlot = 5;

// A round boss, the last boss or the big monster: one enemy, in slot 5.
bool BigEnemyBattle();

class Battle : public platform::Form {
 public:
  Battle();
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Unload() override;
  void Form_CloseBox() override;
  // Puts a window kept from an earlier program back as built (see
  // Form::Reset): its controls, both timers stopped at the intervals they
  // were built with, no item chosen and no battle set up.
  void Reset() override;
  // Kept instead of destroyed: the battle tick and the music loop stop.
  void Retired() override;

  void Timer1_Timer();
  void Timer2_Timer();
  void Picture1_Click();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
  void List1_Click();
  void List2_Click();
  void List3_Click();
  void List4_Click();
  void SSTab1_Click(int previousTab);

  void SetupBattle();
  void ShowTargetList();
  void LockFaintedTab();
  // A cancel gives the other character's tab back unless that character has
  // already acted in this turn cycle.
  void EnableOtherTabIfFree();
  void LockCommands(std::int16_t& tab);
  void UnlockCommands(std::int16_t& unused);

  // The battle view (432 x 264 drawing area inside a 3-D border).
  platform::PictureBox Picture1{*this, 8, 8, 436, 268, platform::PictureBorder::Sunken};
  // Floating numbers over enemy slots 1 to 5 and over the hero and heroine.
  platform::ControlArray<platform::Label> Label15;
  platform::ControlArray<platform::Label> Label16;
  // The name plate of a running technique or spell.
  platform::PictureBox Picture9{Picture1, 216, 16, 202, 50, platform::PictureBorder::Flat};
  platform::Label Label20{Picture9, 16, 16, 169, 25};
  // The name plate of a boss's special attack.
  platform::PictureBox Picture13{Picture1, 0, 16, 202, 50, platform::PictureBorder::Flat};
  platform::Label Label24{Picture13, 16, 16, 169, 25};
  // The victory panel: the experience line, the level-up lines, the
  // mastery lines.
  platform::PictureBox Picture10{Picture1, 48, 8, 338, 95, platform::PictureBorder::Flat};
  platform::Label Label21{Picture10, 16, 8, 305, 25};
  platform::ControlArray<platform::Label> Label22;
  platform::ControlArray<platform::Label> Label25;

  // Sheets: drawing sources only, never shown.
  platform::PictureBox Picture2{*this, 0, 0, 144, 128};  // the hero's walk sheet
  platform::PictureBox Picture3{*this, 0, 0, 144, 128};  // the heroine's
  platform::ControlArray<platform::PictureBox> Picture6;  // monster sheets by kind
  platform::PictureBox Picture7{*this, 0, 0, 480, 288};   // the first background
  platform::PictureBox Picture11{*this, 0, 0, 480, 288};  // the second background
  platform::PictureBox Picture12{*this, 0, 0, 480, 288};  // the cave
  platform::PictureBox Picture8{*this, 0, 0, 384, 144};   // the effect sheet

  // The command frame, and the four choice lists that open in its place.
  platform::Frame Frame1{*this, 8, 280, 153, 105, "コマンド"};
  platform::CommandButton Command1{Frame1, 8, 32, 65, 33, "戦う"};
  platform::CommandButton Command2{Frame1, 72, 32, 65, 33, "魔法"};
  platform::CommandButton Command3{Frame1, 8, 64, 65, 33, "技"};
  platform::CommandButton Command4{Frame1, 72, 64, 65, 33, "アイテム"};
  platform::CommandButton Command5{Frame1, 80, 16, 49, 12, "逃げる"};
  platform::ListBox List1{*this, 8, 280, 193, 100};  // techniques or spells
  platform::ListBox List2{*this, 8, 280, 153, 100};  // enemy targets
  platform::ListBox List3{*this, 8, 280, 153, 100};  // bag slots
  platform::ListBox List4{*this, 8, 280, 153, 100};  // who receives the item

  // The two characters' tabs with their status.
  platform::TabControl SSTab1{*this, 168, 288, 281, 99, 2};
  platform::ControlArray<platform::Label> Label3, Label4, Label8, Label9, Label10, Label12;
  platform::PictureBox Picture4{SSTab1.Page(0), 224, 24, 50, 50, platform::PictureBorder::Flat};
  platform::PictureBox Picture5{SSTab1.Page(1), 224, 24, 50, 50, platform::PictureBorder::Flat};

  // The item number chosen in the bag list, kept until the item lands: the
  // item windows beside the battle may sort, discard or use the bag meanwhile,
  // so the slot alone does not say what was chosen. 0 once it has gone.
  std::int16_t ChosenItem = 0;

  // The battle tick; its interval is the battle speed.
  platform::Timer Timer1{TickAsBuiltMs, false};
  // The battle-music loop.
  platform::Timer Timer2{MusicLoopMs, false};

 private:
  // The timers' intervals as built; the start-up sets the battle speed.
  static constexpr int TickAsBuiltMs = 1;
  static constexpr int MusicLoopMs = 100;

  // A character at 0 HP when the battle begins is down from its start.
  void LockFaintedAtStart();

  platform::ControlArray<platform::Label> captions_;  // the tabs' fixed captions
  // This battle has been set up: later activations of the window (a click
  // back from a screen left open beside it) leave the battle as it stands.
  bool setUp_ = false;
};

inline platform::FormRef<Battle> Battle;
