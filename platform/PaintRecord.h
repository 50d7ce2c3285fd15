#pragma once
// Buttons and tab bars lay their captions out and run the style's drawing on
// every paint, though they mostly look just as they did the paint before.
// This keeps what such a control drew, with what lay under it then, and
// copies it back when both come again.
#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <cstddef>
#include <functional>

class QPaintDevice;
class QPaintEvent;
class QPalette;
class QPushButton;
class QStyle;
class QTabBar;
class QWidget;

namespace platform {

class PaintRecord {
 public:
  // Where the widget's paint goes: the device it is redirected to and the
  // offset of that redirection, and whether it paints through a painter
  // lent to it (then the device's pixels may not map to the widget's).
  struct Target {
    QPaintDevice* device = nullptr;
    QPoint offset;
    bool shared = false;
  };
  // Paints the widget: copies a record back when its look (every input of
  // its drawing but what lies under it; empty when that can't be told) and
  // the pixels under the part asked for are those of a record, and otherwise
  // runs `draw` and records what it drew. Records are shared by every
  // control with the same look.
  void Paint(QWidget& widget, const QPaintEvent& event, const Target& target, const QByteArray& look,
             const std::function<void()>& draw);
  // How many paints were copied from a record, and how many drawn.
  int Replayed() const { return replayed_; }
  int Drawn() const { return drawn_count_; }

 private:
  int replayed_ = 0;
  int drawn_count_ = 0;
};

// Whether the style is Fusion itself, not a style over it: Fusion draws
// nothing that moves, and any two of it draw alike.
bool IsFusion(const QStyle* style);

// The colours of every group and role, or nothing when a brush is more than
// a colour: part of a look.
QByteArray PaletteLook(const QPalette& palette);

// A push button and a tab bar that paint from their records.
QPushButton* NewRecordedButton();
QTabBar* NewRecordedTabBar(QWidget* parent);
// Makes tab i of such a tab bar current without laying its tabs out again.
void SetCurrentTabInPlace(QTabBar* bar, int i);
// The record behind one of them (for tests and benchmarks).
const PaintRecord* RecordOf(QWidget* widget);
// With records off every paint draws afresh and records nothing (tests
// compare what a control copies back with what it draws).
void UsePaintRecords(bool on);
void ForgetPaintRecords();
// The bytes of pixels the records hold, and the most they may hold.
std::size_t PaintRecordBytes();
inline constexpr std::size_t PaintRecordsMostBytes = std::size_t{4} << 20;

}  // namespace platform
