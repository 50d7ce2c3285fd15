#pragma once
// Picture boxes with a persistent image, and the bitmap copies the game draws
// with. Drawing goes to the box's image; Refresh shows it.
#include <QColor>
#include <QImage>
#include <QRect>
#include <functional>
#include <string>
#include <vector>

#include "platform/Controls.h"

namespace platform {

// Raster operations of the bitmap copies.
enum Rop { SRCCOPY, SRCPAINT, SRCAND };

// Copies a w x h block from src (sx, sy) to dst (x, y), clipped to both
// images. SRCPAINT ORs the source into the destination, SRCAND ANDs it.
// Returns the part of dst that may have changed: rows a copy finds already
// holding the source's pixels are left out.
QRect BitBlt(QImage& dst, int x, int y, int w, int h, const QImage& src, int sx, int sy, Rop rop);
// Copies a block of src to a block of another size of dst, nearest pixel.
// Returns the part of dst written.
QRect StretchBlt(QImage& dst, int x, int y, int w, int h, const QImage& src, int sx, int sy, int sw, int sh,
                 Rop rop);
// Whether the n pixels at a and at b are the same: a vector loop of our own
// that stops at the first step that differs (memcmp would be intercepted and
// reported to the fuzzer in the fuzzing builds, all for nothing).
bool SamePixels(const quint32* a, const quint32* b, int n);
// Copies the part `area` of `from` (four bytes a pixel) into `to` at `at`
// plus its place, byte for byte, inside `to`'s pixels only.
void CopyPixels(QImage& to, QPoint at, const QImage& from, QRect area);
// The processor instructions the stretches use: plain C++ only, AVX2, or
// the best the processor has (the default). Tests run every level the
// processor has, since each takes its own paths.
enum class Kernels { Plain, Avx2, Best };
bool HasKernels(Kernels level);
// Uses the level from now on; false, changing nothing, when the processor
// lacks it.
bool UseKernels(Kernels level);
// Pictures shrunk again at a scale they were shrunk at before are copied
// from the picture shrunk whole, kept while it is unchanged. Off, every
// stretch is worked out afresh (benchmarks measure both); what is kept stays
// for when they are on again.
void KeepStretchedPictures(bool on);
// The pixels of the pictures kept stretched whole.
long long KeptStretchedPixels();
// Lets go of every picture kept stretched whole (tests start from none).
void ForgetStretchedPictures();

// Off, a copy of a tile a picture box already holds is made all the same,
// and no block is taken as held (tests compare what the skips leave with
// that).
void SkipHeldTiles(bool on);

// A picture from the program's Pictures folder, checked against the size the
// window expects. A missing or mis-sized picture comes back blank (white) at
// the expected size and is reported once on standard error.
QImage LoadPicture(const std::string& file, int width, int height);

// The border of a picture box. The drawing area lies inside it: a flat
// one-pixel black frame leaves w - 2 by h - 2, the sunken 3-D border
// w - 4 by h - 4.
enum class PictureBorder { None, Flat, Sunken };

class PictureBox : public Control, public Container {
 public:
  PictureBox(Container& parent, int x, int y, int w, int h, PictureBorder border = PictureBorder::None);

  ~PictureBox() override;

  // The persistent image, to draw on directly. The bitmap copies below mark
  // only what they change; any other write is noticed by the next refresh,
  // which then looks over all of it for what changed.
  QImage& Image() { return image_; }
  const QImage& ConstImage() const { return image_; }
  int ScaleWidth() const { return image_.width(); }
  int ScaleHeight() const { return image_.height(); }
  // Puts a picture into the persistent image at (0, 0).
  void setPicture(const QImage& picture);
  void setBackColor(QColor c);
  // Clears the image to the back colour.
  void Cls();
  // Shows the persistent image on screen: only the parts drawn on since the
  // last refresh that differ from what the screen shows are repainted.
  void Refresh();
  // Marks a part of the image as drawn on, for the next refresh.
  void Damage(const QRect& r);

  // The box whose persistent image `image` is, or null. The bitmap copies
  // call Writing before they write to such an image and Written after, with
  // the part they changed.
  static PictureBox* Owning(const QImage& image);
  void Writing();
  void Written(const QRect& changed);
  // Tiles: whole 16 x 16 blocks on the 16-pixel grid, as the field's map is
  // drawn. A plain copy of a tile from a block of a source remembers it; the
  // same copy again, with nothing written to the tile or the source since,
  // would change nothing and is skipped.
  static constexpr int TileSize = 16;
  bool HoldsTile(int x, int y, const QImage& src, int sx, int sy) const;
  void HoldTile(int x, int y, const QImage& src, int sx, int sy);
  // Blocks: a drawing of several copies that its caller repeats alike, such
  // as a figure over its background, whose last copies may reach outside
  // the block only by ORs and ANDs (done twice, they leave what they left
  // once). HoldBlock remembers the part of the image such a drawing covered,
  // under a key naming everything it drew from; HoldsBlock tells whether the
  // part is held under that key with nothing written to it since, when the
  // drawing again would change nothing and can be left out. TouchedSince
  // gives the parts of a held block written to since (a few rectangles,
  // a part joining the nearest when there are many), or null when the
  // block is not held: a drawing made of parts need only redraw those.
  // A drawing that left parts of its block to be drawn by others names them
  // as `undrawn`: they count as written to since.
  using BlockKey = std::vector<qint64>;
  void HoldBlock(const QRect& r, const BlockKey& key, const std::vector<QRect>& undrawn = {});
  bool HoldsBlock(const QRect& r, const BlockKey& key) const;
  const std::vector<QRect>* TouchedSince(const QRect& r, const BlockKey& key) const;
  static constexpr std::size_t MostHeldBlocks = 4;
  static constexpr std::size_t MostTouchedRects = 8;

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

  // Hidden and shown in place, as a label is (see Label::ShowWidget): for a
  // box the game shows and hides over another on every action, such as the
  // battle's name plate. What it holds goes and comes back with it.
  void setHidesInPlace(bool on);

  QWidget* ContainerWidget() override;

 private:
  void ShowWidget(bool on) override;
  friend void BitBlt(PictureBox&, int, int, int, int, const PictureBox&, int, int, Rop);
  friend void StretchBlt(PictureBox&, int, int, int, int, PictureBox&, int, int, int, int, Rop);
  class View;
  void Place();
  void DamageAll() { Damage(image_.rect()); }
  QRect PenArea(const QRect& r) const;
  // What differs between the image and the screen's copy of it, inside r,
  // taken into the copy (the repaint asked for shows it).
  void TakeChanged(const QRect& r, std::vector<QRect>& out);
  QImage image_;
  // The image as the screen shows it once the repaints asked for are done,
  // pixel for pixel; null until the first paint. Outside the parts drawn on
  // since the last refresh it equals the image, unless the image was
  // written to without saying where.
  QImage shown_;
  // Parts of the image drawn on since the last refresh (a few rectangles;
  // merged into their bounding box when there are many).
  std::vector<QRect> damage_;
  // The image's cache key after the last write the box accounted for: any
  // write to the image changes the key, so a different key at a refresh
  // means a write that did not say what it changed.
  qint64 accountedKey_ = 0;
  bool unaccounted_ = true;
  // What each tile of the image holds: a block of a source as it was when
  // copied (its cache key, its corner), or nothing known (key 0).
  struct TileHeld {
    qint64 srcKey = 0;
    int sx = 0, sy = 0;
  };
  std::vector<TileHeld> tiles_;
  int tileColumns_ = 0, tileRows_ = 0;  // the grid tiles_ is laid out in
  TileHeld* Tile(int x, int y);
  void ForgetTiles(const QRect& r);
  // The blocks held, the latest last.
  struct BlockHeld {
    QRect r;
    BlockKey key;
    std::vector<QRect> touched;
  };
  std::vector<BlockHeld> blocks_;
  // Counts the part of r inside block b as written to.
  static void Touch(BlockHeld& b, const QRect& r);
  QWidget* inner_ = nullptr;
  bool inPlace_ = false;
  bool hiddenInPlace_ = false;
  // The toolkit's default back colour of a picture box: the button face.
  QColor backColor_{192, 192, 192};
  PictureBorder borderStyle_;
  int border_;
  float leftTwips_;
  float topTwips_;
  int drawWidth_ = 1;
  QColor fillColor_{0, 0, 0};
  bool fillSolid_ = false;
};

void BitBlt(PictureBox& dst, int x, int y, int w, int h, const PictureBox& src, int sx, int sy, Rop rop);
void StretchBlt(PictureBox& dst, int x, int y, int w, int h, PictureBox& src, int sx, int sy, int sw, int sh,
                Rop rop);

}  // namespace platform
