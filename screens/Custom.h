#pragma once
// The settings window "環境設定": renames the two characters and sets the
// battle speed, the interval of the battle tick.
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Picture.h"

class Custom : public platform::Form {
 public:
  // The slider's ends in milliseconds per battle tick. The battle tick never
  // runs at 0, so the fastest end is 1.
  static constexpr int FastestTick = 1;
  static constexpr int SlowestTick = 30;
  static constexpr int DefaultTick = 15;

  Custom();

  void Form_Activate() override;
  void Form_Unload() override;
  void Command1_Click();

  platform::Frame Frame2{*this, 16, 8, 265, 105, "名前の変更"};
  // The portraits of the hero and the heroine, and their names.
  platform::ControlArray<platform::PictureBox> Picture1;
  platform::ControlArray<platform::TextBox> Text1;
  platform::Frame Frame1{*this, 16, 120, 265, 81, "バトルスピード"};
  platform::Label Label1{Frame1, 16, 24, 33, 17, "速い"};
  platform::Label Label2{Frame1, 224, 24, 33, 17, "遅い"};
  platform::Slider Slider1{Frame1, 8, 40, 241, 33, FastestTick, SlowestTick, DefaultTick};
  platform::CommandButton Command1{*this, 296, 16, 81, 33, "変更"};
};

inline platform::FormRef<Custom> Custom;
