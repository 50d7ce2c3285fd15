// The light window pictures that labels are written over: status bar,
// message window, the two name plates and the victory panel. All share one
// frame: a dark rim, a bevel lit from the upper left, a dithered fill.
#include <QPainter>

#include "Pictures.h"

namespace art {
namespace {

struct FrameStyle {
  char rim, light, shade, fillTop, fillBottom, trim;
};

constexpr FrameStyle kParchment{'K', 'W', 'J', 'U', 'u', 'o'};
constexpr FrameStyle kSilver{'K', 'W', '3', '5', '4', 'R'};

void fillDither(QImage& img, const Palette& pal, QRect r, char top, char bottom) {
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      double t = r.height() > 1 ? double(y - r.top()) / (r.height() - 1) : 0.0;
      img.setPixel(x, y, pal(dither(x, y, t * 0.85) ? bottom : top));
    }
}

void frame(QImage& img, const Palette& pal, QRect r, const FrameStyle& s) {
  QPainter p(&img);
  p.setPen(Qt::NoPen);
  p.fillRect(r, pal.color(s.rim));
  QRect in = r.adjusted(1, 1, -1, -1);
  p.fillRect(in, pal.color(s.shade));
  p.fillRect(QRect(in.left(), in.top(), in.width() - 1, in.height() - 1), pal.color(s.light));
  p.end();
  fillDither(img, pal, in.adjusted(1, 1, -1, -1), s.fillTop, s.fillBottom);
  // A fine trim line inside the bevel, with small diamonds at the corners.
  QPainter q(&img);
  QRect trim = in.adjusted(3, 3, -3, -3);
  q.setPen(pal.color(s.trim));
  q.drawRect(trim.adjusted(0, 0, -1, -1));
  for (QPoint c : {trim.topLeft(), QPoint(trim.right() - 1, trim.top()), QPoint(trim.left(), trim.bottom() - 1),
                   QPoint(trim.right() - 1, trim.bottom() - 1)}) {
    q.fillRect(c.x() - 1, c.y(), 3, 1, pal.color(s.trim));
    q.fillRect(c.x(), c.y() - 1, 1, 3, pal.color(s.trim));
    q.fillRect(c.x(), c.y(), 1, 1, pal.color(s.light));
  }
}

// A sunken well, for the portrait places.
void well(QImage& img, const Palette& pal, QRect r) {
  QPainter p(&img);
  p.fillRect(r, pal.color('j'));
  p.fillRect(r.adjusted(1, 1, 0, 0), pal.color('W'));
  p.fillRect(r.adjusted(1, 1, -1, -1), pal.color('u'));
}

}  // namespace

QImage statusBar(const Sources& src) {
  QImage img = blank(480, 48, src.pal('K'));
  // One half per character; the portrait covers the left 48 pixels of each.
  for (int half = 0; half < 2; ++half) {
    QRect r(half * 240, 0, 240, 48);
    frame(img, src.pal, r, kParchment);
    well(img, src.pal, QRect(r.left() + 50, 5, 186, 38));
  }
  return img;
}

// The face of a scene line sits in a box of its own that shows only with it
// (Main.FaceBox): the window itself is plain, so that a found item's text
// runs over nothing.
QImage messageWindow(const Sources& src) {
  QImage img = blank(336, 64, src.pal('K'));
  frame(img, src.pal, img.rect(), kParchment);
  return img;
}

QImage skillPlate(const Sources& src) {
  QImage img = blank(200, 48, src.pal('K'));
  frame(img, src.pal, img.rect(), kParchment);
  return img;
}

QImage enemyAttackPlate(const Sources& src) {
  QImage img = blank(200, 48, src.pal('K'));
  frame(img, src.pal, img.rect(), kSilver);
  return img;
}

QImage victoryPanel(const Sources& src) {
  QImage img = blank(336, 93, src.pal('K'));
  frame(img, src.pal, img.rect(), kParchment);
  // Gold rules between the experience line and the two rows of level and mastery news.
  QPainter p(&img);
  for (int y : {36, 61}) {
    p.fillRect(12, y, 312, 1, src.pal.color('o'));
    p.fillRect(12, y + 1, 312, 1, src.pal.color('W'));
  }
  return img;
}

}  // namespace art
