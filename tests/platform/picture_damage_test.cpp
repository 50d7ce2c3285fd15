#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/Form.h"
#include "platform/Picture.h"
#include "tests/platform/StretchReference.h"
#include "tests/support/GameTest.h"
#include "tests/support/WindowPixels.h"

namespace {

using testing_support::Differing;
using testing_support::Settle;
using testing_support::WindowShows;

using stretch_reference::Noise;

class DamageHost : public platform::Form {
 public:
  DamageHost() : platform::Form("DamageHost", 140, 120) {}
  platform::PictureBox View{*this, 4, 4, 104, 84, platform::PictureBorder::Sunken};
};
platform::FormRef<DamageHost> DamageWin;

// The box's whole 100x80 image drawn over with noise and shown.
void ShowNoise(platform::PictureBox& p, unsigned seed) {
  platform::BitBlt(p.Image(), 0, 0, 100, 80, Noise(100, 80, seed), 0, 0, platform::SRCCOPY);
  p.Refresh();
  Settle();
}

// Keeps what the screen shows of a box: each paint copies the repainted
// parts of the box's image, as they are when painted.
class ScreenCopy : public QObject {
 public:
  ScreenCopy(platform::PictureBox& p, int border) : shown(p.ConstImage().copy()), box_(p), border_(border) {
    p.Widget()->installEventFilter(this);
  }
  ~ScreenCopy() override { box_.Widget()->removeEventFilter(this); }
  QImage shown;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == box_.Widget() && e->type() == QEvent::Paint) {
      QPainter painter(&shown);
      for (const QRect& r : static_cast<QPaintEvent*>(e)->region()) {
        const QRect area = r.translated(-border_, -border_).intersected(shown.rect());
        painter.drawImage(area.topLeft(), box_.ConstImage(), area);
      }
    }
    return false;
  }

 private:
  platform::PictureBox& box_;
  int border_;
};

// Copies into parts that lie inside, around, across and beside each other,
// all before one refresh: every pixel changed reaches the screen, whichever
// part came first and however many there are.
class PictureDamageTest : public GameTest {};

TEST_F(PictureDamageTest, EveryChangedPixelIsShownWhateverWayTheDrawnPartsOverlap) {
  DamageWin->Show();
  auto& p = DamageWin->View;
  ASSERT_EQ(p.ConstImage().size(), QSize(100, 80));
  struct Case {
    const char* what;
    std::vector<QRect> parts;  // drawn on in this order
  };
  std::vector<QRect> many;  // sixteen small parts, then one round three of them, then more
  for (int i = 0; i < 16; ++i) many.emplace_back(6 * i, (i % 4) * 18, 4, 4);
  many.emplace_back(0, 0, 20, 60);
  for (int i = 0; i < 3; ++i) many.emplace_back(10 + 25 * i, 70, 6, 6);
  const Case cases[] = {
      {"a small part, then one round it", {QRect(10, 10, 8, 6), QRect(4, 4, 40, 30)}},
      {"a big part, then one inside it", {QRect(4, 4, 40, 30), QRect(10, 10, 8, 6)}},
      {"two small parts, then one round both, then one across it",
       {QRect(10, 10, 8, 6), QRect(30, 20, 5, 5), QRect(6, 6, 40, 30), QRect(36, 26, 30, 30)}},
      {"one part across another, each reaching out of the other",
       {QRect(10, 10, 30, 20), QRect(20, 5, 10, 40)}},
      {"a part round one and beside another", {QRect(50, 50, 4, 4), QRect(60, 10, 4, 4), QRect(40, 40, 30, 30)}},
      {"a figure drawn again a few pixels off, its old place after it",
       {QRect(20, 12, 40, 50), QRect(22, 10, 42, 52), QRect(60, 60, 3, 3)}},
      {"two parts overlapping much, the second reaching out on two sides",
       {QRect(30, 20, 30, 30), QRect(27, 23, 30, 30)}},
      {"the same part twice", {QRect(30, 30, 12, 12), QRect(30, 30, 12, 12)}},
      {"a part round all before it, then a part round that", {QRect(20, 20, 4, 4), QRect(18, 18, 10, 10),
                                                              QRect(10, 10, 40, 40)}},
      {"a part reaching out of the image round one inside", {QRect(90, 70, 6, 6), QRect(80, 60, 40, 40)}},
      {"more parts than are kept apart", many},
  };
  unsigned seed = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowNoise(p, ++seed);
    ScreenCopy screen(p, 2);
    ASSERT_EQ(Differing(screen.shown, p.ConstImage()), 0);
    // Each part gets its own noise: a later part over an earlier one
    // leaves the earlier's pixels changed where it does not reach.
    for (const QRect& r : c.parts) {
      platform::BitBlt(p.Image(), r.x(), r.y(), r.width(), r.height(), Noise(r.width(), r.height(), ++seed), 0, 0,
                       platform::SRCCOPY);
    }
    const QImage drawn = p.ConstImage().copy();
    p.Refresh();
    Settle();
    EXPECT_EQ(Differing(screen.shown, drawn), 0);
  }
}

// Counts a widget's paints.
class PaintCount : public QObject {
 public:
  explicit PaintCount(QWidget* w) : widget_(w) { w->installEventFilter(this); }
  ~PaintCount() override { widget_->removeEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == widget_ && e->type() == QEvent::Paint) ++paints;
    return false;
  }

 private:
  QWidget* widget_;
};

// A box shaken about as the battle's view is, drawn on between moves: the
// window shows the box's image where the box lands and its own background
// where the box was, and a refresh after a move paints only what changed.
TEST_F(PictureDamageTest, AMovedBoxIsShownWhereItLandsAndNotWhereItWas) {
  DamageWin->setBackColor(QColor(40, 90, 160));
  DamageWin->Show();
  auto& p = DamageWin->View;
  QWidget* window = p.Widget()->window();
  struct Step {
    const char* what;
    float dx, dy;               // twips
    std::vector<QRect> parts;  // drawn on after the move
  };
  const Step steps[] = {
      {"down a pixel, nothing drawn", 0, 15, {}},
      {"up three pixels, drawn on across the top", 0, -45, {QRect(0, 0, 100, 10)}},
      {"right two pixels, drawn on in the middle", 30, 0, {QRect(30, 30, 20, 20)}},
      {"left and down, drawn on in two corners", -45, 30, {QRect(0, 0, 8, 8), QRect(90, 70, 10, 10)}},
      {"far off its old place", 450, 300, {QRect(10, 10, 30, 5)}},
      {"back to where it started, nearly all drawn on", -435, -300, {QRect(2, 2, 96, 76)}},
  };
  unsigned seed = 40;
  ShowNoise(p, seed);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    const QPoint from = p.Widget()->pos();
    p.setLeftTwips(p.LeftTwips() + s.dx);
    p.setTopTwips(p.TopTwips() + s.dy);
    for (const QRect& r : s.parts) {
      platform::BitBlt(p.Image(), r.x(), r.y(), r.width(), r.height(), Noise(r.width(), r.height(), ++seed), 0, 0,
                       platform::SRCCOPY);
    }
    p.Refresh();
    Settle();
    ASSERT_NE(p.Widget()->pos(), from);
    const QImage shows = WindowShows(window);
    const QImage fresh = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(Differing(shows, fresh), 0);
    // Where the box was and is no longer, the window's own background.
    const QRegion left = QRegion(QRect(from, p.Widget()->size())) - p.Widget()->geometry();
    ASSERT_FALSE(left.isEmpty());
    for (const QRect& r : left) EXPECT_EQ(shows.pixel(r.center()), QColor(40, 90, 160).rgb());
    // The screen's copy of the image is up to date: drawn over and put back
    // as it was, the image has not changed, so a refresh paints nothing.
    PaintCount count(p.Widget());
    const QImage same = p.ConstImage().copy();
    platform::BitBlt(p.Image(), 0, 0, 100, 80, Noise(100, 80, ++seed), 0, 0, platform::SRCCOPY);
    platform::BitBlt(p.Image(), 0, 0, 100, 80, same, 0, 0, platform::SRCCOPY);
    p.Refresh();
    Settle();
    EXPECT_EQ(count.paints, 0);
  }
}

// What the screen shows of a box's image: its part of the window's backing
// store, where the toolkit's paints have put it.
QImage OnScreen(platform::PictureBox& p, int border) {
  QWidget* window = p.Widget()->window();
  QBackingStore* store = window->backingStore();
  if (!store || !store->paintDevice() || store->paintDevice()->devType() != QInternal::Image) return {};
  const auto& all = *static_cast<const QImage*>(store->paintDevice());
  const QPoint at = p.Widget()->mapTo(window, QPoint(border, border));
  return all.copy(QRect(at, p.ConstImage().size())).convertToFormat(QImage::Format_RGB32);
}

// Parts far apart, so that a refresh asks for each by itself rather than
// for one rectangle round them all.
const std::vector<QRect> FarParts = {QRect(0, 0, 9, 7), QRect(88, 70, 12, 10), QRect(60, 3, 5, 30)};

void DrawParts(platform::PictureBox& p, const std::vector<QRect>& parts, unsigned& seed) {
  for (const QRect& r : parts) {
    platform::BitBlt(p.Image(), r.x(), r.y(), r.width(), r.height(), Noise(r.width(), r.height(), ++seed), 0, 0,
                     platform::SRCCOPY);
  }
}

// A repaint of parts far apart, each at a corner or an edge of the image
// inside the border: every pixel of every part reaches the screen.
TEST_F(PictureDamageTest, ARepaintOfPartsFarApartShowsEachPartWhole) {
  DamageWin->Show();
  auto& p = DamageWin->View;
  unsigned seed = 40;
  ShowNoise(p, ++seed);
  ASSERT_FALSE(OnScreen(p, 2).isNull());
  ASSERT_EQ(Differing(OnScreen(p, 2), p.ConstImage()), 0);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    DrawParts(p, FarParts, seed);
    p.Refresh();
    Settle();
    EXPECT_EQ(Differing(OnScreen(p, 2), p.ConstImage()), 0);
  }
}

// A box bigger than its window, reaching past all four edges: the window
// shows the part of it inside, and nothing is written past the window's own
// pixels, after the first paint and after repaints of parts at every edge.
class Overhang : public platform::Form {
 public:
  Overhang() : platform::Form("Overhang", 60, 50) {}
  platform::PictureBox View{*this, -10, -6, 104, 84, platform::PictureBorder::Sunken};
};
platform::FormRef<Overhang> OverhangWin;

TEST_F(PictureDamageTest, ABoxReachingPastItsWindowsEdgesShowsItsPartInside) {
  OverhangWin->Show();
  auto& p = OverhangWin->View;
  QWidget* window = p.Widget()->window();
  ASSERT_EQ(window->size(), QSize(60, 50));
  // Each window pixel under the box's image shows the image's pixel there.
  const auto misplaced = [&] {
    const QImage shows = WindowShows(window);
    const QPoint at = p.Widget()->mapTo(window, QPoint(2, 2));
    int n = 0;
    for (int y = 0; y < shows.height(); ++y)
      for (int x = 0; x < shows.width(); ++x) {
        const QPoint in(x - at.x(), y - at.y());
        if (p.ConstImage().rect().contains(in) && shows.pixel(x, y) != p.ConstImage().pixel(in)) ++n;
      }
    return n;
  };
  unsigned seed = 60;
  ShowNoise(p, ++seed);
  EXPECT_EQ(misplaced(), 0);
  // Rendered into a picture smaller than the box, at an offset: only the
  // picture's own pixels are written, in whichever format it holds them.
  const QImage whole = p.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  for (const QImage::Format format :
       {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32}) {
    SCOPED_TRACE(format);
    QImage small(30, 20, format);
    small.fill(0xFF102030);
    p.Widget()->render(&small, QPoint(5, 4));
    small = small.convertToFormat(QImage::Format_RGB32);
    int wrong = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 30; ++x) {
        const QRgb want = x < 5 || y < 4 ? 0xFF102030 : whole.pixel(x - 5, y - 4);
        if (small.pixel(x, y) != want) ++wrong;
      }
    EXPECT_EQ(wrong, 0);
  }
  const std::vector<std::vector<QRect>> rounds = {
      FarParts,
      {QRect(0, 0, 100, 4), QRect(0, 76, 100, 4)},  // across the top and the bottom, past both sides
      {QRect(6, 30, 3, 3), QRect(40, 30, 30, 3)},   // one left of the window, one across its right edge
  };
  for (const auto& parts : rounds) {
    DrawParts(p, parts, seed);
    p.Refresh();
    Settle();
    EXPECT_EQ(misplaced(), 0);
    EXPECT_EQ(Differing(WindowShows(window), window->grab().toImage().convertToFormat(QImage::Format_RGB32)), 0);
  }
}

// The box keeps a copy of what the screen shows, to leave out of a repaint
// what it already shows. Between a refresh and the repaint it asks for,
// the image may be drawn on again, the repaint showing that drawing; the
// copy must follow, or a later drawing back to what the refresh saw would
// not be shown.
TEST_F(PictureDamageTest, WhatIsDrawnBeforeARepaintIsKnownShownAfterIt) {
  DamageWin->Show();
  auto& p = DamageWin->View;
  struct Case {
    const char* what;
    std::function<void(platform::PictureBox&)> between;  // after the refresh, before its repaint
  };
  const QRect part(20, 10, 30, 20);
  const Case cases[] = {
      {"a copy onto the part", [&](platform::PictureBox& b) {
         platform::BitBlt(b.Image(), part.x(), part.y(), part.width(), part.height(), Noise(30, 20, 7), 0, 0,
                          platform::SRCCOPY);
       }},
      {"a copy onto part of it and beside it", [&](platform::PictureBox& b) {
         platform::BitBlt(b.Image(), 40, 25, 30, 30, Noise(30, 30, 8), 0, 0, platform::SRCCOPY);
       }},
      {"a figure over it", [&](platform::PictureBox& b) { b.BoxFilled(15, 5, 45, 25, QColor(10, 200, 30)); }},
      {"a write that does not say where", [&](platform::PictureBox& b) {
         b.Image().setPixel(part.x() + 3, part.y() + 4, 0xFF0000FFu);
         b.Image().setPixel(part.x() + 29, part.y() + 19, 0xFF00FF00u);
       }},
      {"nothing", [](platform::PictureBox&) {}},
  };
  unsigned seed = 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowNoise(p, ++seed);
    const QImage before = p.ConstImage().copy();
    // The part changes and is refreshed; before the repaint, it changes again.
    const QImage refreshed = Noise(part.width(), part.height(), ++seed);
    platform::BitBlt(p.Image(), part.x(), part.y(), part.width(), part.height(), refreshed, 0, 0, platform::SRCCOPY);
    p.Refresh();
    c.between(p);
    Settle();
    // Drawn back to what the refresh saw, then to what came before it.
    platform::BitBlt(p.Image(), part.x(), part.y(), part.width(), part.height(), refreshed, 0, 0, platform::SRCCOPY);
    p.Refresh();
    Settle();
    EXPECT_EQ(Differing(OnScreen(p, 2), p.ConstImage()), 0);
    platform::BitBlt(p.Image(), 0, 0, 100, 80, before, 0, 0, platform::SRCCOPY);
    p.Refresh();
    Settle();
    EXPECT_EQ(Differing(OnScreen(p, 2), before), 0);
  }
}

}  // namespace
