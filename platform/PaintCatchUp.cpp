#include "platform/PaintCatchUp.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Long enough for the paint to have been flushed to the server, short
// enough to come well before the next 16 ms tick.
constexpr int CatchUpDelayMs = 4;

struct Pending {
  QPointer<QWidget> window;
  QRegion region;
};

struct CatchUp {
  std::vector<Pending> pending;
  QPointer<QTimer> timer;
  bool anyPlatform = false;
};

CatchUp& State() {
  static CatchUp state;
  return state;
}

bool Wanted() {
  // Without shared memory (the user's QT_XCB_NO_MITSHM) painting never waits.
  static const bool x11 =
      QGuiApplication::platformName() == QLatin1String("xcb") && !qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
  return x11 || State().anyPlatform;
}

}  // namespace

void CatchUpAfterPaint(QWidget& painted, const QRegion& region) {
  if (region.isEmpty() || !Wanted()) return;
  CatchUp& s = State();
  QWidget* window = painted.window();
  const QRegion inWindow = region.translated(painted.mapTo(window, QPoint(0, 0)));
  bool found = false;
  for (Pending& p : s.pending) {
    if (p.window == window) {
      p.region += inWindow;
      found = true;
    }
  }
  if (!found) s.pending.push_back({window, inWindow});
  if (!s.timer) {
    // Owned by the application, so that it goes with it.
    s.timer = new QTimer(QCoreApplication::instance());
    s.timer->setSingleShot(true);
    s.timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(s.timer, &QTimer::timeout, [] { CatchUpNow(); });
  }
  if (!s.timer->isActive()) s.timer->start(CatchUpDelayMs);
}

QRegion CatchUpPending(const QWidget& window) {
  QRegion region;
  for (const Pending& p : State().pending) {
    if (p.window == &window) region += p.region;
  }
  return region;
}

void CatchUpNow() {
  CatchUp& s = State();
  if (s.timer) s.timer->stop();
  const std::vector<Pending> pending = std::exchange(s.pending, {});
  for (const Pending& p : pending) {
    if (!p.window) continue;  // closed meanwhile
    // A window with see-through pixels has a paint start by clearing them.
    const QWindow* handle = p.window->windowHandle();
    if (!handle || handle->format().hasAlpha()) continue;
    QBackingStore* store = p.window->backingStore();
    if (!store) continue;
    // A paint of nothing over the pixels last flushed: before it, the
    // backing store waits until the server has taken them, so that the
    // next real paint there need not.
    store->beginPaint(p.region);
    store->endPaint();
  }
}

void CatchUpOnAnyPlatform(bool on) { State().anyPlatform = on; }

}  // namespace platform
