#pragma once
// The battle window, loaded hidden at start-up and shown for every battle.
#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Picture.h"

class Battle : public platform::Form {
 public:
  Battle();
  void Form_Load() override;
  void Form_Unload() override;
  void Timer2_Timer();

  // The battle view and, inside it, the victory panel with its level-up lines.
  platform::PictureBox Picture1{*this, 8, 8, 436, 268, true};
  platform::PictureBox Picture10{Picture1, 48, 8, 338, 95};
  platform::ControlArray<platform::Label> Label22;
  // The command frame; "逃げる" is the escape.
  platform::Frame Frame1{*this, 8, 280, 153, 105, "コマンド"};
  platform::CommandButton Command5{Frame1, 80, 16, 49, 12, "逃げる"};

  // The battle tick; its interval is the battle speed.
  platform::Timer Timer1{1, false};
  // The battle-music loop.
  platform::Timer Timer2{100, false};
};

inline platform::FormRef<Battle> Battle;
