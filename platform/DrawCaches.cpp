/*
 * Turns every drawing cache on or off at once by passing the one flag to each cache's own switch.
 */
#include "platform/DrawCaches.h"

#include "platform/Circle.h"
#include "platform/Controls.h"
#include "platform/PaintRecord.h"
#include "platform/Picture.h"

namespace platform {

void UseDrawingCaches(bool on) {
  UsePaintRecords(on);
  ShareLabelDrawings(on);
  KeepStretchedPictures(on);
  SkipHeldTiles(on);
  KeepCircleShapes(on);
}

}  // namespace platform
