#include "screens/Custom.h"


#include "battle/Battle.h"
#include "core/GameState.h"
#include "core/Pictures.h"
#include "platform/Text.h"
#include "screens/SaveLoad.h"

Custom::Custom() : platform::Form("環境設定", 386, 204) {
  const platform::FontSpec bold{"ＭＳ Ｐゴシック", 11.25, true, false};
  Frame2.setFont(bold);
  Frame1.setFont(bold);
  Picture1.Add(Frame2, 8, 16, 48, 48).setPicture(LoadPicture(pictures::HeroFace));
  Picture1.Add(Frame2, 208, 48, 48, 48).setPicture(LoadPicture(pictures::HeroineFace));
  const platform::FontSpec plain{"ＭＳ Ｐゴシック", 9, false, false};
  Text1.Add(Frame2, 64, 24, 129, 18).setFont(plain);
  Text1.Add(Frame2, 72, 72, 129, 18).setFont(plain);
  Label1.setFont(plain);
  Label2.setFont(plain);
  Label1.setTransparent(true);
  Label2.setTransparent(true);
  // Steps of 1 for the arrow keys and 5 for the page keys, a tick mark at
  // every value.
  Slider1.setSteps(1, 5, 1);
  Command1.Click = [this] { Command1_Click(); };
}

void Custom::Form_Activate() {
  Text1[0].setText(Game.HeroName[0]);
  Text1[1].setText(Game.HeroName[1]);
}

void Custom::Command1_Click() {
  // Any text is a name here: cut after 8 characters or filled up with blanks.
  Game.HeroName[0] = platform::FixedText(Text1[0].Text(), NameLength);
  Game.HeroName[1] = platform::FixedText(Text1[1].Text(), NameLength);
  ::Battle->Timer1.setInterval(Slider1.Value());
  ::Custom.Unload();
}

void Custom::Form_Unload() {
  Hide();
  Screens::RestartFieldTimer();
}
