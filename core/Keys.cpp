// The arrow keys: one direction walks at a time; keys held behind it resume,
// most recently overridden first, when it is released.
#include "core/Main.h"
#include "core/State.h"

namespace {

// Directions by their number: 1 up, 2 down, 3 left, 4 right.
constexpr int NoDirection = 0;

int DirectionOfKey(int keyCode) {
  switch (keyCode) {
    case platform::KeyUp: return 1;
    case platform::KeyDown: return 2;
    case platform::KeyLeft: return 3;
    case platform::KeyRight: return 4;
    default: return NoDirection;
  }
}

bool& Moving(int d) {
  bool* flags[] = {nullptr, &Shared.MoveUp, &Shared.MoveDown, &Shared.MoveLeft, &Shared.MoveRight};
  return *flags[d];
}

bool& Held(int d) {
  bool* flags[] = {nullptr, &Shared.HeldUp, &Shared.HeldDown, &Shared.HeldLeft, &Shared.HeldRight};
  return *flags[d];
}

std::int16_t RowOf(int d) {
  const std::int16_t rows[] = {0, FaceUp, FaceDown, FaceLeft, FaceRight};
  return rows[d];
}

int ActiveDirection() {
  for (int d = 1; d <= 4; ++d)
    if (Moving(d)) return d;
  return NoDirection;
}

// The first held direction, in the order up, down, left, right, that is
// neither a nor b.
int FirstHeldExcept(int a, int b) {
  for (int d = 1; d <= 4; ++d)
    if (d != a && d != b && Held(d)) return d;
  return NoDirection;
}

}  // namespace

void Main::Form_KeyDown(int keyCode, int /*shift*/) {
  int k = DirectionOfKey(keyCode);
  if (k == NoDirection) return;
  int active = ActiveDirection();
  if (active != NoDirection && active != k) {
    Moving(active) = false;
    Held(active) = true;
    LastHeldKey = static_cast<std::int16_t>(active);
  }
  Moving(k) = true;
  Shared.FacingRow = RowOf(k);
}

void Main::Form_KeyUp(int keyCode, int /*shift*/) {
  int k = DirectionOfKey(keyCode);
  if (k == NoDirection) {
    if (ActiveDirection() == NoDirection) LastHeldKey = 0;
    return;
  }
  if (Moving(k)) {
    Moving(k) = false;
    int h = LastHeldKey;
    if (h != NoDirection && h != k) {
      Moving(h) = true;
      Held(h) = false;
      Shared.FacingRow = RowOf(h);
      int next = FirstHeldExcept(k, h);
      if (next != NoDirection) LastHeldKey = static_cast<std::int16_t>(next);
    }
    if (ActiveDirection() == NoDirection) LastHeldKey = 0;
  } else {
    Held(k) = false;
    if (LastHeldKey == k) LastHeldKey = static_cast<std::int16_t>(FirstHeldExcept(k, k));
  }
}
