#pragma once
// The battle window, loaded hidden at start-up and shown for every battle.
#include "platform/Clock.h"
#include "platform/Form.h"

class Battle : public platform::Form {
 public:
  Battle();
  void Form_Load() override;

  // The battle tick; its interval is the battle speed.
  platform::Timer Timer1{1, false};
  // The battle-music loop.
  platform::Timer Timer2{100, false};
};

inline platform::FormRef<Battle> Battle;
