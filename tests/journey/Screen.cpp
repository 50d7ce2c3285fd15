/*
 * Moves the game's manual clock one millisecond at a time and runs Qt's event loop after every
 * millisecond in which a timer fired, so each tick is timed together with its repaint; the slowest
 * such tick is kept with the titles of the windows then visible. The Compare methods take what a
 * window or game view shows, draw it again with platform::UseDrawingCaches(false), and report
 * differing pixels through Difference. The map and battle checks copy the view's earlier picture
 * back, so the run goes on from what the ticks left. An application-wide event filter counts paint
 * events, and Figures turns the collected numbers into a report.
 */
#include "tests/journey/Screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBackingStore>
#include <QDir>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iomanip>
#include <sstream>

#include "battle/Battle.h"
#include "battle/BattleModules.h"
#include "core/CharAct.h"
#include "core/Main.h"
#include "core/State.h"
#include "platform/Clock.h"
#include "platform/DrawCaches.h"
#include "platform/Picture.h"

namespace Journey {

// Counts every paint event delivered to any object while it lives; the filter returns false, so
// each event still reaches its widget.
class Screen::PaintCounter : public QObject {
 public:
  PaintCounter() { QApplication::instance()->installEventFilter(this); }
  ~PaintCounter() override { QApplication::instance()->removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* ev) override {
    paints += ev->type() == QEvent::Paint;
    return false;
  }
  std::uint64_t paints = 0;
};

Screen::Screen() : counter_(std::make_unique<PaintCounter>()) {}
Screen::~Screen() = default;
Screen::Screen(Screen&&) noexcept = default;
Screen& Screen::operator=(Screen&&) noexcept = default;

// A moved-from Screen has no counter and reports 0.
std::uint64_t Screen::Paints() const { return counter_ ? counter_->paints : 0; }

void Screen::Paint() { QApplication::processEvents(); }

void Screen::Advance(int ms) {
  using Clock = std::chrono::steady_clock;
  // What the player's clicks and keys changed is painted before the next
  // tick, as the program paints once their handlers return.
  Paint();
  // A millisecond in which no timer fired is neither painted nor timed, so tickMs holds one entry
  // per firing step.
  for (int step = 0; step < ms; ++step) {
    const std::uint64_t ticks = platform::Clock::TicksFired();
    const Clock::time_point start = Clock::now();
    platform::Clock::Advance(1);
    if (platform::Clock::TicksFired() == ticks) continue;
    Paint();
    const double took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // The first timed tick always becomes the slowest; after that only a strictly longer one
    // replaces it.
    if (tickMs.empty() || took > slowest_) {
      slowest_ = took;
      slowestAt_ = platform::Clock::Now();
      slowestIn_.clear();
      for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) continue;
        // Builds a list such as "Field", "Battle" of the visible windows at that moment.
        slowestIn_ += (slowestIn_.empty() ? "\"" : ", \"") + window->windowTitle().toStdString() + "\"";
      }
    }
    tickMs.push_back(took);
  }
}

namespace {

// What a window shows: the pixels of its backing store, which the window
// system is given as they are.
QImage Shown(QWidget* window) {
  QBackingStore* store = window->backingStore();
  // Only a backing store that paints into a QImage has pixels to read; otherwise a null image
  // comes back, which CompareWindows reports as no picture.
  if (!store || !store->paintDevice() || store->paintDevice()->devType() != QInternal::Image) return {};
  return static_cast<const QImage*>(store->paintDevice())->convertToFormat(QImage::Format_RGB32);
}

// The control drawn at a point of a window, for the report.
std::string ControlAt(QWidget* window, QPoint at) {
  // childAt gives the deepest child at the point, and null when only the window itself is there.
  QWidget* w = window->childAt(at);
  if (!w) return "the window itself";
  std::string what = w->metaObject()->className();
  if (auto* label = qobject_cast<QLabel*>(w)) what += " \"" + label->text().toStdString() + "\"";
  if (auto* button = qobject_cast<QAbstractButton*>(w)) what += " \"" + button->text().toStdString() + "\"";
  // The control's rectangle is given in the window's coordinates, the same ones as the pixel
  // positions in the report.
  const QRect r(w->mapTo(window, QPoint()), w->size());
  return what + " at " + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
         "x" + std::to_string(r.height());
}

// Keeps both pictures of a difference when LF_JOURNEY_DIFFS names a folder.
void KeepPictures(const std::string& what, const QImage& shown, const QImage& fresh) {
  const char* folder = std::getenv("LF_JOURNEY_DIFFS");
  if (!folder) return;
  // Numbers the pairs across the whole run so later saves don't overwrite earlier ones; the file
  // name keeps at most 40 characters of what.
  static int n = 0;
  const QString base = QDir(folder).filePath(QString::number(++n) + "-" + QString::fromStdString(what).left(40));
  shown.save(base + "-shown.png");
  fresh.save(base + "-fresh.png");
}

}  // namespace

namespace {

struct Differing {
  long long count = 0;
  QRect box;
  QPoint first{-1, -1};
};

Differing Compare(const QImage& shown, const QImage& fresh, const QRect& skip) {
  Differing d;
  for (int y = 0; y < shown.height(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(fresh.constScanLine(y));
    for (int x = 0; x < shown.width(); ++x) {
      // Masking with 0xffffff ignores alpha, so only the colour counts; pixels inside skip are
      // never counted. Difference checks beforehand that the sizes match.
      if (((a[x] ^ b[x]) & 0xffffff) == 0 || skip.contains(x, y)) continue;
      // The post-increment records the first differing pixel in row-major order, only when count
      // was still 0.
      if (d.count++ == 0) d.first = QPoint(x, y);
      // Uniting one-pixel rectangles grows the bounding box: differences at 3,5 and 10,2 give a
      // box at 3,2 of 8x4.
      d.box |= QRect(x, y, 1, 1);
    }
  }
  return d;
}

}  // namespace

std::string Difference(const QImage& shown, const QImage& fresh, const QRect& skip) {
  if (shown.size() != fresh.size()) {
    return "sizes differ: " + std::to_string(shown.width()) + "x" + std::to_string(shown.height()) + " shown, " +
           std::to_string(fresh.width()) + "x" + std::to_string(fresh.height()) + " fresh";
  }
  const Differing d = Compare(shown, fresh, skip);
  if (d.count == 0) return {};
  std::ostringstream out;
  // setfill stays in effect, so the second setw(6) also pads with zeros.
  out << d.count << " pixels differ within " << d.box.x() << "," << d.box.y() << " " << d.box.width() << "x"
      << d.box.height() << "; the first at " << d.first.x() << "," << d.first.y() << " shows #" << std::hex
      << std::setw(6) << std::setfill('0') << (shown.pixel(d.first) & 0xffffff) << ", drawn afresh #"
      << std::setw(6) << (fresh.pixel(d.first) & 0xffffff);
  return out.str();
}

std::vector<std::string> Screen::CompareWindows() {
  // Paints pending changes first, so the backing store holds what the screen would show.
  Paint();
  std::vector<std::string> faults;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || !window->windowHandle()) continue;
    const QImage shown = Shown(window);
    if (shown.isNull()) {
      faults.push_back("window \"" + window->windowTitle().toStdString() + "\" has no picture to compare");
      continue;
    }
    ++windowChecks;
    // Caches are off only for the repaint and on again before the fresh picture is read.
    platform::UseDrawingCaches(false);
    // Every control drawn again, as when the window is uncovered.
    window->update();
    for (QWidget* w : window->findChildren<QWidget*>()) w->update();
    Paint();
    platform::UseDrawingCaches(true);
    const QImage fresh = Shown(window);
    const std::string difference = Difference(shown, fresh);
    if (difference.empty()) continue;
    // The first differing pixel is found again to name the control under it; when sizes differ the
    // point 0,0 is used.
    const QPoint first = shown.size() == fresh.size() ? Compare(shown, fresh, {}).first : QPoint();
    const std::string title = window->windowTitle().toStdString();
    KeepPictures(title, shown, fresh);
    faults.push_back("window \"" + title + "\": " + difference + ", in " + ControlAt(window, first));
  }
  return faults;
}

std::string Screen::CompareFieldMap() {
  ++mapChecks;
  platform::PictureBox& view = Main->Picture1;
  // copy() gives an independent image, so redrawing the view can't change drawn.
  const QImage drawn = view.ConstImage().copy();
  platform::UseDrawingCaches(false);
  API::DrawMap();
  platform::UseDrawingCaches(true);
  const QImage fresh = view.ConstImage().copy();
  // Back as the ticks left it, the hero and all.
  platform::BitBlt(view.Image(), 0, 0, drawn.width(), drawn.height(), drawn, 0, 0, platform::SRCCOPY);
  // Skips the hero's sprite: a hero at 100,200 leaves out x 88 to 111 and y 172 to 203.
  const std::string difference = Difference(drawn, fresh, QRect(Shared.HeroX - 12, Shared.HeroY - 28, 24, 32));
  if (!difference.empty()) KeepPictures("map", drawn, fresh);
  return difference;
}

std::string Screen::CompareBattleBackground() {
  ++backgroundChecks;
  platform::PictureBox& view = Battle->Picture1;
  const QImage scene = view.ConstImage().copy();
  auto draw = [&view] {
    BattleAction::DrawBattleBackground();
    // Restores each of the 12 by 8 cells one at a time, as the game's own redraws do.
    for (std::int16_t col = 0; col < 12; ++col)
      for (std::int16_t row = 0; row < 8; ++row) BattleAction::RestoreBackgroundCells(col, row, 1, 1);
    return view.ConstImage().copy();
  };
  // The cached drawing is made first, then the same drawing with caches off, so both start from
  // one background.
  const QImage kept = draw();
  platform::UseDrawingCaches(false);
  const QImage fresh = draw();
  platform::UseDrawingCaches(true);
  platform::BitBlt(view.Image(), 0, 0, scene.width(), scene.height(), scene, 0, 0, platform::SRCCOPY);
  const std::string difference = Difference(kept, fresh);
  if (!difference.empty()) KeepPictures("background", kept, fresh);
  return difference;
}

std::string Screen::CompareBattleEnemy() {
  ++enemyChecks;
  platform::PictureBox& view = Battle->Picture1;
  const QImage scene = view.ConstImage().copy();
  // An unchanged cacheKey after RedrawEnemies means the image was not written, which counts as a
  // redraw left out.
  const qint64 before = view.ConstImage().cacheKey();
  BattleAction::RedrawEnemies();
  if (view.ConstImage().cacheKey() == before) ++enemyChecksHeld;
  const QImage kept = view.ConstImage().copy();
  platform::UseDrawingCaches(false);
  BattleAction::RedrawEnemies();
  platform::UseDrawingCaches(true);
  const QImage fresh = view.ConstImage().copy();
  platform::BitBlt(view.Image(), 0, 0, scene.width(), scene.height(), scene, 0, 0, platform::SRCCOPY);
  const std::string difference = Difference(kept, fresh);
  if (!difference.empty()) KeepPictures("enemy", kept, fresh);
  return difference;
}

std::string Screen::Figures() const {
  std::vector<double> sorted = tickMs;
  std::sort(sorted.begin(), sorted.end());
  std::ostringstream out;
  out << std::fixed << std::setprecision(2);
  out << "ticks timed with their repaint: " << sorted.size() << "; paints: " << Paints() << "\n";
  if (!sorted.empty()) {
    // Index of the 99th percentile, clamped to the last entry: 50 ticks give 4950/100 = 49, the
    // slowest; 1000 ticks give 990.
    const std::size_t p99 = std::min(sorted.size() - 1, sorted.size() * 99 / 100);
    // Counts ticks longer than 16 ms, a limit fixed here.
    const auto over = std::count_if(sorted.begin(), sorted.end(), [](double ms) { return ms > 16.0; });
    out << "slowest tick with its repaint: " << sorted.back() << " ms (at " << slowestAt_ << " ms on the clock, in "
        << slowestIn_ << "); 99th percentile: " << sorted[p99]
        << " ms; ticks over 16 ms: " << over << "\n";
  }
  out << "windows compared with a fresh drawing: " << windowChecks << "; field maps: " << mapChecks
      << "; battle backgrounds: " << backgroundChecks << "; big enemies: " << enemyChecks << " (" << enemyChecksHeld
      << " left out)\n";
  return out.str();
}

}  // namespace Journey
