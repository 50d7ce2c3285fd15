#include "screens/Ending.h"

#include <array>

#include "core/Pictures.h"
#include "core/Sound.h"
#include "platform/Dispatch.h"

namespace {

constexpr int PieceCount = 11;
constexpr std::array<std::int16_t, PieceCount> StartY{330, 450, 510, 550, 590, 650, 710, 750, 790, 850, 910};
// The roll ends once the last plate has risen this far above the top edge.
constexpr std::int16_t LastPlateGoneY = -49;
// Where the title settles when the roll is over.
constexpr int TitleRestX = 24;
constexpr int TitleRestY = 30;
// The window's background: the system's menu-text colour.
const QColor MenuTextColor(0, 0, 0);
const char* const MakersCredit = "Lanternfield 制作チーム";

// One piece of the credits sheet: where it goes across, its size, its cell
// and, for the title and the headings, the cell of its mask. The name plates
// have no mask: their black stays see-through and their lettering lights up.
struct Piece {
  int line;  // entry of LineY
  int x, w, h;
  int cellX, cellY;
  bool masked;
  int maskX, maskY;
};

// In drawing order.
constexpr Piece Pieces[] = {
    {0, 24, 400, 64, 0, 0, true, 0, 64},       // title
    {1, 130, 200, 32, 0, 128, true, 0, 160},   // graphics heading
    {5, 130, 200, 32, 200, 128, true, 200, 160},  // sound heading
    {2, 130, 200, 32, 0, 192, false, 0, 0},
    {3, 130, 200, 32, 200, 192, false, 0, 0},
    {4, 130, 200, 32, 0, 224, false, 0, 0},
    {6, 130, 200, 32, 200, 224, false, 0, 0},
    {7, 130, 200, 32, 0, 256, false, 0, 0},
    {8, 130, 200, 32, 200, 256, false, 0, 0},
    {9, 24, 400, 32, 0, 288, true, 0, 320},    // programming help and debugging heading
    {10, 24, 400, 32, 0, 352, false, 0, 0},
};


}  // namespace

Ending::Ending() : platform::Form("ENDING", 451, 295) {
  // No border, no caption bar, and no place in the taskbar.
  setBorderless();
  setBackColor(MenuTextColor);
  Canvas.setBackColor(MenuTextColor);
  Canvas.Cls();
  Canvas.MouseDown = [this](int button, int shift, float x, float y) { Form_MouseDown(button, shift, x, y); };

  Picture2.setVisible(false);
  Picture2.setPicture(LoadPicture(pictures::Sunset));
  Picture1.setVisible(false);
  Picture1.setPicture(LoadPicture(pictures::Credits));

  const platform::FontSpec bold1575{"ＭＳ Ｐゴシック", 15.75, true, false};
  Label2.Add(*this, 112, 112, 225, 25, "Thank you for playing");
  Label2.Add(*this, 152, 152, 185, 25, "To be continue...?");
  for (int i = 0; i < 2; ++i) {
    Label2[static_cast<std::size_t>(i)].setFont(bold1575);
    Label2[static_cast<std::size_t>(i)].setTransparent(true);
    Label2[static_cast<std::size_t>(i)].setVisible(false);
  }
  Label1.setCaption(MakersCredit);
  Label1.setFont({"ＭＳ Ｐゴシック", 12, true, false});
  Label1.setTransparent(true);
  // Light lettering, as on the name plates: it stands over the dark sea.
  Label1.setForeColor(QColor(224, 224, 224));
  Label1.setAlignment(platform::Align::Center);
  Label1.setVisible(false);

  Timer1.onTick = [this] { Timer1_Timer(); };
}

void Ending::Form_Activate() {
  Timer1.setEnabled(true);
  for (int i = 0; i < PieceCount; ++i) LineY[static_cast<std::size_t>(i)] = StartY[static_cast<std::size_t>(i)];
}

void Ending::Timer1_Timer() {
  Step = 1;
  Sound::KeepPlaying("bgm7", Sound::FileOf("bgm7"), true);
  for (LineIndex = 0; LineIndex < PieceCount; ++LineIndex) {
    auto& y = LineY[static_cast<std::size_t>(LineIndex)];
    y = static_cast<std::int16_t>(y - Step);
  }

  // The whole sunset first: it erases the last frame.
  platform::BitBlt(Canvas, 0, 0, 454, 300, Picture2, 0, 0, platform::SRCCOPY);
  for (const Piece& p : Pieces) {
    const int y = LineY[static_cast<std::size_t>(p.line)];
    if (p.masked) {
      platform::BitBlt(Canvas, p.x, y, p.w, p.h, Picture1, p.maskX, p.maskY, platform::SRCPAINT);
      platform::BitBlt(Canvas, p.x, y, p.w, p.h, Picture1, p.cellX, p.cellY, platform::SRCAND);
    } else {
      platform::BitBlt(Canvas, p.x, y, p.w, p.h, Picture1, p.cellX, p.cellY, platform::SRCPAINT);
    }
  }

  if (LineY[PieceCount - 1] < LastPlateGoneY) {
    const Piece& title = Pieces[0];
    platform::BitBlt(Canvas, TitleRestX, TitleRestY, title.w, title.h, Picture1, title.maskX, title.maskY,
                     platform::SRCPAINT);
    platform::BitBlt(Canvas, TitleRestX, TitleRestY, title.w, title.h, Picture1, title.cellX, title.cellY,
                     platform::SRCAND);
    Label1.setVisible(true);
    Label2[0].setVisible(true);
    Label2[1].setVisible(true);
    Finished = true;
    Timer1.setEnabled(false);
  }
  Canvas.Refresh();
}

void Ending::Form_MouseDown(int /*button*/, int /*shift*/, float /*x*/, float /*y*/) {
  if (!Finished) return;
  Sound::CloseAllOnGameOverOrEnding();
  platform::EndProgram();
}
