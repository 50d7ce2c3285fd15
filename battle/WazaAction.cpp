// The hero's ten sword techniques, one frame per battle tick (frames 6 to
// 24). Each frame draws over the last; the action sequence wipes it all at
// tick 26.
#include <cmath>
#include <cstddef>
#include <string>

#include "battle/Battle.h"
#include "battle/BattleModules.h"
#include "core/Sound.h"
#include "core/State.h"
#include "core/W_M_Name.h"
#include "platform/Clock.h"

namespace {

constexpr int EffectMaskOffset = 192;
constexpr int EffectCell = 24;
constexpr int SkillCount = 10;
// The hero's standing frames on his walk sheet, facing left (toward the
// enemies) and right, with their masks 72 pixels to the right.
constexpr int FacingLeftRow = 96;
constexpr int FacingRightRow = 32;
constexpr int WalkMaskOffset = 72;
constexpr int WalkW = 24, WalkH = 32;
// Where the hero stands while he acts, 10 pixels toward the enemies.
constexpr int ActingX = 355, ActingY = 140;
// The pause of the thunder slash's dive, once in each of its four passes.
constexpr int ThunderDivePauseMs = 100;

// Draws effect cell (a, b) masked at (x, y), stretched to w x h.
void DrawCell(int a, int b, int x, int y, int w = EffectCell, int h = EffectCell) {
  platform::StretchBlt(Battle->Picture1, x, y, w, h, Battle->Picture8, a + EffectMaskOffset, b, EffectCell,
                       EffectCell, platform::SRCPAINT);
  platform::StretchBlt(Battle->Picture1, x, y, w, h, Battle->Picture8, a, b, EffectCell, EffectCell,
                       platform::SRCAND);
}

// Draws the hero's standing frame masked at (x, y), stretched to w x h.
void DrawHero(int x, int y, int w = 40, int h = 56, int row = FacingLeftRow) {
  platform::StretchBlt(Battle->Picture1, x, y, w, h, Battle->Picture2, WalkMaskOffset, row, WalkW, WalkH,
                       platform::SRCPAINT);
  platform::StretchBlt(Battle->Picture1, x, y, w, h, Battle->Picture2, 0, row, WalkW, WalkH, platform::SRCAND);
}

int Round(double v) { return static_cast<int>(std::nearbyint(v)); }

// Against a big enemy every technique strikes its middle.
void AimAtBigEnemy() {
  if (BigEnemyBattle()) {
    Shared.WazaX = Shared.WazaBigX;
    Shared.WazaY = Shared.WazaBigY;
  }
}

int FloorDiv3(int i) { return i >= 0 ? i / 3 : -((-i + 2) / 3); }

// The slash of techniques 5, 6 and 7, over the target.
void DrawSlash() { DrawCell(144, 24, Shared.WazaX + 20, Shared.WazaY + 20, 48, 48); }

// Techniques 1 and 2: two cells crossing over the target.
void DrawCrossing(std::int16_t f, int a, int b, const char* sound) {
  WazaAction::SetWazaTargetPos();
  DrawHero(ActingX, ActingY);
  if (f == 6) Sound::Play(sound);
  AimAtBigEnemy();
  DrawCell(a, b, Shared.WazaX + 70 - 3 * f, Shared.WazaY - 30 + 3 * f);
  DrawCell(a, b, Shared.WazaX - 25 + 3 * f, Shared.WazaY - 30 + 3 * f);
}

// Binds an effect alias again after a technique closed it partway.
void Reopen(const std::string& alias) { Sound::Open(alias, Sound::FileOf(alias)); }

}  // namespace

namespace WazaAction {

void ShowWazaEffect(std::int16_t frame, std::int16_t technique) {
  Battle->Picture9.setVisible(true);
  int line = Battle->List1.ListIndex();
  // A line outside the ten techniques names nothing rather than reading past the names.
  Battle->Label20.setCaption(line >= 1 && line <= SkillCount ? Shared.WazaName[static_cast<std::size_t>(line - 1)]
                                                               : std::string());
  switch (technique) {
    case 1: DrawFlameDanceSword(frame); break;
    case 2: DrawIceRockSword(frame); break;
    case 3: DrawPowerBreak(frame); break;
    case 4: DrawEarthSword(frame); break;
    case 5: DrawThunderSlash(frame); break;
    case 6: DrawCleave(frame); break;
    case 7: DrawDarkSlash(frame); break;
    case 8: DrawCircleSlash(frame); break;
    case 9: DrawDeathblow(frame); break;
    case 10: DrawTrueDemonSlash(frame); break;
    default: break;
  }
  Battle->Picture1.Refresh();
}

void SetWazaTargetPos() {
  Shared.WazaBigX = 120;
  Shared.WazaBigY = 140;
  int i = Battle->List2.ListIndex();
  Shared.WazaX = static_cast<std::int16_t>((FloorDiv3(i) + i) * 30);
  Shared.WazaY = static_cast<std::int16_t>(i % 2 != 0 ? 90 : 180);
}

void DrawFlameDanceSword(std::int16_t f) { DrawCrossing(f, 96, 96, "snd3"); }

void DrawIceRockSword(std::int16_t f) { DrawCrossing(f, 96, 120, "snd10"); }

void DrawPowerBreak(std::int16_t f) {
  SetWazaTargetPos();
  AimAtBigEnemy();
  DrawHero(ActingX, ActingY);
  const int x = Shared.WazaX, y = Shared.WazaY;
  if (f >= 6 && f <= 13) {
    Sound::Play("snd9");
    DrawCell(24 * ((f - 5) % 8), 96, x, y, 64, 64);
  } else {
    // Four fragments flying apart diagonally.
    DrawCell(24, 96, x + 10 - 2 * f, y + 10 - 2 * f, 36, 36);
    DrawCell(24, 96, x + 10 + 2 * f, y + 10 - 2 * f, 36, 36);
    DrawCell(24, 96, x + 10 - 2 * f, y + 10 + 2 * f, 36, 36);
    DrawCell(24, 96, x + 10 + 2 * f, y + 10 + 2 * f, 36, 36);
  }
}

void DrawEarthSword(std::int16_t f) {
  SetWazaTargetPos();
  AimAtBigEnemy();
  DrawHero(ActingX, ActingY);
  const int x = Shared.WazaX, y = Shared.WazaY;
  if (f < 16) {
    Sound::Play("snd9");
    DrawCell(48, 0, x - 20, y + 20 - 10 * (f - 6), 64, 64);
  } else {
    // The first rock's rumble is cut short as the second rock rises.
    if (f == 16) {
      Sound::Close("snd9");
      Sound::Play("snd10");
    }
    DrawCell(72, 0, x + 20, y + 20 - 10 * (f - 16), 64, 64);
    if (f == 24) Reopen("snd9");
  }
}

void DrawThunderSlash(std::int16_t f) {
  SetWazaTargetPos();
  for (int j = 0; j <= 3; ++j) {
    if (f >= 6 && f <= 12) {
      // The four copies rise.
      DrawHero(ActingX, 140 - 15 * (j + f - 5));
    } else if (f >= 13 && f <= 22) {
      // Then dive to the left, holding still a moment at the top.
      if (f == 14) platform::Clock::Sleep(ThunderDivePauseMs);
      if (f == 22) {
        AimAtBigEnemy();
        Sound::Play("snd2");
        DrawSlash();
      }
      DrawHero(355 - 30 * (j + f - 12), 35 + 10 * (j + f - 12));
    } else {
      DrawHero(355 + f - j, 30 + 2 * f - j);
    }
  }
}

void DrawCleave(std::int16_t f) {
  SetWazaTargetPos();
  AimAtBigEnemy();
  if (f < 15) {
    DrawHero(ActingX, ActingY);
  } else {
    // Four copies rushing off to the left.
    for (int j = 0; j <= 3; ++j) DrawHero(355 - 20 * (f - j), 140);
  }
  if (f == 20) Sound::Play("snd2");
  if (f > 20) DrawSlash();
}

void DrawDarkSlash(std::int16_t f) {
  SetWazaTargetPos();
  Battle->Picture1.BoxFilled(0, 146 - 4 * f, 432, 146 + 4 * f, QColor(0, 0, 0));
  if (f >= 20) {
    AimAtBigEnemy();
    if (f == 20 || f == 22) Sound::Play("snd2");
    DrawSlash();
  }
}

void DrawCircleSlash(std::int16_t f) {
  SetWazaTargetPos();
  AimAtBigEnemy();
  const int x = Shared.WazaX, y = Shared.WazaY;
  Sound::Play("snd2");
  DrawCell(96, 96, Round(x + 20 + 10 * std::cos(f)), Round(y + 20 + 5 * std::sin(f)), 48, 48);
  // Thirteen copies of the hero round a circle, at angles that turn with the frame.
  for (int a = 0; a <= 360; a += 30) {
    double angle = static_cast<double>(a * f);
    DrawHero(Round(x + 10 + 50 * std::cos(angle)), Round(y + 50 * std::sin(angle)), 48, 64);
  }
}

void DrawDeathblow(std::int16_t f) {
  SetWazaTargetPos();
  if (f < 16) {
    DrawHero(ActingX, ActingY);
    return;
  }
  Sound::Play("snd9");
  BattleAction::DrawTargetHit();
  AimAtBigEnemy();
  const int x = Shared.WazaX, y = Shared.WazaY;
  // Six stars fanning out to the left in a zigzag.
  for (int j = 0; j <= 5; ++j) DrawCell(96, 24, x + 34 - j * f, j % 2 == 0 ? y + 4 + f : y + 4 - f, 48, 48);
  DrawHero(x + 64, y);
}

void DrawTrueDemonSlash(std::int16_t f) {
  SetWazaTargetPos();
  AimAtBigEnemy();
  const int x = Shared.WazaX, y = Shared.WazaY;
  if (f <= 15) {
    if (f == 6) Sound::Play("snd10");
    if (f == 8) Battle->Picture1.BoxFilled(0, 0, 480, 288, QColor(255, 255, 255));
    // Two pairs of copies closing in from the corners, one of each pair
    // facing the other way.
    for (int i = 0; i <= 1; ++i) {
      int cy = i == 0 ? 11 * (f - 5) : 210 - 11 * (f - 5);
      DrawHero(390 - 20 * (f - 5), cy);
      DrawHero(20 * (f - 5), cy, 40, 56, FacingRightRow);
    }
  } else {
    // The first blast's ice is cut short by the great blast.
    if (f == 16) {
      Sound::Close("snd10");
      Sound::Play("snd4");
    }
    int s = 30 * (f - 16) + 48;
    DrawCell(24, 72, x + 32 - 15 * (f - 16), y + 16 - 15 * (f - 16), s, s);
    if (f == 24) Reopen("snd10");
  }
}

}  // namespace WazaAction
