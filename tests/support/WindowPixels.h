#pragma once
// What a window shows on screen, for tests that read its pixels.
#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QWidget>

namespace testing_support {

// Lets the posted repaints and their follow-ups run.
inline void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// What the window shows, read from its backing store.
inline QImage WindowShows(QWidget* window) {
  const auto* image = static_cast<const QImage*>(window->backingStore()->paintDevice());
  return image->copy(QRect(QPoint(0, 0), window->size())).convertToFormat(QImage::Format_RGB32);
}

// Pixels that differ between two images of one size.
inline int Differing(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) ++n;
  return n;
}

}  // namespace testing_support
