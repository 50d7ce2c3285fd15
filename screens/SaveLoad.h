#pragma once
// What the save and load windows share: the one saved-game file that is open
// between a click on a file name and the next click or the closing of the
// window, and the way a closing screen hands the field its timer back.
#include <string>

#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Picture.h"

// The layout the two windows share: a list of the saved games, one button,
// and a summary of the game to be written or read.
class SaveLoadForm : public platform::Form {
 public:
  struct Captions {
    const char* window;
    int width, height;
    const char* label1;
    const char* okButton;
    const char* frame1;
  };
  explicit SaveLoadForm(const Captions& c);

  platform::Label Label1{*this, 8, 8, 185, 17};
  platform::FileListBox File1{*this, 8, 32, 137, 54};
  platform::CommandButton OKButton{*this, 152, 56, 81, 25};
  platform::Frame Frame1{*this, 8, 88, 225, 137};
  // The portraits of the hero and the heroine.
  platform::ControlArray<platform::PictureBox> Picture1;
  // The round, the two names and the two levels.
  platform::Label Label4{Frame1, 72, 48, 81, 17, "ラウンド：１"};
  platform::ControlArray<platform::Label> Label2;
  platform::ControlArray<platform::Label> Label3;

 protected:
  // Shows a round, two names and two levels in the summary labels.
  void ShowSummary(int round, const std::string& hero, const std::string& heroine, int heroLevel, int heroineLevel);
};

namespace SaveLoad {

// Closes whatever saved-game file is open, then opens the file at `path` for
// record access with 540-byte records. Only an existing file is opened: the
// game never creates a saved game. A file that cannot be written (read-only)
// is still opened for reading. False when nothing could be opened.
bool OpenFile(const std::string& path);
void CloseFile();
bool FileOpen();

// Reads record 1 of the open file into the live game state, replacing every
// field. False, with the game state untouched, when the file does not hold a
// whole record (none open, vanished, shorter than 540 bytes).
bool ReadGame();

// Writes the live game state whole as record 1 of the open file; bytes after
// the record stay as they were. The file is replaced as a whole, never
// written into, so a failure leaves the old game intact. False when it could
// not be written, or when the file has gone since it was opened.
bool WriteGame();

}  // namespace SaveLoad

#include "screens/Screens.h"
