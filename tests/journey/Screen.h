#pragma once
// The screen of a whole-game run: every tick painted as the program's event
// loop paints it, the time each tick took with its repaint, and the checks
// of what the windows show against a drawing made afresh with every drawing
// cache off.
#include <QImage>
#include <QRect>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QObject;

namespace Journey {

class Screen {
 public:
  Screen();
  ~Screen();
  Screen(Screen&&) noexcept;
  Screen& operator=(Screen&&) noexcept;

  // Moves the manual clock on by ms, one millisecond at a time; after each
  // millisecond in which a timer ticked, runs the event loop once, as the
  // program returns to it after a tick, and notes how long the tick and its
  // repaint took.
  void Advance(int ms);
  // Runs the event loop once: the paints of everything changed since.
  static void Paint();

  // Every visible window as the screen shows it against the same window
  // repainted whole with every drawing cache off: a line for each window
  // that differs.
  std::vector<std::string> CompareWindows();
  // The field's map as the ticks drew it (tiles it held skipped) against
  // the map drawn again copying every tile, outside the hero's sprite.
  std::string CompareFieldMap();
  // The battle's background and each of its cells drawn with the pictures
  // kept shrunk against drawn afresh.
  std::string CompareBattleBackground();
  // A big enemy redrawn at rest as the closing tick of an action redraws it
  // (left out while the view holds it) against drawn afresh; the view is put
  // back as the ticks left it.
  std::string CompareBattleEnemy();

  // The run's figures: ticks timed, the slowest with its repaint, the 99th
  // percentile, the ticks over 16 ms, paints, checks.
  std::string Figures() const;

  std::vector<double> tickMs;  // each tick with its repaint, in milliseconds
  int windowChecks = 0;        // windows compared at the checkpoints
  int mapChecks = 0;
  int backgroundChecks = 0;
  int enemyChecks = 0;
  int enemyChecksHeld = 0;  // of them, those where the redraw was left out

  // The paints Qt delivered to any widget.
  std::uint64_t Paints() const;

 private:
  class PaintCounter;
  std::unique_ptr<PaintCounter> counter_;
  double slowest_ = 0;
  std::int64_t slowestAt_ = 0;
  std::string slowestIn_;  // the windows shown then
};

// The pixels where two pictures of one size differ, outside `skip`: how
// many, their bounding box and the first, or empty when they agree.
std::string Difference(const QImage& shown, const QImage& fresh, const QRect& skip = {});

}  // namespace Journey
