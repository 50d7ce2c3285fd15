#pragma once
#include <QImage>

#include "assets/PictureManifest.h"
#include "platform/Picture.h"

// A picture of the manifest, checked against its size.
inline QImage LoadPicture(const pictures::PictureInfo& info) {
  return platform::LoadPicture(info.file, info.width, info.height);
}
