#pragma once
// The main window: the title screen, the field view, the message and
// dialogue window, the status bar, the menus and the three field timers.
#include <cstdint>
#include <memory>

#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Picture.h"

class Main : public platform::Form {
 public:
  Main();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_CloseBox() override;
  void Form_KeyDown(int keyCode, int shift) override;
  void Form_KeyUp(int keyCode, int shift) override;

  // The field tick, the message pause and the dialogue tick.
  void Timer1_Timer();
  void Timer2_Timer();
  void Timer3_Timer();
  // A click on the field view: advances a dialogue, closes a field message.
  void Picture1_Click();
  // Ends dialogue mode and starts the field.
  void EndDialogue();

  void Command1_Click();
  void m1_Click();
  void m2_Click();
  void m3_Click();
  void m11_Click();
  void m12_Click();
  void m14_Click();
  void m21_Click(int index);
  void m22_Click(int index);
  void m32_Click();
  void m33_Click();
  void m35_Click();

  // Writes the four status-bar texts.
  void ShowPartyStatus();
  // Stops the hero: no direction active, nothing to resume.
  void ClearKeys();

  // Puts the window back as its constructor leaves it, hidden: every
  // control's place, visibility, enabled state and caption, which control
  // lies in front of which, the pictures, the timers, the menus and the held
  // arrow. The load handler does not run. A program started over in the same
  // process (the fuzz targets, between inputs) reuses the window this way
  // instead of building it anew; running Form_Load after it starts it as a
  // new window starts.
  void Reset() override;

  // The view: title art, then the field.
  platform::PictureBox Picture1{*this, 8, 0, 481, 304};
  platform::Label Label4{Picture1, 97, 90, 303, 48, "Lanternfield"};
  platform::Label Label1{Picture1, 96, 88, 301, 48, "Lanternfield"};
  platform::Label Label3{Picture1, 188, 144, 113, 13, "- Lanternfield -"};
  platform::Label Label2{Picture1, 8, 264, 161, 36};
  platform::CommandButton Command1{Picture1, 176, 184, 137, 33, "始めから"};
  // The message and dialogue window: the line and the speaker's face in a
  // scene, the two item texts for a field message, the blinking prompt.
  platform::PictureBox Picture5{Picture1, 64, 8, 338, 66, platform::PictureBorder::Flat};
  platform::Label Label8{Picture5, 8, 8, 233, 49};
  // The sunken box around the face: shown with the face only, so that a
  // message without a speaker has no empty box under its text.
  platform::PictureBox FaceBox{Picture5, 262, 6, 52, 52, platform::PictureBorder::Sunken};
  platform::PictureBox Picture9{Picture5, 264, 8, 48, 48};
  platform::ControlArray<platform::Label> Label6;
  platform::Label Label7{Picture5, 312, 40, 17, 17, "↓"};
  // The status bar with both faces and the four HP/MP texts.
  platform::PictureBox Picture6{Picture1, 0, 256, 482, 50, platform::PictureBorder::Flat};
  platform::PictureBox Picture7{Picture6, 0, 0, 48, 48};
  platform::PictureBox Picture8{Picture6, 240, 0, 48, 48};
  platform::ControlArray<platform::Label> Label5;
  // Sheets: drawing sources only, never shown.
  platform::PictureBox Picture2{*this, 0, 0, 144, 128};
  platform::PictureBox Picture3{*this, 0, 0, 144, 128};
  platform::PictureBox Picture4{*this, 0, 0, 480, 128};

  platform::Timer Timer1{5, false};
  platform::Timer Timer2{50, false};
  platform::Timer Timer3{50, false};

  platform::Menu m1{*this, "ファイル"};
  platform::Menu m11{m1, "ロード"};
  platform::Menu m12{m1, "保存"};
  platform::Menu m13{m1, "-"};
  platform::Menu m14{m1, "終了"};
  platform::Menu m2{*this, "アイテム"};
  platform::Menu m21{m2, "装備・はずす"};
  platform::Menu m22{m2, "使う・捨てる"};
  platform::Menu m3{*this, "情報"};
  platform::Menu m32{m3, "キャラデータ"};
  platform::Menu m33{m3, "環境設定"};
  platform::Menu m34{m3, "-"};
  platform::Menu m35{m3, "バージョン情報"};

  // The most recently overridden arrow still held: 1 up, 2 down, 3 left,
  // 4 right, 0 none.
  std::int16_t LastHeldKey = 0;

 private:
  // What the constructor leaves, for Reset.
  struct Design;
  std::shared_ptr<const Design> design_;
  // The view holds the title art as built (made or put back, not loaded
  // since), and the view as the first load enlarged it.
  bool titleAsBuilt_ = true;
  QImage enlargedTitle_;
};

// Asks whether to quit the game ("終了" and the close boxes that stand for
// it); OK closes every sound and ends the program, Cancel returns.
void AskToQuit();

// The one main window; the first touch loads it.
inline platform::FormRef<Main> Main;
