/*
 * Declares the about box as a form whose controls are placed by their constructor arguments
 * (parent, left, top, width, height, caption). Every control lives on the form itself, and the
 * program reaches the one instance through the FormRef at the end.
 */
#pragma once
// The about box "ﾊﾞｰｼﾞｮﾝ情報": the game's title, version and a short note.
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Picture.h"

class Version : public platform::Form {
 public:
  Version();

  void cmdOK_Click();

  platform::PictureBox picIcon{*this, 8, 8, 32, 32};
  // The title starts at the icon's corner and covers it, which is why the constructor makes it
  // transparent: the icon shows through.
  platform::Label lblTitle{*this, 8, 8, 259, 32, "Lanternfield"};
  platform::Label lblVersion{*this, 104, 40, 83, 15, "Ver：1.04"};
  platform::Label lblDescription{*this, 8, 64, 259, 38,
                                 "村や町がないRPGです。特にバトルシーンに時間をかけました。プレイ後、是非ご感想など下さい。"
                                 "２もできれば作る予定ですので、お楽しみに。"};
  platform::CommandButton cmdOK{*this, 88, 104, 92, 23, "OK"};
};

inline platform::FormRef<Version> Version;
