#pragma once
// Under X11 a window's picture reaches the display server through shared
// memory, and the toolkit must hear back from the server before it paints
// again over pixels of its last flush: the server may not have read them
// yet. The field repaints each tick where the hero stood the tick before, so
// every walking tick waited for that round trip before painting, more than
// the tick's own work on a virtual machine. Hearing back a few milliseconds
// after a paint, while the program waits for its next tick, spares the tick
// that wait; the pixels shown are the same.
#include <QRegion>

class QWidget;

namespace platform {

// After `painted` has painted `region` (in its own coordinates): its window
// hears back from the display server a few milliseconds later, from the
// event loop. Does nothing on other window systems, where painting never
// waits so.
void CatchUpAfterPaint(QWidget& painted, const QRegion& region);

// Tests: what `window` is yet to hear back about, in its coordinates.
QRegion CatchUpPending(const QWidget& window);
// Tests: hear back now rather than after the delay.
void CatchUpNow();
// Tests: catch up on any window system (the offscreen one included).
void CatchUpOnAnyPlatform(bool on);

}  // namespace platform
