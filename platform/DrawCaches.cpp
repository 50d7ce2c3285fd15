#include "platform/DrawCaches.h"

#include "platform/Controls.h"
#include "platform/PaintRecord.h"
#include "platform/Picture.h"

namespace platform {
namespace {
bool cachesOn = true;
}  // namespace

void UseDrawingCaches(bool on) {
  cachesOn = on;
  UsePaintRecords(on);
  ShareLabelDrawings(on);
  KeepStretchedPictures(on);
  SkipHeldTiles(on);
}

bool DrawingCachesOn() { return cachesOn; }

}  // namespace platform
