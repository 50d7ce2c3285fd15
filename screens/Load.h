#pragma once
// The load window "ファイルのロード", offered on the title screen: a click on
// a saved game previews it, OK makes it the running game.
#include "screens/SaveLoad.h"

class Load : public SaveLoadForm {
 public:
  Load();

  void Form_Unload() override;
  void File1_Click();
  void OKButton_Click();

 private:
  // Back to the summary the window is built with.
  void ShowNoSummary();
};

inline platform::FormRef<Load> Load;
