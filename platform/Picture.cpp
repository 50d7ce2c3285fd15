#include "platform/Picture.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QPainter>
#include <QWidget>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

#include "platform/Circle.h"
#include "platform/Dispatch.h"
#include "platform/Files.h"
#include "platform/PaintCatchUp.h"

namespace platform {

namespace {

// A picture as decoded last time, with what identified its file then.
struct DecodedPicture {
  dev_t device;
  ino_t inode;
  off_t size;
  timespec modified;
  int width, height;
  QImage image;
};

// Windows load the same pictures each time they open; a file that has not
// changed since is not decoded again.
std::unordered_map<std::string, DecodedPicture>& Decoded() {
  static std::unordered_map<std::string, DecodedPicture> decoded;
  return decoded;
}

bool SameFile(const DecodedPicture& d, const struct stat& st, int width, int height) {
  return d.device == st.st_dev && d.inode == st.st_ino && d.size == st.st_size &&
         d.modified.tv_sec == st.st_mtim.tv_sec && d.modified.tv_nsec == st.st_mtim.tv_nsec && d.width == width &&
         d.height == height;
}

}  // namespace

QImage LoadPicture(const std::string& file, int width, int height) {
  static std::set<std::string> reported;
  std::string path = ProgramFolder() + "/Pictures/" + file;
  struct stat st {};
  const bool regular = ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  if (regular) {
    auto kept = Decoded().find(path);
    if (kept != Decoded().end() && SameFile(kept->second, st, width, height)) return kept->second.image;
  }
  // Read through the path's own bytes: the folder's name need not be UTF-8.
  // No picture file of this size holds more than four bytes a pixel and its
  // headers, so nothing past that is read; a folder, a FIFO or a file that
  // cannot be read is a missing picture.
  QImage img;
  const std::size_t most =
      static_cast<std::size_t>(std::max(width, 1)) * static_cast<std::size_t>(std::max(height, 1)) * 4 + (1 << 20);
  if (auto bytes = ReadFileStart(path, most)) {
    img.loadFromData(bytes->data(), static_cast<int>(bytes->size()));
  }
  if (!img.isNull() && img.width() == width && img.height() == height) {
    img = img.convertToFormat(QImage::Format_RGB32);
    if (regular) Decoded()[path] = {st.st_dev, st.st_ino, st.st_size, st.st_mtim, width, height, img};
    return img;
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
  void paintEvent(QPaintEvent* e) override {
    if (!box_) return;
    const int b = box_->border_;
    const QImage& image = box_->image_;
    QImage& shown = box_->shown_;
    if (shown.isNull()) {
      shown = image.copy();
    }
    // The screen's copy already holds what a refresh found changed; only
    // what was drawn on since, and not yet refreshed, is copied into it
    // here. After a write that did not say where, all of it may be new.
    const bool unsaid = box_->unaccounted_ || image.cacheKey() != box_->accountedKey_;
    const QRect inside(b, b, image.width(), image.height());
    const Direct direct = DirectTarget(image);
    std::optional<QPainter> p;
    if (!direct.image) p.emplace(this);
    // The border lies outside the image; paint it only where asked.
    if (b > 0 && !inside.contains(e->rect())) {
      if (!p) p.emplace(this);
      PaintBorder(*p);
    }
    // Only the asked-for parts, straight from the image: it has the format
    // the window's backing store has, so this is a plain copy. Clipped to
    // a region of several parts, the toolkit would blend pixel by pixel in
    // worker threads instead: each part is clipped to by itself.
    const bool severalParts = e->region().rectCount() > 1;
    for (const QRect& r : e->region()) {
      const QRect area = r.translated(-b, -b).intersected(image.rect());
      if (area.isEmpty()) continue;
      if (direct.image) {
        CopyPixels(*direct.image, direct.at + QPoint(b, b), image, area);
      } else {
        if (severalParts) p->setClipRect(area.translated(b, b));
        p->drawImage(area.topLeft() + QPoint(b, b), image, area);
      }
      // The screen now shows these pixels.
      if (unsaid) {
        CopyPixels(shown, {}, image, area);
        continue;
      }
      for (const QRect& d : box_->damage_) CopyPixels(shown, {}, image, area.intersected(d));
    }
    CatchUpAfterPaint(*this, e->region());
  }
  // The window's own image, when this paint goes straight into it and it
  // holds pixels as the picture's image does: then the parts asked for are
  // copied in row by row, without setting up a painter, which on a tick
  // that shows a few changed pixels costs more than the copy. Any other
  // paint (into a pixmap, through another widget's painter, at a scale)
  // goes through the painter.
  struct Direct {
    QImage* image = nullptr;
    QPoint at;  // the image's pixel of this widget's (0, 0)
  };
  Direct DirectTarget(const QImage& image) {
    if (sharedPainter()) return {};
    QPoint offset;
    QPaintDevice* device = redirected(&offset);
    if (!device || device->devType() != QInternal::Image) return {};
    auto* target = static_cast<QImage*>(device);
    // An opaque pixel has the same bytes in either format, as the painter
    // itself would copy them.
    const bool sameBytes =
        target->format() == image.format() ||
        (image.format() == QImage::Format_RGB32 && target->format() == QImage::Format_ARGB32_Premultiplied);
    if (!sameBytes || target->devicePixelRatio() != 1.0 || image.devicePixelRatio() != 1.0) return {};
    return {target, -offset};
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
  void PaintBorder(QPainter& p) {
    const int w = width(), h = height();
    if (box_->borderStyle_ == PictureBorder::Flat) {
      p.setPen(QColor(0, 0, 0));
      p.setBrush(Qt::NoBrush);
      p.drawRect(0, 0, w - 1, h - 1);
      return;
    }
    p.fillRect(0, 0, w, box_->border_, QColor(128, 128, 128));
    p.fillRect(0, 0, box_->border_, h, QColor(128, 128, 128));
    p.fillRect(0, h - box_->border_, w, box_->border_, QColor(128, 128, 128));
    p.fillRect(w - box_->border_, 0, box_->border_, h, QColor(128, 128, 128));
    // The light edges, bottom and right, as fills: a line would set up a pen.
    p.fillRect(0, h - 1, w, 1, QColor(255, 255, 255));
    p.fillRect(w - 1, 0, 1, h, QColor(255, 255, 255));
  }
  PictureBox* box_;
  bool doubled_ = false;  // the press being held is a double-click's second
};

void CopyPixels(QImage& to, QPoint at, const QImage& from, QRect area) {
  area = area.intersected(to.rect().translated(-at));
  if (area.isEmpty()) return;
  const auto bytes = static_cast<std::size_t>(area.width()) * 4;
  uchar* const first = to.bits() + (area.top() + at.y()) * to.bytesPerLine() + (area.left() + at.x()) * 4;
  for (int row = area.top(); row <= area.bottom(); ++row) {
    std::memcpy(first + (row - area.top()) * to.bytesPerLine(), from.constScanLine(row) + area.left() * 4, bytes);
  }
}

namespace {
// Every picture box by the address of its persistent image, so that a copy
// onto a box's image can mark what it changed.
struct Owners {
  std::unordered_map<const QImage*, PictureBox*> byImage;
  const QImage* lastImage = nullptr;  // the last one looked up
  PictureBox* lastBox = nullptr;
};
// Never destroyed, so that it outlives every box, as the window registries
// do, when the program leaves through exit().
Owners& TheOwners() {
  static Owners* o = new Owners;
  return *o;
}
}  // namespace

PictureBox* PictureBox::Owning(const QImage& image) {
  Owners& o = TheOwners();
  if (&image == o.lastImage) return o.lastBox;
  auto it = o.byImage.find(&image);
  PictureBox* box = it == o.byImage.end() ? nullptr : it->second;
  o.lastImage = &image;
  o.lastBox = box;
  return box;
}

PictureBox::~PictureBox() {
  Owners& o = TheOwners();
  o.byImage.erase(&image_);
  o.lastImage = nullptr;
  o.lastBox = nullptr;
}

void PictureBox::Writing() {
  if (image_.cacheKey() == accountedKey_) return;
  // Written to without saying where since the last copy.
  unaccounted_ = true;
  ForgetTiles(image_.rect());
  blocks_.clear();
  accountedKey_ = image_.cacheKey();
}

void PictureBox::Written(const QRect& changed) {
  Damage(changed);
  ForgetTiles(changed);
  accountedKey_ = image_.cacheKey();
}

PictureBox::TileHeld* PictureBox::Tile(int x, int y) {
  if (x % TileSize != 0 || y % TileSize != 0 || x < 0 || y < 0) return nullptr;
  const int columns = image_.width() / TileSize, rows = image_.height() / TileSize;
  const int c = x / TileSize, r = y / TileSize;
  if (c >= columns || r >= rows) return nullptr;
  if (columns != tileColumns_ || rows != tileRows_) {
    // The image has a new size: nothing is known of its tiles.
    tiles_.assign(static_cast<std::size_t>(columns * rows), TileHeld{});
    tileColumns_ = columns;
    tileRows_ = rows;
  }
  return &tiles_[static_cast<std::size_t>(r * columns + c)];
}

void PictureBox::ForgetTiles(const QRect& r) {
  if (tiles_.empty() || r.isEmpty()) return;
  const QRect area = r.intersected(QRect(0, 0, tileColumns_ * TileSize, tileRows_ * TileSize));
  if (area.isEmpty()) return;
  for (int row = area.top() / TileSize; row <= area.bottom() / TileSize; ++row) {
    for (int c = area.left() / TileSize; c <= area.right() / TileSize; ++c) {
      tiles_[static_cast<std::size_t>(row * tileColumns_ + c)].srcKey = 0;
    }
  }
}

namespace {
bool skipHeldTiles = true;
}  // namespace

void SkipHeldTiles(bool on) { skipHeldTiles = on; }

bool PictureBox::HoldsTile(int x, int y, const QImage& src, int sx, int sy) const {
  // The field asks this for every tile of its map on every tick: the grid's
  // own size is checked, not the image's, and the source's key last.
  if (!skipHeldTiles || x < 0 || y < 0 || x % TileSize != 0 || y % TileSize != 0) return false;
  const int c = x / TileSize, r = y / TileSize;
  if (c >= tileColumns_ || r >= tileRows_) return false;
  const TileHeld& t = tiles_[static_cast<std::size_t>(r * tileColumns_ + c)];
  return t.srcKey != 0 && t.sx == sx && t.sy == sy && t.srcKey == src.cacheKey();
}

void PictureBox::HoldBlock(const QRect& r, const BlockKey& key, const std::vector<QRect>& undrawn) {
  const QRect area = r.intersected(image_.rect());
  if (area.isEmpty()) return;
  // Written to without saying where: nothing drawn before is known to stay.
  if (image_.cacheKey() != accountedKey_) Writing();
  std::erase_if(blocks_, [&area](const BlockHeld& b) { return b.r == area; });
  if (blocks_.size() == MostHeldBlocks) blocks_.erase(blocks_.begin());
  blocks_.push_back({area, key, {}});
  for (const QRect& u : undrawn) Touch(blocks_.back(), u.intersected(area));
}

const std::vector<QRect>* PictureBox::TouchedSince(const QRect& r, const BlockKey& key) const {
  if (!skipHeldTiles || image_.cacheKey() != accountedKey_) return nullptr;
  const QRect area = r.intersected(image_.rect());
  for (const BlockHeld& b : blocks_) {
    if (b.r == area && b.key == key) return &b.touched;
  }
  return nullptr;
}

bool PictureBox::HoldsBlock(const QRect& r, const BlockKey& key) const {
  const std::vector<QRect>* touched = TouchedSince(r, key);
  return touched && touched->empty();
}

void PictureBox::HoldTile(int x, int y, const QImage& src, int sx, int sy) {
  // Only a whole block inside the source: a clipped copy writes part of the tile.
  if (src.isNull() || sx < 0 || sy < 0 || sx + TileSize > src.width() || sy + TileSize > src.height()) return;
  if (&src == &image_) return;
  TileHeld* t = Tile(x, y);
  if (!t) return;
  *t = {src.cacheKey(), sx, sy};
}

PictureBox::PictureBox(Container& parent, int x, int y, int w, int h, PictureBorder border)
    : Control(new View(this), parent, x, y, w, h),
      borderStyle_(border),
      border_(border == PictureBorder::Sunken ? 2 : border == PictureBorder::Flat ? 1 : 0),
      leftTwips_(static_cast<float>(x * 15)),
      topTwips_(static_cast<float>(y * 15)) {
  image_ = QImage(std::max(1, w - 2 * border_), std::max(1, h - 2 * border_), QImage::Format_RGB32);
  image_.fill(backColor_);
  Owners& o = TheOwners();
  o.byImage[&image_] = this;
  o.lastImage = nullptr;
  o.lastBox = nullptr;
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

void PictureBox::Cls() {
  image_.fill(backColor_);
  DamageAll();
}

void PictureBox::Touch(BlockHeld& b, const QRect& r) {
  const QRect part = b.r.intersected(r);
  if (part.isEmpty() ||
      std::any_of(b.touched.begin(), b.touched.end(), [&part](const QRect& t) { return t.contains(part); }))
    return;
  if (b.touched.size() < MostTouchedRects) {
    b.touched.push_back(part);
    return;
  }
  // Full: the part joins the rectangle it grows least.
  const auto grows = [&part](const QRect& t) {
    const QRect u = t | part;
    return static_cast<long long>(u.width()) * u.height() - static_cast<long long>(t.width()) * t.height();
  };
  QRect& into = *std::min_element(b.touched.begin(), b.touched.end(),
                                  [&](const QRect& x, const QRect& y) { return grows(x) < grows(y); });
  into |= part;
}

void PictureBox::Damage(const QRect& r) {
  const QRect area = r.intersected(image_.rect());
  if (area.isEmpty()) return;
  for (BlockHeld& b : blocks_) Touch(b, area);
  for (QRect& d : damage_) {
    if (d.contains(area)) return;
  }
  // A part inside the new one would be looked over twice at the refresh.
  std::erase_if(damage_, [&area](const QRect& d) { return area.contains(d); });
  // So would the common part of two that overlap much, such as a figure
  // drawn again a few pixels from where it stood: when the box round both
  // is no bigger than the two together, the box takes their place.
  const auto size = [](const QRect& q) { return static_cast<long long>(q.width()) * q.height(); };
  for (QRect& d : damage_) {
    if (!d.intersects(area)) continue;
    const QRect both = d | area;
    if (size(both) > size(d) + size(area)) continue;
    d = both;
    return;
  }
  constexpr std::size_t MaxDamageRects = 16;
  if (damage_.size() >= MaxDamageRects) {
    QRect all = area;
    for (const QRect& d : damage_) all |= d;
    damage_.assign(1, all);
    return;
  }
  damage_.push_back(area);
}

void PictureBox::TakeChanged(const QRect& r, std::vector<QRect>& out) {
  // Runs of rows that differ, each as wide as its differing pixels reach.
  // A differing row goes into the screen's copy while it is at hand: the
  // repaint asked for shows it.
  QRect run;
  for (int row = r.top(); row <= r.bottom(); ++row) {
    const auto* a = reinterpret_cast<const quint32*>(image_.constScanLine(row));
    auto* b = reinterpret_cast<quint32*>(shown_.scanLine(row));
    int left = r.left(), right = r.right();
    if (SamePixels(a + left, b + left, r.width())) {
      if (!run.isNull()) out.push_back(run);
      run = QRect();
      continue;
    }
    while (a[left] == b[left]) ++left;
    while (a[right] == b[right]) --right;
    std::memcpy(b + left, a + left, static_cast<std::size_t>(right - left + 1) * 4);
    const QRect span(QPoint(left, row), QPoint(right, row));
    run = run.isNull() ? span : run.united(span);
  }
  if (!run.isNull()) out.push_back(run);
}

void PictureBox::Refresh() {
  if (shown_.isNull()) {
    // Not painted yet: the first paint shows all of it.
    damage_.clear();
    if (image_.cacheKey() != accountedKey_) {
      ForgetTiles(image_.rect());
      blocks_.clear();
    }
    unaccounted_ = false;
    accountedKey_ = image_.cacheKey();
    widget_->update();
    return;
  }
  if (unaccounted_ || image_.cacheKey() != accountedKey_) {
    // Written to without saying where: look over all of it.
    damage_.assign(1, image_.rect());
    ForgetTiles(image_.rect());
    blocks_.clear();
    unaccounted_ = false;
    accountedKey_ = image_.cacheKey();
  }
  std::vector<QRect> changed;
  for (const QRect& r : damage_) TakeChanged(r, changed);
  damage_.clear();
  if (changed.empty()) return;
  // The changes of a tick usually lie close together (a figure moved by a
  // few pixels, the tiles it left): one rectangle round them all, when it is
  // not much bigger than they are, costs the toolkit far less to repaint
  // than a region of many, and the few pixels more are shown as they are.
  QRect around;
  long long area = 0;
  for (const QRect& r : changed) {
    around |= r;
    area += static_cast<long long>(r.width()) * r.height();
  }
  if (static_cast<long long>(around.width()) * around.height() <= 2 * area + 1024) {
    widget_->update(around.translated(border_, border_));
    return;
  }
  QRegion region;
  for (const QRect& r : changed) region += r.translated(border_, border_);
  widget_->update(region);
}

void PictureBox::Place() {
  const QPoint to(static_cast<int>(std::lround(leftTwips_ / 15.0f)), static_cast<int>(std::lround(topTwips_ / 15.0f)));
  if (to == widget_->pos()) return;
  // A moved box is painted afresh where it lands rather than having the
  // window shift the pixels it showed there first: a box moves to shake
  // the view while its image is drawn over, so nearly all of it is painted
  // again anyway, and on X11 the shift is a round trip to the display
  // server. The window only shifts the pixels of a widget that paints
  // every pixel of itself, so the box stops saying so for the move.
  widget_->setAttribute(Qt::WA_OpaquePaintEvent, false);
  widget_->move(to);
  widget_->setAttribute(Qt::WA_OpaquePaintEvent, !hiddenInPlace_);
}

void PictureBox::setHidesInPlace(bool on) {
  if (on == inPlace_) return;
  const bool shown = Visible();
  ShowWidget(true);
  inPlace_ = on;
  ShowWidget(shown);
}

// While hidden in place the box takes no paints, nor does anything in it:
// what lies under it is painted instead, and presses go through to it.
void PictureBox::ShowWidget(bool on) {
  if (!inPlace_) return Control::ShowWidget(on);
  if (hiddenInPlace_ == !on) return;
  hiddenInPlace_ = !on;
  widget_->setAttribute(Qt::WA_OpaquePaintEvent, on);
  widget_->setAttribute(Qt::WA_TransparentForMouseEvents, !on);
  if (!on) widget_->update();
  widget_->setUpdatesEnabled(on);  // which repaints it when on
}

void PictureBox::setLeftTwips(float twips) {
  leftTwips_ = twips;
  Place();
}

void PictureBox::setTopTwips(float twips) {
  topTwips_ = twips;
  Place();
}

// The part a figure's pen may reach: the figure's bounding box widened by
// the pen's width each side (its round caps and mitred corners reach less).
QRect PictureBox::PenArea(const QRect& r) const {
  const int m = std::max(1, drawWidth_) + 1;
  return r.normalized().adjusted(-m, -m, m, m);
}

// The figures say where they drew, as the copies do, so that a refresh
// looks over that part only, and tiles and blocks elsewhere stay held.
void PictureBox::Line(int x1, int y1, int x2, int y2, QColor color) {
  Writing();
  {
    QPainter p(&image_);
    p.setPen(FigurePen(color, drawWidth_));
    p.drawLine(x1, y1, x2, y2);
  }
  Written(PenArea(QRect(QPoint(x1, y1), QPoint(x2, y2))));
}

void PictureBox::Box(int x1, int y1, int x2, int y2, QColor color) {
  Writing();
  const QRect r = QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized();
  {
    QPainter p(&image_);
    if (fillSolid_) p.fillRect(r, fillColor_);
    p.setPen(FigurePen(color, drawWidth_));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
  }
  Written(PenArea(r));
}

void PictureBox::BoxFilled(int x1, int y1, int x2, int y2, QColor color) {
  Writing();
  const QRect r = QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized();
  {
    QPainter p(&image_);
    p.setPen(FigurePen(color, drawWidth_));
    p.setBrush(color);
    p.drawRect(r);
  }
  Written(PenArea(r));
}

void PictureBox::Circle(int cx, int cy, int radius, QColor color) {
  Writing();
  DrawCircle(image_, cx, cy, radius, drawWidth_, color, fillSolid_ ? std::optional<QColor>(fillColor_) : std::nullopt);
  Written(PenArea(QRect(cx - radius, cy - radius, 2 * radius + 1, 2 * radius + 1)));
}

bool PictureBox::ClickAt(int x, int y) {
  if (!Reachable() || x < 0 || y < 0 || x >= Width() || y >= Height()) return false;
  Form::ActivateByClick(Form::FromWidget(widget_));
  if (Click) Dispatch(Click);
  return true;
}

// The box overloads go to the image directly; the image copies mark on the
// box only the part they change, and copy a source that is the destination.
void BitBlt(PictureBox& dst, int x, int y, int w, int h, const PictureBox& src, int sx, int sy, Rop rop) {
  BitBlt(dst.image_, x, y, w, h, src.image_, sx, sy, rop);
}

void StretchBlt(PictureBox& dst, int x, int y, int w, int h, PictureBox& src, int sx, int sy, int sw, int sh,
                Rop rop) {
  StretchBlt(dst.image_, x, y, w, h, src.image_, sx, sy, sw, sh, rop);
}

}  // namespace platform
