#pragma once
// The save window "ファイルのセーブ": writes the running game over one of the
// saved-game files of the program's folder.
#include "screens/SaveLoad.h"

class Save : public SaveLoadForm {
 public:
  Save();

  void Form_Activate() override;
  void Form_Unload() override;
  void File1_Click();
  void OKButton_Click();
};

inline platform::FormRef<Save> Save;
