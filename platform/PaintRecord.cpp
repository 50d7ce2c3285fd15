#include "platform/PaintRecord.h"

#include <QCursor>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QPaintEvent>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QWidget>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "platform/Picture.h"

namespace platform {

namespace {

// What controls drew, by look, shared by all of them: a control mostly goes
// back and forth between a few looks (on and off, one tab current or the
// other), and a battle's new window looks as the last one did.
struct Entry {
  QRegion part;  // of the widget, where `under` and `drawn` hold its pixels
  QImage under;
  QImage drawn;
  std::uint64_t used;
};
struct Store {
  QHash<QByteArray, std::vector<Entry>> byLook;
  std::size_t bytes = 0;  // of the pixels held
  std::uint64_t clock = 0;
};
std::size_t BytesOf(const Entry& e) { return static_cast<std::size_t>(e.under.sizeInBytes() + e.drawn.sizeInBytes()); }
Store& Records() {
  static Store* store = new Store();  // outlives every window, as they may paint at exit
  return *store;
}
// Lets go of the least recently used record.
void Forget(Store& store) {
  auto oldestLook = store.byLook.end();
  std::size_t oldestIndex = 0;
  std::uint64_t oldest = UINT64_MAX;
  for (auto it = store.byLook.begin(); it != store.byLook.end(); ++it) {
    for (std::size_t i = 0; i < it->size(); ++i) {
      if ((*it)[i].used < oldest) oldest = (*it)[i].used, oldestLook = it, oldestIndex = i;
    }
  }
  if (oldestLook == store.byLook.end()) return;
  store.bytes -= BytesOf((*oldestLook)[oldestIndex]);
  oldestLook->erase(oldestLook->begin() + static_cast<std::ptrdiff_t>(oldestIndex));
  if (oldestLook->empty()) store.byLook.erase(oldestLook);
}

bool recordsOn = true;
// Records are bounded by their bytes, not their number: one of the widest
// tab bar holds as much as dozens of buttons.
void Keep(Store& store, const QByteArray& look, const QRegion& part, QImage under, QImage drawn) {
  Entry entry{part, std::move(under), std::move(drawn), ++store.clock};
  const std::size_t bytes = BytesOf(entry);
  if (bytes > PaintRecordsMostBytes) return;
  while (store.bytes + bytes > PaintRecordsMostBytes) Forget(store);
  store.byLook[look].push_back(std::move(entry));
  store.bytes += bytes;
}

// Whether the image holds, in the parts `asked` of `area`, the pixels of
// `record` there (`asked` in the record's coordinates).
bool Holds(const QImage& image, const QRect& area, const QRegion& asked, const QImage& record) {
  if (record.size() != area.size() || record.format() != image.format()) return false;
  for (const QRect& r : asked) {
    const std::size_t bytes = static_cast<std::size_t>(r.width()) * 4;
    for (int y = r.top(); y <= r.bottom(); ++y) {
      if (std::memcmp(image.constScanLine(area.top() + y) + (area.left() + r.left()) * 4,
                      record.constScanLine(y) + r.left() * 4, bytes) != 0)
        return false;
    }
  }
  return true;
}

bool FourBytesAPixel(QImage::Format f) {
  return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

void PaintRecord::Paint(QWidget& widget, const QPaintEvent& event, const Target& target, const QByteArray& look,
                        const std::function<void()>& draw) {
  QImage* image = nullptr;
  if (target.device && !target.shared && target.device->devType() == QInternal::Image)
    image = static_cast<QImage*>(target.device);
  // The widget's place on the image its paint goes to.
  const QRect area = widget.rect().translated(-target.offset);
  const bool usable = recordsOn && image && !look.isEmpty() && image->devicePixelRatio() == 1.0 &&
                      widget.devicePixelRatio() == 1.0 && FourBytesAPixel(image->format()) &&
                      image->rect().contains(area);
  if (!usable) {
    ++drawn_count_;
    draw();
    return;
  }
  // Each pixel the style draws depends only on the look and on the pixel
  // under it, so a record serves any part of the part it holds whose pixels
  // under it are the record's.
  const QRegion asked = event.region() & widget.rect();
  Store& store = Records();
  auto found = store.byLook.find(look);
  if (found != store.byLook.end()) {
    for (Entry& e : *found) {
      if (!(asked - e.part).isEmpty() || !Holds(*image, area, asked, e.under)) continue;
      ++replayed_;
      e.used = ++store.clock;
      // The record's pixels, in the image's own format, over the part
      // asked: row copies, as a painter would copy them, without setting
      // one up.
      for (const QRect& r : asked) CopyPixels(*image, area.topLeft(), e.drawn, r);
      return;
    }
  }
  ++drawn_count_;
  // What lies under the asked part, and what the widget draws over it, make
  // a record of that part: a neighbour overlapping an edge has it repainted
  // the same way again and again.
  QImage under = image->copy(area);
  draw();
  Keep(store, look, asked, std::move(under), image->copy(area));
}

void UsePaintRecords(bool on) { recordsOn = on; }

void ForgetPaintRecords() { Records() = Store(); }

std::size_t PaintRecordBytes() { return Records().bytes; }

bool IsFusion(const QStyle* style) {
  return style && style->name() == QLatin1String("fusion") &&
         qstrcmp(style->metaObject()->className(), "QFusionStyle") == 0;
}

QByteArray PaletteLook(const QPalette& palette) {
  QByteArray look;
  look.reserve(int(QPalette::NColorGroups) * int(QPalette::NColorRoles) * 4 + 4);
  const auto add = [&look](quint32 v) { look.append(reinterpret_cast<const char*>(&v), sizeof v); };
  add(palette.currentColorGroup());
  for (int g = 0; g < QPalette::NColorGroups; ++g) {
    for (int r = 0; r < QPalette::NColorRoles; ++r) {
      const QBrush& brush =
          palette.brush(static_cast<QPalette::ColorGroup>(g), static_cast<QPalette::ColorRole>(r));
      if (brush.style() != Qt::SolidPattern && brush.style() != Qt::NoBrush) return {};
      add(brush.color().rgba());
    }
  }
  return look;
}

namespace {

// Builds a look from plain values.
class Look {
 public:
  template <class T>
  Look& operator<<(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    bytes_.append(reinterpret_cast<const char*>(&v), sizeof v);
    return *this;
  }
  Look& operator<<(const QString& text) {
    *this << text.size();
    bytes_.append(reinterpret_cast<const char*>(text.constData()), text.size() * 2);
    return *this;
  }
  Look& operator<<(const QByteArray& more) {
    *this << more.size();
    bytes_.append(more);
    return *this;
  }
  Look& operator<<(const QRect& r) { return *this << r.x() << r.y() << r.width() << r.height(); }
  Look& operator<<(const QSize& z) { return *this << z.width() << z.height(); }
  QByteArray Take() { return std::move(bytes_); }

 private:
  QByteArray bytes_;
};

// The part of a look that comes from the widget's style, font and palette,
// worked out again only when one of them changes.
class StyleLook {
 public:
  // Empty when the palette has more than colours, or the style is one that
  // may animate its controls (only Fusion is known not to).
  const QByteArray& Of(const QWidget& w) {
    static const QByteArray none;
    if (!IsFusion(w.style())) return none;
    const QPalette& palette = w.palette();
    if (!known_ || palette.cacheKey() != paletteKey_ || !(w.font() == font_)) {
      known_ = true;
      paletteKey_ = palette.cacheKey();
      font_ = w.font();
      const QByteArray colours = PaletteLook(palette);
      Look look;
      if (!colours.isEmpty()) look << font_.toString() << colours;
      bytes_ = look.Take();
    }
    return bytes_;
  }

 private:
  bool known_ = false;
  qint64 paletteKey_ = 0;
  QFont font_;
  QByteArray bytes_;
};

// The parts of a look every control shares: style, font, palette, size, the
// window's state.
void AddWidgetLook(Look& s, const QWidget& w, const QByteArray& style) {
  s << style << w.size() << w.isEnabled() << w.isActiveWindow() << w.hasFocus() << w.underMouse()
    << w.window()->testAttribute(Qt::WA_KeyboardFocusChange) << int(w.layoutDirection());
}

void AddOptionLook(Look& s, const QStyleOption& o) {
  s << int(o.state) << int(o.direction) << o.rect << int(o.palette.currentColorGroup());
}

class RecordedButton : public QPushButton {
 public:
  PaintRecord record;

 private:
  StyleLook style_;

 protected:
  void paintEvent(QPaintEvent* e) override {
    QStyleOptionButton option;
    initStyleOption(&option);
    QByteArray look;
    const QByteArray& style = style_.Of(*this);
    if (!style.isEmpty() && option.icon.isNull()) {
      Look s;
      AddWidgetLook(s, *this, style);
      AddOptionLook(s, option);
      s << option.text << int(option.features);
      look = s.Take();
    }
    PaintRecord::Target target;
    target.device = redirected(&target.offset);
    target.shared = sharedPainter() != nullptr;
    record.Paint(*this, *e, target, look, [this, e] { QPushButton::paintEvent(e); });
  }
};

class RecordedTabBar : public QTabBar {
 public:
  using QTabBar::QTabBar;
  PaintRecord record;
  // Qt lays every tab out again when a tab whose laid-out size differs from
  // its size hint becomes current, which in an expanding bar is every tab;
  // the captions and the bar's width, all a layout depends on, are as they
  // were, so the tabs keep their places.
  void SetCurrentInPlace(int i) {
    inPlace_ = true;
    setCurrentIndex(i);
    inPlace_ = false;
  }

 protected:
  QSize tabSizeHint(int index) const override {
    return inPlace_ ? tabRect(index).size() : QTabBar::tabSizeHint(index);
  }

 private:
  bool inPlace_ = false;
  // Working the tabs' options out lays their captions out, which is most of
  // the cost of a paint from a record; the look is made of what those
  // options are worked out from instead.
  QByteArray TabsLook() {
    const QByteArray& style = style_.Of(*this);
    if (style.isEmpty() || isMovable()) return {};
    Look f;
    AddWidgetLook(f, *this, style);
    f << drawBase() << documentMode() << int(shape()) << int(elideMode()) << iconSize() << currentIndex() << count()
      << usesScrollButtons() << expanding();
    for (int i = 0; i < count(); ++i) {
      // A tab with an icon, a button or its own text colour is drawn afresh.
      if (!tabIcon(i).isNull() || tabButton(i, LeftSide) || tabButton(i, RightSide) || tabTextColor(i).isValid())
        return {};
      f << tabText(i) << isTabEnabled(i) << isTabVisible(i) << tabRect(i);
    }
    // Which tab the pointer is over and whether it holds a button down.
    if (underMouse()) {
      const QPoint at = mapFromGlobal(QCursor::pos());
      f << at.x() << at.y() << int(QGuiApplication::mouseButtons());
    }
    return f.Take();
  }
  StyleLook style_;

 protected:
  void paintEvent(QPaintEvent* e) override {
    const QByteArray look = TabsLook();
    PaintRecord::Target target;
    target.device = redirected(&target.offset);
    target.shared = sharedPainter() != nullptr;
    record.Paint(*this, *e, target, look, [this, e] { QTabBar::paintEvent(e); });
  }
};

}  // namespace

QPushButton* NewRecordedButton() { return new RecordedButton(); }

QTabBar* NewRecordedTabBar(QWidget* parent) { return new RecordedTabBar(parent); }

void SetCurrentTabInPlace(QTabBar* bar, int i) {
  if (auto* recorded = dynamic_cast<RecordedTabBar*>(bar)) {
    recorded->SetCurrentInPlace(i);
  } else {
    bar->setCurrentIndex(i);
  }
}

const PaintRecord* RecordOf(QWidget* widget) {
  if (auto* b = dynamic_cast<RecordedButton*>(widget)) return &b->record;
  if (auto* t = dynamic_cast<RecordedTabBar*>(widget)) return &t->record;
  return nullptr;
}

}  // namespace platform
