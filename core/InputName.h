#pragma once
// The name entry of a new game, shown modally by "始めから".
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Picture.h"

class InputName : public platform::Form {
 public:
  InputName();
  void Form_Activate() override;
  void Form_Unload() override;
  void OKButton_Click();
  void CancelButton_Click();

  platform::Label Label1{*this, 32, 8, 265, 25, "キャラクターの名前を入力してください"};
  platform::Label Label4{*this, 216, 32, 73, 17, "（６文字以内）"};
  platform::PictureBox Picture1{*this, 24, 40, 48, 48};
  platform::Label Label2{*this, 88, 48, 73, 17, "主人公（男）"};
  platform::ControlArray<platform::TextBox> Text1;
  platform::PictureBox Picture2{*this, 24, 96, 48, 48};
  platform::Label Label3{*this, 88, 104, 65, 17, "主人公（女）"};
  platform::CommandButton OKButton{*this, 240, 80, 81, 25, "OK"};
  platform::CommandButton CancelButton{*this, 240, 112, 81, 25, "ｷｬﾝｾﾙ"};
};

inline platform::FormRef<InputName> InputName;

// A typed name without the blanks at either end; full-width blanks count as
// blanks too.
std::string TrimName(const std::string& typed);
