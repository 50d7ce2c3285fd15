#pragma once
// Picture boxes with a persistent image, and the bitmap copies the game draws
// with. Drawing goes to the box's image; Refresh shows it.
#include <QColor>
#include <QImage>
#include <functional>
#include <string>

#include "platform/Controls.h"

namespace platform {

// Raster operations of the bitmap copies.
enum Rop { SRCCOPY, SRCPAINT, SRCAND };

// Copies a w x h block from src (sx, sy) to dst (x, y), clipped to both
// images. SRCPAINT ORs the source into the destination, SRCAND ANDs it.
void BitBlt(QImage& dst, int x, int y, int w, int h, const QImage& src, int sx, int sy, Rop rop);
// Copies a block of src to a block of another size of dst, nearest pixel.
void StretchBlt(QImage& dst, int x, int y, int w, int h, const QImage& src, int sx, int sy, int sw, int sh,
                Rop rop);

// A picture from the program's Pictures folder, checked against the size the
// window expects. A missing or mis-sized picture comes back blank (white) at
// the expected size and is reported once on standard error.
QImage LoadPicture(const std::string& file, int width, int height);

class PictureBox : public Control, public Container {
 public:
  // border3d: a sunken 2-pixel border around the drawing area, which is then
  // w - 4 by h - 4.
  PictureBox(Container& parent, int x, int y, int w, int h, bool border3d = false);

  QImage& Image() { return image_; }
  int ScaleWidth() const { return image_.width(); }
  int ScaleHeight() const { return image_.height(); }
  // Puts a picture into the persistent image at (0, 0).
  void setPicture(const QImage& picture);
  void setBackColor(QColor c);
  // Clears the image to the back colour.
  void Cls();
  // Shows the persistent image on screen.
  void Refresh();

  // Position inside the container in twips, 15 to the pixel, kept as a
  // single-precision number (shakes move the view by fractions of a pixel).
  float LeftTwips() const { return leftTwips_; }
  float TopTwips() const { return topTwips_; }
  void setLeftTwips(float twips);
  void setTopTwips(float twips);

  // Pen and fill for the figures below.
  void setDrawWidth(int pixels) { drawWidth_ = pixels; }
  void setFillColor(QColor c) { fillColor_ = c; }
  void setFillSolid(bool solid) { fillSolid_ = solid; }
  void Line(int x1, int y1, int x2, int y2, QColor color);
  // A box outlined in color and filled with the fill colour when filling is on.
  void Box(int x1, int y1, int x2, int y2, QColor color);
  // A box filled with its own colour.
  void BoxFilled(int x1, int y1, int x2, int y2, QColor color);
  void Circle(int cx, int cy, int radius, QColor color);

  // A press released over the picture raises Click; the second press of a
  // double-click raises DblClick instead, and neither MouseDown nor Click.
  std::function<void()> Click;
  std::function<void()> DblClick;
  // A mouse press: button 1 left, 2 right, 4 middle; shift state; the point.
  std::function<void(int button, int shift, float x, float y)> MouseDown;
  // The player's click on the picture.
  bool ClickAt(int x, int y);

  QWidget* ContainerWidget() override;

 private:
  class View;
  void Place();
  QImage image_;
  QWidget* inner_ = nullptr;
  QColor backColor_{255, 255, 255};
  int border_;
  float leftTwips_;
  float topTwips_;
  int drawWidth_ = 1;
  QColor fillColor_{0, 0, 0};
  bool fillSolid_ = false;
};

void BitBlt(PictureBox& dst, int x, int y, int w, int h, PictureBox& src, int sx, int sy, Rop rop);
void StretchBlt(PictureBox& dst, int x, int y, int w, int h, PictureBox& src, int sx, int sy, int sw, int sh,
                Rop rop);

}  // namespace platform
