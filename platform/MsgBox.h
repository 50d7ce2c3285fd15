#pragma once
// Modal message boxes. While one is open no game timer ticks.
#include <functional>
#include <string>

namespace platform {

enum class MsgButtons { OK, OKCancel, YesNo };
enum MsgResult { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };

// Shows a modal box and returns the button pressed. Closing an OK/Cancel box
// counts as Cancel, closing a Yes/No box as No.
MsgResult MsgBox(const std::string& text, MsgButtons buttons, const std::string& title);

// A box is at least as wide as its title in the title-bar font plus this
// room for the title bar's icon and buttons, so that no window manager cuts
// a short title like "GAME OVER" down to "…".
inline constexpr int MsgBoxTitleBarRoom = 128;

// Tests answer message boxes without showing them: the responder sees each
// box and returns the answer.
struct MsgBoxSeen {
  std::string text;
  MsgButtons buttons;
  std::string title;
};
void SetMsgBoxResponder(std::function<MsgResult(const MsgBoxSeen&)> responder);

}  // namespace platform
