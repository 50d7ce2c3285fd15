#include "platform/Picture.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <utility>

#include "platform/Dispatch.h"
#include "platform/Files.h"

namespace platform {

void BitBlt(QImage& dst, int x, int y, int w, int h, const QImage& src, int sx, int sy, Rop rop) {
  // Clip the block to the source and the destination.
  if (sx < 0) { x -= sx; w += sx; sx = 0; }
  if (sy < 0) { y -= sy; h += sy; sy = 0; }
  if (x < 0) { sx -= x; w += x; x = 0; }
  if (y < 0) { sy -= y; h += y; y = 0; }
  w = std::min({w, dst.width() - x, src.width() - sx});
  h = std::min({h, dst.height() - y, src.height() - sy});
  if (w <= 0 || h <= 0) return;
  for (int row = 0; row < h; ++row) {
    auto* d = reinterpret_cast<quint32*>(dst.scanLine(y + row)) + x;
    const auto* s = reinterpret_cast<const quint32*>(src.constScanLine(sy + row)) + sx;
    switch (rop) {
      case SRCCOPY: std::memcpy(d, s, static_cast<std::size_t>(w) * 4); break;
      case SRCPAINT: for (int i = 0; i < w; ++i) d[i] |= s[i]; break;
      case SRCAND: for (int i = 0; i < w; ++i) d[i] &= s[i]; break;
    }
  }
}

void StretchBlt(QImage& dst, int x, int y, int w, int h, const QImage& src, int sx, int sy, int sw, int sh,
                Rop rop) {
  if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return;
  if (w == sw && h == sh) return BitBlt(dst, x, y, w, h, src, sx, sy, rop);
  // Nearest pixel: destination pixel (i, j) takes source pixel
  // (sx + i * sw / w, sy + j * sh / h).
  for (int j = 0; j < h; ++j) {
    int dy = y + j;
    if (dy < 0 || dy >= dst.height()) continue;
    int srcY = sy + static_cast<int>(static_cast<long long>(j) * sh / h);
    if (srcY < 0 || srcY >= src.height()) continue;
    auto* d = reinterpret_cast<quint32*>(dst.scanLine(dy));
    const auto* s = reinterpret_cast<const quint32*>(src.constScanLine(srcY));
    for (int i = 0; i < w; ++i) {
      int dx = x + i;
      if (dx < 0 || dx >= dst.width()) continue;
      int srcX = sx + static_cast<int>(static_cast<long long>(i) * sw / w);
      if (srcX < 0 || srcX >= src.width()) continue;
      switch (rop) {
        case SRCCOPY: d[dx] = s[srcX]; break;
        case SRCPAINT: d[dx] |= s[srcX]; break;
        case SRCAND: d[dx] &= s[srcX]; break;
      }
    }
  }
}

QImage LoadPicture(const std::string& file, int width, int height) {
  static std::set<std::string> reported;
  std::string path = ProgramFolder() + "/Pictures/" + file;
  QImage img(QString::fromStdString(path));
  if (!img.isNull() && img.width() == width && img.height() == height) {
    return img.convertToFormat(QImage::Format_RGB32);
  }
  if (reported.insert(file).second) {
    if (img.isNull()) {
      std::fprintf(stderr, "Lanternfield: picture %s is missing; drawing it blank.\n", path.c_str());
    } else {
      std::fprintf(stderr, "Lanternfield: picture %s is %dx%d, expected %dx%d; drawing it blank.\n", path.c_str(),
                   img.width(), img.height(), width, height);
    }
  }
  QImage blank(width, height, QImage::Format_RGB32);
  blank.fill(Qt::white);
  return blank;
}

// The widget that shows a picture box's persistent image.
class PictureBox::View : public QWidget {
 public:
  explicit View(PictureBox* box) : box_(box) { setAttribute(Qt::WA_OpaquePaintEvent); }
  void Detach() { box_ = nullptr; }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!box_) return;
    QPainter p(this);
    int b = box_->border_;
    if (b > 0) {
      p.fillRect(rect(), QColor(128, 128, 128));
      p.setPen(QColor(255, 255, 255));
      p.drawLine(0, height() - 1, width() - 1, height() - 1);
      p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    }
    p.drawImage(b, b, box_->image_);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (!box_ || !box_->MouseDown) return QWidget::mousePressEvent(e);
    const int button = e->button() == Qt::LeftButton    ? 1
                       : e->button() == Qt::RightButton ? 2
                       : e->button() == Qt::MiddleButton ? 4
                                                        : 0;
    const auto at = e->position();
    auto handler = box_->MouseDown;
    Dispatch([handler, button, at] { handler(button, 0, static_cast<float>(at.x()), static_cast<float>(at.y())); });
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    doubled_ = true;
    if (box_ && e->button() == Qt::LeftButton && box_->DblClick) Dispatch(box_->DblClick);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    const bool doubled = std::exchange(doubled_, false);
    if (box_ && !doubled && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) &&
        box_->Click) {
      Dispatch(box_->Click);
    }
  }

 private:
  PictureBox* box_;
  bool doubled_ = false;  // the press being held is a double-click's second
};

PictureBox::PictureBox(Container& parent, int x, int y, int w, int h, bool border3d)
    : Control(new View(this), parent, x, y, w, h),
      border_(border3d ? 2 : 0),
      leftTwips_(static_cast<float>(x * 15)),
      topTwips_(static_cast<float>(y * 15)) {
  image_ = QImage(std::max(1, w - 2 * border_), std::max(1, h - 2 * border_), QImage::Format_RGB32);
  image_.fill(backColor_);
}

QWidget* PictureBox::ContainerWidget() {
  // Inside a border, controls are placed from the drawing area's corner.
  if (border_ > 0 && !inner_) {
    inner_ = new QWidget(widget_);
    inner_->setGeometry(border_, border_, image_.width(), image_.height());
    inner_->show();
  }
  return inner_ ? inner_ : widget_;
}

void PictureBox::setPicture(const QImage& picture) {
  BitBlt(image_, 0, 0, picture.width(), picture.height(), picture.convertToFormat(QImage::Format_RGB32), 0, 0,
         SRCCOPY);
}

void PictureBox::setBackColor(QColor c) { backColor_ = c; }

void PictureBox::Cls() { image_.fill(backColor_); }

void PictureBox::Refresh() { widget_->update(); }

void PictureBox::Place() {
  widget_->move(static_cast<int>(std::lround(leftTwips_ / 15.0f)), static_cast<int>(std::lround(topTwips_ / 15.0f)));
}

void PictureBox::setLeftTwips(float twips) {
  leftTwips_ = twips;
  Place();
}

void PictureBox::setTopTwips(float twips) {
  topTwips_ = twips;
  Place();
}

namespace {
QPen Pen(QColor color, int width) {
  QPen pen(color);
  pen.setWidth(std::max(1, width));
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::MiterJoin);
  return pen;
}
}  // namespace

void PictureBox::Line(int x1, int y1, int x2, int y2, QColor color) {
  QPainter p(&image_);
  p.setPen(Pen(color, drawWidth_));
  p.drawLine(x1, y1, x2, y2);
}

void PictureBox::Box(int x1, int y1, int x2, int y2, QColor color) {
  QPainter p(&image_);
  QRect r = QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized();
  if (fillSolid_) p.fillRect(r, fillColor_);
  p.setPen(Pen(color, drawWidth_));
  p.setBrush(Qt::NoBrush);
  p.drawRect(r);
}

void PictureBox::BoxFilled(int x1, int y1, int x2, int y2, QColor color) {
  QPainter p(&image_);
  QRect r = QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized();
  p.setPen(Pen(color, drawWidth_));
  p.setBrush(color);
  p.drawRect(r);
}

void PictureBox::Circle(int cx, int cy, int radius, QColor color) {
  QPainter p(&image_);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Pen(color, drawWidth_));
  p.setBrush(fillSolid_ ? QBrush(fillColor_) : QBrush(Qt::NoBrush));
  p.drawEllipse(QPoint(cx, cy), radius, radius);
}

bool PictureBox::ClickAt(int x, int y) {
  if (!Reachable() || x < 0 || y < 0 || x >= Width() || y >= Height()) return false;
  Form::ActivateByClick(Form::FromWidget(widget_));
  if (Click) Dispatch(Click);
  return true;
}

void BitBlt(PictureBox& dst, int x, int y, int w, int h, PictureBox& src, int sx, int sy, Rop rop) {
  BitBlt(dst.Image(), x, y, w, h, src.Image(), sx, sy, rop);
}

void StretchBlt(PictureBox& dst, int x, int y, int w, int h, PictureBox& src, int sx, int sy, int sw, int sh,
                Rop rop) {
  if (&dst == &src) {
    QImage copy = src.Image().copy();
    StretchBlt(dst.Image(), x, y, w, h, copy, sx, sy, sw, sh, rop);
  } else {
    StretchBlt(dst.Image(), x, y, w, h, src.Image(), sx, sy, sw, sh, rop);
  }
}

}  // namespace platform
