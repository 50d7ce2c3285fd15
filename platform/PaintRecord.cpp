#include "platform/PaintRecord.h"

#include <QDataStream>
#include <QFont>
#include <QHash>
#include <QIODevice>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QWidget>
#include <cstdint>
#include <cstring>
#include <vector>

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
  std::size_t count = 0;
  std::uint64_t clock = 0;
};
Store& Records() {
  static Store* store = new Store();  // outlives every window, as they may paint at exit
  return *store;
}
// Records kept in all; the least recently used goes first.
constexpr std::size_t Kept = 256;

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
  oldestLook->erase(oldestLook->begin() + static_cast<std::ptrdiff_t>(oldestIndex));
  if (oldestLook->empty()) store.byLook.erase(oldestLook);
  --store.count;
}

bool recordsOn = true;
void Keep(Store& store, const QByteArray& look, const QRegion& part, QImage under, QImage drawn) {
  if (store.count == Kept) Forget(store);
  store.byLook[look].push_back(Entry{part, std::move(under), std::move(drawn), ++store.clock});
  ++store.count;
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
  const QImage* image = nullptr;
  if (target.device && !target.shared && target.device->devType() == QInternal::Image)
    image = static_cast<const QImage*>(target.device);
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
      QPainter p(&widget);
      p.setCompositionMode(QPainter::CompositionMode_Source);
      p.drawImage(QPoint(0, 0), e.drawn);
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

// The parts of a look every control shares: style, font, palette, size, the
// window's state.
void AddWidgetLook(QDataStream& s, const QWidget& w) {
  s << quint64(reinterpret_cast<quintptr>(w.style())) << w.font().key() << w.size() << w.isEnabled()
    << w.isActiveWindow() << w.hasFocus() << w.underMouse() << int(w.layoutDirection());
}

void AddOptionLook(QDataStream& s, const QStyleOption& o) {
  s << int(o.state) << int(o.direction) << o.rect;
}

class RecordedButton : public QPushButton {
 public:
  PaintRecord record;

 protected:
  void paintEvent(QPaintEvent* e) override {
    QStyleOptionButton option;
    initStyleOption(&option);
    QByteArray look;
    const QByteArray colours = PaletteLook(option.palette);
    if (!colours.isEmpty() && option.icon.isNull()) {
      QDataStream s(&look, QIODevice::WriteOnly);
      AddWidgetLook(s, *this);
      AddOptionLook(s, option);
      s << option.text << int(option.features) << colours;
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

 protected:
  void paintEvent(QPaintEvent* e) override {
    QByteArray look;
    const QByteArray colours = PaletteLook(palette());
    if (!colours.isEmpty() && !isMovable()) {
      QDataStream s(&look, QIODevice::WriteOnly);
      AddWidgetLook(s, *this);
      s << drawBase() << documentMode() << int(shape()) << currentIndex() << count() << colours;
      for (int i = 0; i < count(); ++i) {
        QStyleOptionTab tab;
        initStyleOption(&tab, i);
        // A tab with an icon, a button or its own text colour is drawn afresh.
        if (!tab.icon.isNull() || tabButton(i, LeftSide) || tabButton(i, RightSide) || tabTextColor(i).isValid()) {
          look.clear();
          break;
        }
        AddOptionLook(s, tab);
        s << tab.text << int(tab.shape) << tab.row << int(tab.position) << int(tab.selectedPosition)
          << int(tab.cornerWidgets) << tab.documentMode << int(tab.features) << tab.tabIndex << tabRect(i);
      }
    }
    PaintRecord::Target target;
    target.device = redirected(&target.offset);
    target.shared = sharedPainter() != nullptr;
    record.Paint(*this, *e, target, look, [this, e] { QTabBar::paintEvent(e); });
  }
};

}  // namespace

QPushButton* NewRecordedButton() { return new RecordedButton(); }

QTabBar* NewRecordedTabBar(QWidget* parent) { return new RecordedTabBar(parent); }

const PaintRecord* RecordOf(QWidget* widget) {
  if (auto* b = dynamic_cast<RecordedButton*>(widget)) return &b->record;
  if (auto* t = dynamic_cast<RecordedTabBar*>(widget)) return &t->record;
  return nullptr;
}

}  // namespace platform
