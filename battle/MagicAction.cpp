// The heroine's ten spells, one frame per battle tick (frames 6 to 24). Each
// frame draws over the last; the action sequence wipes it all at tick 26.
#include <cmath>
#include <cstddef>
#include <string>

#include "battle/Battle.h"
#include "battle/BattleModules.h"
#include "core/Sound.h"
#include "core/State.h"
#include "core/W_M_Name.h"
#include "platform/Random.h"

namespace {

// The effect sheet's masks lie this far right of their cells.
constexpr int EffectMaskOffset = 192;
constexpr int EffectCell = 24;
constexpr int SkillCount = 10;

// Draws effect cell (a, b) masked at (x, y), stretched to w x h.
void DrawCell(int a, int b, int x, int y, int w = EffectCell, int h = EffectCell) {
  platform::StretchBlt(Battle->Picture1, x, y, w, h, Battle->Picture8, a + EffectMaskOffset, b, EffectCell,
                       EffectCell, platform::SRCPAINT);
  platform::StretchBlt(Battle->Picture1, x, y, w, h, Battle->Picture8, a, b, EffectCell, EffectCell,
                       platform::SRCAND);
}

// The largest whole number not above r * n + m, for a fresh draw r.
int Draw(double n, double m) { return static_cast<int>(std::floor(static_cast<double>(platform::Rnd()) * n + m)); }

// -1 on frames 6, 10, 14, 18, 22 and +1 on the frames between, so that a
// shake is back at rest after frame 24.
int ShakeSign(int f) { return (f / 2) % 2 == 0 ? 1 : -1; }

void ShakeSideways(int f, int twips) {
  auto& view = Battle->Picture1;
  view.setLeftTwips(view.LeftTwips() + static_cast<float>(ShakeSign(f) * twips));
}

void ShakeUpDown(int f, int twips) {
  auto& view = Battle->Picture1;
  view.setTopTwips(view.TopTwips() + static_cast<float>(ShakeSign(f) * twips));
}

// The one-enemy spells aim at the chosen enemy, or at the big enemy's middle.
void AimAtTarget() {
  MagicAction::SetMagicTargetPos();
  if (BigEnemyBattle()) {
    Shared.MagicX = Shared.MagicBigX;
    Shared.MagicY = Shared.MagicBigY;
  }
}

int FloorDiv3(int i) { return i >= 0 ? i / 3 : -((-i + 2) / 3); }

// The party's corner of the view, where the healing sparkles fall.
int SparkleX() { return Draw(58, 355); }
int SparkleY() { return Draw(108, 130); }

}  // namespace

namespace MagicAction {

void ShowMagicEffect(std::int16_t frame, std::int16_t spell) {
  Battle->Picture9.setVisible(true);
  int line = Battle->List1.ListIndex();
  // A line outside the ten spells names nothing rather than reading past the names.
  Battle->Label20.setCaption(line >= 1 && line <= SkillCount ? Shared.MagicName[static_cast<std::size_t>(line - 1)]
                                                               : std::string());
  switch (spell) {
    case 1: DrawFireBreath(frame); break;
    case 2: DrawAbsoluteZero(frame); break;
    case 3: DrawRefresh(frame); break;
    case 4: DrawEarthquake(frame); break;
    case 5: DrawThunderDescent(frame); break;
    case 6: DrawSunPresenter(frame); break;
    case 7: DrawDarkPressure(frame); break;
    case 8: DrawHealingWind(frame); break;
    case 9: DrawAtomicBomb(frame); break;
    case 10: DrawGeoSplit(frame); break;
    default: break;
  }
  Battle->Picture1.Refresh();
}

void SetMagicTargetPos() {
  Shared.MagicBigX = 120;
  Shared.MagicBigY = 140;
  int i = Battle->List2.ListIndex();
  Shared.MagicX = static_cast<std::int16_t>((FloorDiv3(i) + i) * 30);
  Shared.MagicY = static_cast<std::int16_t>(i % 2 == 0 ? 180 : 90);
}

void DrawFireBreath(std::int16_t f) {
  AimAtTarget();
  if (f == 6) Sound::Play("snd3");
  DrawCell(96, 96, Shared.MagicX, Shared.MagicY, 96, 96);
}

void DrawAbsoluteZero(std::int16_t f) {
  AimAtTarget();
  // The shards close in by 8 pixels a frame, then snap together and hold.
  int d = f <= 12 ? 4 * f : 64;
  if (f == 14) Sound::Play("snd10");
  for (int i = 0; i <= 3; ++i) {
    int x = Shared.MagicX - 60 + 120 * (i % 2) + (i % 2 == 0 ? d : -d);
    int y = Shared.MagicY - 60 + 120 * (i / 2) + ((i / 2) % 2 == 0 ? d : -d);
    DrawCell(96, 120, x, y, 48, 48);
  }
}

void DrawRefresh(std::int16_t f) {
  platform::Randomize();
  if (f == 6) Sound::Play("snd5");
  for (int n = 0; n < 6; ++n) {
    int x = SparkleX();
    int y = SparkleY();
    DrawCell(24, 0, x, y);
  }
}

void DrawEarthquake(std::int16_t f) {
  if (f == 6) Sound::Play("snd6");
  ShakeSideways(f, 50);
}

void DrawThunderDescent(std::int16_t f) {
  if (f != 10) return;
  Sound::Play("snd8");
  Battle->Picture1.BoxFilled(0, 0, 480, 288, QColor(255, 255, 255));
}

void DrawSunPresenter(std::int16_t f) {
  Sound::Play("snd3");
  int s = 16 * f + 48;
  DrawCell(0, 72, 150 - 8 * f, 140 - 8 * f, s, s);
  ShakeUpDown(f, 20);
}

void DrawDarkPressure(std::int16_t f) {
  Sound::Play("snd9");
  // A white-rimmed darkness, filled with the view's black, sinking from the
  // top right.
  Battle->Picture1.Circle(300 - 2 * f, 10 * f - 150, 250, QColor(255, 255, 255));
  ShakeUpDown(f, 20);
}

void DrawHealingWind(std::int16_t f) {
  if (f == 6) Sound::Play("snd5");
  platform::Randomize();
  for (int n = 0; n < 6; ++n) {
    int x1 = SparkleX();
    int y1 = SparkleY();
    int x2 = SparkleX();
    int y2 = SparkleY();
    DrawCell(24, 0, x1, y1);
    DrawCell(24, 96, x2, y2);
  }
}

void DrawAtomicBomb(std::int16_t f) {
  if (f == 6) Sound::Play("snd4");
  for (int j = 0; j <= 10; ++j) {
    double a = 20.0 * j + f;
    int x = static_cast<int>(std::nearbyint(6.0 * f * std::cos(a) + 150));
    int y = static_cast<int>(std::nearbyint(4.0 * f * std::sin(a) + 140));
    DrawCell(0, 24 * (f % 4), x, y, 64, 64);
  }
}

void DrawGeoSplit(std::int16_t f) {
  platform::Randomize();
  Sound::Play("snd4");
  ShakeUpDown(f, 20);
  // A band across the view, from yellow towards white as it widens.
  Battle->Picture1.BoxFilled(0, 146 - 4 * f, 432, 146 + 4 * f, QColor(255, 255, 10 * f));
  for (int n = 0; n < 11; ++n) {
    int x = Draw(350, 0);
    int y = Draw(230, 50);
    int s = Draw(48, 24);
    DrawCell(0, 72, x, y, s, s);
  }
}

}  // namespace MagicAction
