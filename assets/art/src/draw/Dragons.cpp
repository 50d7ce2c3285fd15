// The big figures: the three round bosses (sea, flame and power dragons,
// 128 x 192, shown stretched to 160 x 240), the bone dragon and the god
// dragon of the cave (160 x 240, shown 1:1). All are drawn in one 128 x 192
// design space facing right and scaled to their figure size.
#include <QTransform>
#include <cmath>

#include "MonsterKit.h"

namespace art {
namespace {

// Used only by the bone dragon's tail, where 0.7 * kPi bends the vertebrae along part of a sine
// wave.
constexpr double kPi = 3.14159265358979;

// Pen wraps a Canvas and multiplies every coordinate, radius and width by one scale, so each
// figure is drawn once in the 128 x 192 design space. At s 1.25 the output is 160 x 240 (128 x
// 1.25, 192 x 1.25), and ellipse(52, 156, 18, 20) lands at (65, 195) with radii 22.5 and 25.
class Pen {
 public:
  Pen(Canvas& c, double s) : c_(c), s_(s) {}
  // Material keys pass through unscaled; only geometry changes with s_.
  Mat mat(const std::string& k) { return c_.mat(k); }
  void ellipse(double x, double y, double rx, double ry, Mat m) { c_.ellipse(x * s_, y * s_, rx * s_, ry * s_, m); }
  void poly(std::initializer_list<QPointF> pts, Mat m) { c_.polygon(scaled(QPolygonF(pts)), m); }
  void poly(const QPolygonF& pts, Mat m) { c_.polygon(scaled(pts), m); }
  void line(double x1, double y1, double x2, double y2, double w, Mat m) {
    // Line widths are floored at one pixel so thin struts and brows cannot disappear. stroke below
    // has no floor, so path widths follow the scale exactly.
    c_.line(x1 * s_, y1 * s_, x2 * s_, y2 * s_, std::max(1.0, w * s_), m);
  }
  // Paths go through the same scale transform as polygons. Points read from an unscaled path, as
  // the god dragon's spines are, therefore stay aligned with its stroke.
  void stroke(const QPainterPath& p, double w, Mat m) { c_.stroke(QTransform::fromScale(s_, s_).map(p), w * s_, m); }
  void fill(const QPainterPath& p, Mat m) { c_.path(QTransform::fromScale(s_, s_).map(p), m); }
  // The radius is scaled too. This matters because eye() only draws an iris from radius 2 up; the
  // god dragon's 3.5 becomes 4.375.
  void eyeAt(double x, double y, double r, char iris) { eye(c_, x * s_, y * s_, r * s_, iris); }

 private:
  QPolygonF scaled(const QPolygonF& p) const { return QTransform::fromScale(s_, s_).map(p); }
  Canvas& c_;
  double s_;
};

// Material keys for one dragon. Parts of the keys are reused elsewhere: the first two characters
// of body colour the wing bones, its first character colours the brow, and the first character of
// belly colours the belly stripes.
struct Look {
  std::string body, belly, wing;
  char eyeKey;
};

// The membrane is a ten-point fan spreading up and left from the shoulder at (62, 78). Bone struts
// are drawn over it: a thick leading spar (width 4, then 3) and three width-2 fingers.
void wing(Pen& p, const Look& look) {
  Mat membrane = p.mat(look.wing), bone = p.mat(look.body.substr(0, 2));
  p.poly({{62, 78}, {30, 14}, {6, 6}, {18, 34}, {2, 46}, {22, 60}, {8, 82}, {34, 86}, {28, 106}, {56, 100}}, membrane);
  p.line(62, 78, 30, 14, 4, bone);
  p.line(30, 14, 6, 6, 3, bone);
  p.line(36, 30, 18, 34, 2, bone);
  p.line(44, 50, 22, 60, 2, bone);
  p.line(50, 70, 34, 86, 2, bone);
}

// The tail sweeps down and left from the hip at (48, 150) to (28, tipY) at width 16. A thinner tip
// then curls back up 20 units. The sea dragon passes 176, so its tip runs from (28, 176) to (34,
// 156) and sits above the waves.
void tail(Pen& p, Mat m, double tipY = 182) {
  QPainterPath t;
  t.moveTo(48, 150);
  t.cubicTo(20, 168, 8, 186, 28, tipY);
  p.stroke(t, 16, m);
  QPainterPath tip;
  tip.moveTo(28, tipY);
  tip.cubicTo(38, tipY - 2, 40, tipY - 12, 34, tipY - 20);
  p.stroke(tip, 7, m);
}

// The leg is drawn before the trunk so the trunk overlaps the top of the thigh. bulk widens only
// horizontal radii and limb widths, never heights. Eight belly stripes run from y 100 to 156 and
// end at x 84 + (bulk - 1) * 10, which is 86 for bulk 1.2 and 83.5 for 0.95.
void bodyAndLegs(Pen& p, const Look& look, double bulk) {
  Mat body = p.mat(look.body), belly = p.mat(look.belly), claw = p.mat("45W");
  p.ellipse(52, 156, 18 * bulk, 20, body);                       // thigh
  p.line(56, 164, 62, 184, 12 * bulk, body);                     // shin
  p.ellipse(68, 186, 12, 5, body);                               // foot
  for (int i = 0; i < 3; ++i) p.poly({{72.0 + i * 5, 184}, {76.0 + i * 5, 184}, {80.0 + i * 5, 190}}, claw);
  p.ellipse(62, 122, 28 * bulk, 42, body);                       // trunk
  p.ellipse(74, 126, 13 * bulk, 34, belly);
  for (int y = 100; y < 158; y += 8) p.line(64, y, 84 + (bulk - 1) * 10, y + 1, 1, p.mat(look.belly.substr(0, 1)));
}

// Neck, throat and horns come before the skull, so the head covers their ends. The red mouth
// lining goes over both jaws, and the four teeth (x 104 to 119) go over the lining.
void neckAndHead(Pen& p, const Look& look, bool horns) {
  Mat body = p.mat(look.body), belly = p.mat(look.belly), horn = p.mat("JuU"), teeth = p.mat("4W");
  QPainterPath neck;
  neck.moveTo(66, 100);
  neck.cubicTo(70, 80, 92, 76, 90, 52);
  p.stroke(neck, 22, body);
  QPainterPath throat;
  throat.moveTo(76, 104);
  throat.cubicTo(82, 86, 98, 80, 98, 60);
  p.stroke(throat, 8, belly);
  if (horns) {
    p.poly({{84, 34}, {62, 8}, {72, 12}, {92, 30}}, horn);
    p.poly({{92, 32}, {80, 4}, {90, 10}, {100, 30}}, horn);
  }
  p.ellipse(92, 44, 16, 13, body);                               // skull
  p.poly({{96, 34}, {124, 44}, {126, 52}, {100, 54}}, body);     // snout
  p.poly({{94, 54}, {122, 56}, {118, 64}, {96, 62}}, body);      // lower jaw
  p.poly({{100, 53}, {124, 52}, {121, 57}, {100, 57}}, p.mat("rR"));
  for (int i = 0; i < 4; ++i) {
    double x = 104 + i * 5;
    p.poly({{x, 52}, {x + 3, 52}, {x + 1.5, 56}}, teeth);
  }
  p.eyeAt(96, 40, 3.5, look.eyeKey);
  p.line(90, 35, 102, 37, 1.5, p.mat(look.body.substr(0, 1)));  // brow
  p.ellipse(120, 45, 1.2, 1.2, p.mat("K"));                      // nostril
}

// The upper arm runs to the elbow at (98, 118), and the forearm bends up to the hand, where three
// claws fan out. bulk thickens both segments: at 1.35 their widths are 13.5 and 10.8.
void arm(Pen& p, const Look& look, double bulk) {
  Mat body = p.mat(look.body), claw = p.mat("45W");
  p.line(80, 104, 98, 118, 10 * bulk, body);
  p.line(98, 118, 108, 108, 8 * bulk, body);
  for (int i = 0; i < 3; ++i) p.poly({{108.0, 104.0 + i * 4}, {118.0, 100.0 + i * 5}, {110.0, 108.0 + i * 4}}, claw);
}

void seaDragon(Pen& p) {
  Look look{"bBmM", "NcC", "NcC", 'y'};
  Mat fin = p.mat(look.wing), spray = p.mat("iW");
  // No wings: a frill of fins along the back and a fan on the tail.
  for (int i = 0; i < 7; ++i) {
    // Seven fins step down the back from (70, 60) to (34, 144), moving 6 left and 14 down each
    // time. They are drawn before the body, so mostly their points show.
    double x = 70 - i * 6, y = 60 + i * 14;
    p.poly({{x + 8, y}, {x - 10, y - 8}, {x - 4, y + 10}}, fin);
  }
  tail(p, p.mat(look.body), 176);
  p.poly({{30, 160}, {10, 150}, {18, 170}, {6, 178}}, fin);
  bodyAndLegs(p, look, 0.95);
  // The sea dragon has no horns; the ear fins drawn next stand where the horns would be.
  neckAndHead(p, look, false);
  p.poly({{86, 36}, {70, 18}, {80, 34}}, fin);                   // ear fins
  p.poly({{90, 32}, {84, 12}, {96, 30}}, fin);
  arm(p, look, 0.9);
  // Breaking waves around the feet.
  for (int i = 0; i < 7; ++i) p.ellipse(10 + i * 18, 188, 10, 4, spray);
  // Together with the seven spray ovals along y 188 (x 10 to 118), these two higher puffs come
  // last, so they overlap the feet and the tail fan.
  p.ellipse(30, 182, 6, 3, spray);
  p.ellipse(100, 183, 7, 3, spray);
}

void flameDragon(Pen& p) {
  Look look{"rReE", "oOy", "rRe", 'y'};
  wing(p, look);
  tail(p, p.mat(look.body));
  bodyAndLegs(p, look, 1.0);
  neckAndHead(p, look, true);
  arm(p, look, 1.0);
  // Fire licks from the jaws, and flames crown the tail.
  Mat outer = p.mat("oO"), inner = p.mat("yY");
  // The outer fire tongue hangs from the jaw tip down to y 90, and a brighter core is drawn inside
  // it.
  p.poly({{118, 58}, {127, 62}, {124, 76}, {127, 90}, {116, 82}, {112, 70}}, outer);
  p.poly({{118, 62}, {123, 70}, {120, 80}, {115, 72}}, inner);
  // A flame placed where the tail and its fan sit, around (28, 164).
  p.poly({{28, 164}, {20, 150}, {34, 156}, {32, 140}, {42, 158}}, outer);
}

void powerDragon(Pen& p) {
  // The bulkiest dragon: body bulk 1.2 and arm bulk 1.35, against 1.0 for the flame dragon.
  Look look{"hHjJ", "JuU", "HjJ", 'e'};
  Mat gold = p.mat("oyY");
  wing(p, look);
  tail(p, p.mat(look.body));
  bodyAndLegs(p, look, 1.2);
  neckAndHead(p, look, true);
  arm(p, look, 1.35);
  // Gold bands on the arm and a spiked collar: a dragon of brute strength.
  p.line(92, 110, 96, 122, 3, gold);
  // Five collar spikes across the neck base, from x 60 to 84, each 2 units higher than the last.
  for (int i = 0; i < 5; ++i) p.poly({{60.0 + i * 6, 88.0 - i * 2}, {64.0 + i * 6, 78.0 - i * 2}, {66.0 + i * 6, 90.0 - i * 2}}, gold);
  p.line(56, 128, 70, 126, 2, p.mat("H"));                        // muscle lines
  p.line(54, 140, 68, 140, 2, p.mat("H"));
}

// Uses neither Look nor the shared body parts. Every limb is a bare bone line, and the rags take
// the place of a wing membrane.
void boneDragon(Pen& p) {
  Mat bone = p.mat("2345"), rag = p.mat("pP"), dark = p.mat("K"), glow = p.mat("eE");
  // Torn wings of bone fingers and rags of skin.
  p.poly({{62, 78}, {30, 14}, {16, 30}, {26, 50}, {12, 64}, {34, 80}, {30, 104}, {56, 100}}, rag);
  p.line(62, 78, 30, 14, 3, bone);
  p.line(40, 34, 16, 30, 2, bone);
  p.line(46, 56, 12, 64, 2, bone);
  p.line(52, 82, 30, 104, 2, bone);
  // Tail of vertebrae.
  for (int i = 0; i < 12; ++i) {
    // t runs from 0 to 1 over the 12 vertebrae. x = 48 - 40 sin(0.7πt) swings left until the sine
    // peaks at t ≈ 0.71 (x ≈ 8), then curls back to about (15.6, 186) at t 1. Radii shrink from 5
    // x 4 to 2.5 x 2.
    double t = i / 11.0;
    double x = 48 - 40 * std::sin(t * kPi * 0.7), y = 150 + 36 * t;
    p.ellipse(x, y, 5 - t * 2.5, 4 - t * 2, bone);
  }
  // Legs and ribcage.
  p.line(52, 144, 50, 166, 7, bone);
  p.line(50, 166, 62, 184, 6, bone);
  p.ellipse(68, 186, 10, 4, bone);
  p.ellipse(54, 142, 14, 8, bone);                                // pelvis
  QPainterPath spine;
  spine.moveTo(52, 140);
  spine.cubicTo(50, 110, 62, 88, 86, 54);
  p.stroke(spine, 6, bone);
  // Six ribs from y 96 to 136, each starting half a unit further left. Each curves out to the
  // right and back under the spine.
  for (int i = 0; i < 6; ++i) {
    QPainterPath rib;
    double y = 96 + i * 8, x = 54 - i * 0.5;
    rib.moveTo(x + 4, y);
    rib.cubicTo(x + 30, y - 4, x + 34, y + 16, x + 14, y + 20);
    p.stroke(rib, 3, bone);
  }
  p.line(80, 100, 98, 118, 5, bone);
  p.line(98, 118, 108, 106, 4, bone);
  for (int i = 0; i < 3; ++i) p.line(108, 106, 118, 100 + i * 5, 2, bone);
  // The skull: hollow sockets with a red glow.
  p.ellipse(92, 44, 15, 12, bone);
  p.poly({{96, 36}, {124, 46}, {124, 52}, {100, 54}}, bone);
  p.poly({{96, 56}, {120, 58}, {116, 64}, {98, 63}}, bone);
  for (int i = 0; i < 5; ++i) p.poly({{101.0 + i * 4.5, 53}, {104.0 + i * 4.5, 53}, {102.5 + i * 4.5, 58}}, p.mat("5W"));
  p.poly({{84, 34}, {66, 14}, {90, 30}}, bone);
  // First the dark socket, then a small glow inside it offset one unit right, then the nostril
  // hole on the snout.
  p.ellipse(95, 42, 5, 4.5, dark);
  p.ellipse(96, 42, 2, 2, glow);
  p.ellipse(110, 44, 2, 1.5, dark);
}

void godDragon(Pen& p) {
  Mat body = p.mat("oOyY"), belly = p.mat("NcC"), mane = p.mat("xXW"), cloud = p.mat("345W"), orb = p.mat("BmMi");
  // Clouds it rides on.
  for (int i = 0; i < 6; ++i) p.ellipse(14 + i * 22, 182 - (i % 2) * 6, 16, 9, cloud);
  // A long serpent body in an S, belly showing along the inner curve.
  QPainterPath s;
  // The S runs from the tail at (20, 176) up to the head near (84, 46). The belly path b follows
  // it a few units to the inside.
  s.moveTo(20, 176);
  s.cubicTo(-6, 140, 96, 150, 80, 112);
  s.cubicTo(66, 78, 20, 96, 34, 64);
  s.cubicTo(44, 42, 70, 56, 84, 46);
  p.stroke(s, 20, body);
  QPainterPath b;
  b.moveTo(24, 172);
  b.cubicTo(6, 146, 86, 152, 74, 114);
  b.cubicTo(62, 86, 26, 100, 40, 66);
  p.stroke(b, 6, belly);
  // Spines along the back.
  for (int i = 0; i < 14; ++i) {
    // Spines sit at fractions 0.1 to 0.9 of the back path's length, since pointAtPercent measures
    // by length. That gives 14 evenly spaced spines that skip both ends. Each rises from 8 to 16
    // units above the path.
    double t = i / 13.0;
    QPointF at = s.pointAtPercent(0.1 + t * 0.8);
    p.poly({{at.x() - 3, at.y() - 8}, {at.x(), at.y() - 16}, {at.x() + 3, at.y() - 8}}, mane);
  }
  // Claws holding the pearl.
  p.line(78, 120, 100, 128, 6, body);
  // The pearl sits at the end of the forward claw line. Its white spot is offset up and left.
  p.ellipse(108, 126, 10, 10, orb);
  p.ellipse(105, 122, 3, 3, p.mat("W"));
  p.line(40, 84, 22, 92, 5, body);
  // Head with antlers, mane and long whiskers.
  p.poly({{80, 30}, {62, 6}, {70, 8}, {74, 0}, {78, 12}, {88, 28}}, p.mat("JuU"));
  p.ellipse(70, 40, 12, 12, mane);
  p.ellipse(90, 40, 14, 11, body);
  p.poly({{94, 32}, {124, 40}, {124, 48}, {98, 50}}, body);
  p.poly({{94, 50}, {118, 52}, {114, 58}, {96, 58}}, body);
  p.poly({{100, 49}, {122, 48}, {118, 53}, {100, 53}}, p.mat("rR"));
  p.eyeAt(96, 38, 3.5, 'e');
  QPainterPath w1, w2;
  w1.moveTo(118, 50);
  w1.cubicTo(126, 70, 104, 80, 118, 100);
  w2.moveTo(114, 46);
  w2.cubicTo(110, 20, 126, 20, 126, 8);
  p.stroke(w1, 1.5, p.mat("yY"));
  p.stroke(w2, 1.5, p.mat("yY"));
}

}  // namespace

// Kinds 13 and 18 get a 160 x 240 canvas and scale 1.25; kinds 0, 1 and 2 get 128 x 192 at scale
// 1. Any other kind throws, so only these five may be passed. Big figures also get shadowDepth 4
// instead of 3.
QImage dragonFigure(const Palette& pal, int kind) {
  const bool big = kind == 13 || kind == 18;
  const double s = big ? 1.25 : 1.0;
  Canvas c(big ? 160 : 128, big ? 240 : 192);
  Pen p(c, s);
  switch (kind) {
    case 0: seaDragon(p); break;
    case 1: flameDragon(p); break;
    case 2: powerDragon(p); break;
    case 13: boneDragon(p); break;
    case 18: godDragon(p); break;
    default: throw std::runtime_error("kind " + std::to_string(kind) + " is not a big figure");
  }
  RenderOptions o;
  o.shadowDepth = big ? 4 : 3;
  o.lightDepth = 2;
  return c.render(pal, o);
}

}  // namespace art
