#pragma once
// The ending: the credits roll upwards over a sunset at sea while the ending
// music plays; then the title settles near the top, the closing words show,
// and a mouse press ends the program.
#include <array>
#include <cstdint>

#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Picture.h"

class Ending : public platform::Form {
 public:
  Ending();

  void Form_Activate() override;
  void Timer1_Timer();
  // A press of any mouse button on the window.
  void Form_MouseDown(int button, int shift, float x, float y);

  // The window's own drawing surface: the frame drawn by each tick, kept
  // between repaints and shown by Refresh.
  platform::PictureBox Canvas{*this, 0, 0, 451, 295};
  // Drawing sources, never shown: the sunset and the credits sheet.
  platform::PictureBox Picture2{*this, 460, 0, 454, 300};
  platform::PictureBox Picture1{*this, 460, 0, 402, 386};
  platform::Timer Timer1{50, false};
  platform::ControlArray<platform::Label> Label2;  // "Thank you for playing", "To be continue...?"
  platform::Label Label1{*this, 64, 264, 337, 25};

  // Scroll step in pixels per tick.
  std::int16_t Step = 0;
  // The y of each of the 11 credit pieces on the window (entry 11 unused).
  std::array<std::int16_t, 12> LineY{};
  std::int16_t LineIndex = 0;
  // The credits have ended; a press now ends the program.
  bool Finished = false;
};

inline platform::FormRef<Ending> Ending;
