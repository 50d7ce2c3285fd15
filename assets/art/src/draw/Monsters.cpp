// The ordinary monsters, one 64 x 64 figure each, facing right towards the
// party; the sheet is the figure with its mask to its right (128 x 64).
// The big figures (the dragons) are in Dragons.cpp.
#include <QPainter>
#include <cmath>
#include <functional>

#include "Canvas.h"
#include "MonsterKit.h"
#include "Pictures.h"

namespace art {
namespace {

// Used to tilt the star messenger's star 0.15 radians off upright.
constexpr double kPi = 3.14159265358979;

// The eye has radius 1, below eye()'s threshold of 2, so it becomes a single 'e' pixel at (39, 18)
// (39.45 rounded down).
void moonMessenger(Canvas& c) {
  Mat robe = c.mat("bBmM"), skin = c.mat("4i"), moon = c.mat("oyYW"), trim = c.mat("y");
  // A floating robe that narrows into a wisp instead of feet.
  c.polygon(QPolygonF({{24, 20}, {42, 20}, {48, 50}, {38, 58}, {30, 62}, {26, 56}, {16, 52}}), robe);
  c.ellipse(33, 17, 11, 11, robe);                      // hood
  c.ellipse(37, 19, 6.5, 7, skin);                      // pale face
  eye(c, 39, 18, 1, 'e');
  c.line(22, 34, 46, 34, 1, trim);
  c.line(40, 26, 52, 34, 4, robe);                      // arm
  c.line(52, 8, 52, 58, 2, c.mat("hj"));                // staff
  c.ellipse(52, 9, 8, 8, moon);                         // the crescent on top
  // The bite circle is centred 3 left of and 2 above the moon. It cuts away that part of the moon,
  // and also the top of the staff drawn earlier, leaving a crescent. The hand is drawn afterwards,
  // below the cut.
  QPainterPath bite;
  bite.addEllipse(QPointF(49, 7), 6.5, 6.5);
  c.erase(bite);
  c.ellipse(53, 34, 3, 3, skin);                        // hand
}

// The ellipse plus the rect make a column with a rounded top. Four tentacles leave the right side
// at y 24, 32, 40 and 48, with ends alternating between x 54 and 58. The kit tentacle curls off
// the left side.
void greenRoper(Canvas& c) {
  Mat body = c.mat("gGvV"), tent = c.mat("GvV");
  c.ellipse(30, 30, 14, 22, body);
  c.rect(16, 30, 28, 26, body);
  for (int i = 0; i < 4; ++i) {
    QPainterPath t;
    double y = 24 + i * 8;
    t.moveTo(38, y);
    t.cubicTo(50, y - 10 + i * 3, 58, y + 4, 54 + (i % 2) * 4, y + 12);
    c.stroke(t, 3.5, tent);
  }
  tentacle(c, 20, 40, 6, 50, 4, tent);
  c.ellipse(30, 58, 17, 4, body);
  // With radius 4 the eye gets both an iris and a black pupil pixel.
  eye(c, 34, 22, 4, 'e');
  c.line(30, 36, 42, 36, 2, c.mat("r"));               // mouth
  // Teeth are single pixels every 3 along the mouth: x 31, 34, 37 and 40.
  for (int x = 31; x < 42; x += 3) c.pixel(x, 37, c.mat("W"));
}

void slimeGoo(Canvas& c) {
  Mat goo = c.mat("PxqQ");
  c.ellipse(32, 46, 26, 16, goo);
  c.ellipse(30, 32, 16, 16, goo);
  c.ellipse(36, 22, 8, 9, goo);
  for (int i = 0; i < 4; ++i) c.ellipse(12 + i * 13, 60, 4, 3, goo);
  c.line(48, 40, 54, 52, 4, goo);                       // a drip
  // Radii 3 and 2 both reach eye()'s threshold, so both eyes get a 'y' iris.
  eye(c, 34, 30, 3, 'y');
  eye(c, 43, 33, 2, 'y');
  c.ellipse(40, 44, 7, 3, c.mat("r"));                  // gaping mouth
  c.ellipse(26, 40, 3, 2, c.mat("X"));                  // glossy shine
  c.ellipse(20, 28, 2, 3, c.mat("X"));
}

// The four far legs are stroked before the abdomen and head, so the body hides their roots. The
// near legs come after, in the body material, so they lie over it. For example, far leg 0 runs
// from (30, 36) through (22, 22) to (16, 56).
void spider(Canvas& c) {
  Mat leg = c.mat("pP"), body = c.mat("pPxX");
  for (int i = 0; i < 4; ++i) {
    double bx = 30 + i * 4;
    QPainterPath near, far;
    far.moveTo(bx, 36);
    far.lineTo(bx - 8 + i * 8, 22 - i);
    far.lineTo(bx - 14 + i * 12, 56);
    c.stroke(far, 2.5, leg);
  }
  c.ellipse(22, 34, 16, 13, body);                      // abdomen
  c.ellipse(42, 38, 10, 9, body);                       // head
  for (int i = 0; i < 4; ++i) {
    double bx = 32 + i * 4;
    QPainterPath near;
    near.moveTo(bx, 42);
    near.lineTo(bx - 4 + i * 6, 30 + i * 2);
    near.lineTo(bx - 10 + i * 10, 60);
    c.stroke(near, 3, body);
  }
  c.polygon(QPolygonF({{16, 30}, {22, 24}, {28, 30}, {22, 36}}), c.mat("e"));  // red mark
  // With radius 1.5 each eye is a single 'e' pixel, at (47, 35) and (50, 37).
  eye(c, 46, 35, 1.5, 'e');
  eye(c, 49, 37, 1.5, 'e');
  c.line(50, 44, 52, 48, 1, c.mat("4"));               // fangs
  c.line(46, 45, 47, 49, 1, c.mat("4"));
}

// The legs go first, so the chest covers their tops. The loincloth is then laid over the chest's
// lower edge.
void nakedDemon(Canvas& c) {
  Mat skin = c.mat("rReE"), horn = c.mat("JuU"), cloth = c.mat("hHj");
  c.line(24, 44, 20, 60, 7, skin);                      // legs
  c.line(36, 44, 42, 60, 7, skin);
  c.ellipse(30, 32, 13, 14, skin);                      // chest
  c.rect(21, 40, 19, 8, cloth);                         // loincloth
  c.line(20, 26, 10, 42, 6, skin);                      // back arm
  c.line(40, 26, 52, 34, 6, skin);                      // fist forward
  c.ellipse(54, 35, 4.5, 4.5, skin);
  c.ellipse(36, 15, 8, 8, skin);                        // head
  c.polygon(QPolygonF({{31, 9}, {26, 0}, {35, 7}}), horn);
  c.polygon(QPolygonF({{39, 8}, {44, 0}, {42, 9}}), horn);
  // Radius 1.5 gives one 'y' pixel, at (40, 14) because 39.675 rounds up.
  eye(c, 39, 14, 1.5, 'y');
  c.line(37, 20, 43, 19, 1, c.mat("W"));                // grin
  c.line(25, 30, 35, 30, 1, c.mat("R"));                // muscles
  c.line(30, 31, 30, 40, 1, c.mat("R"));
}

void soldier(Canvas& c) {
  Mat steel = c.mat("1234"), cloth = c.mat("rRe"), shield = c.mat("BmM"), gold = c.mat("oyY");
  c.line(26, 44, 22, 61, 6, steel);
  c.line(36, 44, 40, 61, 6, steel);
  c.rect(21, 24, 20, 22, steel);                        // breastplate
  c.rect(21, 40, 20, 6, cloth);
  c.ellipse(32, 14, 9, 10, steel);                      // helmet
  c.rect(34, 12, 7, 6, c.mat("S"));                     // face in the visor
  // Radius 1 gives a single 'K' pixel at (38, 14), inside the visor rect drawn just before.
  eye(c, 38, 14, 1, 'K');
  c.polygon(QPolygonF({{24, 6}, {30, 2}, {28, 10}}), cloth);  // plume
  c.line(40, 30, 50, 24, 5, steel);                     // sword arm
  c.line(50, 26, 60, 4, 3, c.mat("45W"));               // blade
  c.line(46, 22, 54, 28, 2, gold);                      // hilt
  // The shield comes last, so it covers the left side of the breastplate.
  c.ellipse(19, 34, 9, 12, shield);                     // shield
  c.ellipse(19, 34, 3, 4, gold);
}

void starMessenger(Canvas& c) {
  Mat starBody = c.mat("oyYW"), wing = c.mat("CW");
  c.ellipse(18, 24, 10, 6, wing);
  c.ellipse(16, 36, 9, 5, wing);
  // Five points, outer radius 24 and inner radius 11, turned 0.15 radians from upright. The wings
  // were drawn first, so they peek out behind the star.
  c.polygon(starPolygon(32, 32, 5, 24, 11, -kPi / 2 + 0.15), starBody);
  // Radius 2 meets the iris threshold, so each eye gets a 'B' iris and a black pupil.
  eye(c, 34, 28, 2, 'B');
  eye(c, 42, 29, 2, 'B');
  c.line(35, 37, 41, 36, 1, c.mat("R"));
  c.ellipse(30, 34, 2, 1.5, c.mat("Q"));
  c.polygon(starPolygon(56, 10, 5, 5, 2), starBody);
  c.polygon(starPolygon(8, 54, 5, 4, 1.7), starBody);
  c.polygon(starPolygon(55, 54, 4, 4, 1.5), c.mat("CW"));
}

void maneater(Canvas& c) {
  Mat stem = c.mat("gGv"), leaf = c.mat("gGvV"), lip = c.mat("rReE"), inside = c.mat("qQ");
  QPainterPath s;
  // The stem rises from the bottom edge at (22, 62) to (28, 26), where the lower jaw begins.
  s.moveTo(22, 62);
  s.cubicTo(14, 44, 34, 40, 28, 26);
  c.stroke(s, 6, stem);
  c.ellipse(14, 52, 12, 5, leaf);
  c.ellipse(36, 56, 13, 5, leaf);
  c.ellipse(12, 40, 8, 4, leaf);
  // The head: two jaws open towards the party.
  c.polygon(QPolygonF({{22, 24}, {38, 6}, {58, 12}, {60, 20}, {38, 22}}), lip);
  c.polygon(QPolygonF({{22, 26}, {38, 28}, {60, 30}, {56, 40}, {36, 42}}), lip);
  c.polygon(QPolygonF({{30, 24}, {58, 20}, {58, 30}, {32, 27}}), inside);
  // Five pairs of teeth from x 36 to 56. The upper row hangs from y 20 to 24 and the lower row
  // rises from 30 to 26, so both sit over the mouth lining drawn just before.
  for (int i = 0; i < 5; ++i) {
    double x = 36 + i * 5;
    c.polygon(QPolygonF({{x, 20}, {x + 3, 20}, {x + 1.5, 24}}), c.mat("W"));
    c.polygon(QPolygonF({{x + 2, 30}, {x + 5, 30}, {x + 3.5, 26}}), c.mat("W"));
  }
  c.ellipse(30, 14, 2.5, 2.5, c.mat("y"));              // spots
  c.ellipse(44, 36, 2.5, 2, c.mat("y"));
}

// No eye() calls here: the eyes are polygons, and each pupil is one pixel.
void hannya(Canvas& c) {
  Mat hair = c.mat("pPx"), face = c.mat("345W"), horn = c.mat("oyY"), red = c.mat("R");
  c.ellipse(30, 34, 26, 26, hair);                      // wild hair behind
  c.polygon(QPolygonF({{6, 40}, {2, 58}, {18, 52}}), hair);
  c.ellipse(34, 32, 18, 22, face);
  c.polygon(QPolygonF({{22, 14}, {14, 0}, {28, 10}}), horn);
  c.polygon(QPolygonF({{42, 12}, {52, 0}, {46, 14}}), horn);
  // Slanted golden eyes, furrowed brows and the wide fanged mouth.
  c.polygon(QPolygonF({{26, 26}, {34, 28}, {32, 32}, {26, 30}}), c.mat("y"));
  c.polygon(QPolygonF({{38, 28}, {46, 25}, {46, 30}, {40, 32}}), c.mat("y"));
  c.pixel(30, 29, c.mat("K"));
  c.pixel(42, 28, c.mat("K"));
  c.line(24, 23, 33, 26, 1, red);
  c.line(38, 26, 47, 22, 1, red);
  c.polygon(QPolygonF({{22, 40}, {46, 40}, {44, 50}, {34, 54}, {24, 50}}), c.mat("r"));
  c.polygon(QPolygonF({{25, 40}, {28, 40}, {26, 46}}), c.mat("W"));
  c.polygon(QPolygonF({{40, 40}, {43, 40}, {42, 46}}), c.mat("W"));
  // Small teeth as pixels at x 28, 31, 34 and 37 along the top of the mouth.
  for (int x = 28; x < 40; x += 3) c.pixel(x, 41, c.mat("W"));
  c.line(22, 36, 26, 38, 1, red);
  c.line(46, 36, 42, 38, 1, red);
}

void bat(Canvas& c) {
  Mat wing = c.mat("pPx"), body = c.mat("pPxX");
  // dir mirrors every point around x 32, so dir -1 gives the left wing and dir 1 the right. Both
  // wings are drawn before the body, which covers where they join.
  auto wingShape = [&](double dir) {
    QPolygonF w;
    w << QPointF(32, 26) << QPointF(32 + dir * 10, 8) << QPointF(32 + dir * 28, 6) << QPointF(32 + dir * 24, 18)
      << QPointF(32 + dir * 29, 26) << QPointF(32 + dir * 20, 28) << QPointF(32 + dir * 22, 38)
      << QPointF(32 + dir * 12, 34) << QPointF(32, 40);
    c.polygon(w, wing);
    c.line(32, 26, 32 + dir * 28, 6, 1, c.mat("p"));
    c.line(32 + dir * 10, 8, 32 + dir * 22, 38, 1, c.mat("p"));
  };
  wingShape(-1);
  wingShape(1);
  c.ellipse(32, 32, 9, 11, body);
  c.ellipse(35, 22, 7, 6, body);
  c.polygon(QPolygonF({{31, 18}, {30, 10}, {34, 16}}), body);  // ears
  c.polygon(QPolygonF({{37, 17}, {40, 10}, {40, 18}}), body);
  // Radii 1.5 and 1 are both below 2, so each eye is a single 'e' pixel.
  eye(c, 37, 21, 1.5, 'e');
  eye(c, 41, 22, 1, 'e');
  c.pixel(37, 26, c.mat("W"));
  c.pixel(40, 26, c.mat("W"));
  c.line(28, 42, 26, 48, 2, body);
  c.line(36, 42, 38, 48, 2, body);
}

void heaven(Canvas& c) {
  Mat wing = c.mat("345W"), robe = c.mat("4W"), skin = c.mat("sSt"), hair = c.mat("oyY"), halo = c.mat("oyY");
  c.ellipse(18, 22, 14, 10, wing);
  c.polygon(QPolygonF({{6, 16}, {28, 20}, {24, 44}, {4, 34}}), wing);
  c.polygon(QPolygonF({{26, 22}, {40, 22}, {46, 60}, {20, 60}}), robe);
  c.ellipse(34, 14, 7, 8, skin);
  // The hair ellipse is laid over the face, and the skin rect then re-covers its lower right. Hair
  // stays only at the top and back of the head.
  c.ellipse(32, 12, 7, 7, hair);
  c.rect(33, 13, 8, 7, skin);
  eye(c, 38, 15, 1, 'B');
  // The halo ellipse (8 x 2.5) minus the inner ellipse (5 x 1) erased next leaves a thin ring.
  c.ellipse(33, 3, 8, 2.5, halo);
  QPainterPath ring;
  ring.addEllipse(QPointF(33, 3), 5, 1);
  c.erase(ring);
  c.line(38, 28, 50, 22, 4, robe);                      // arm raised
  c.ellipse(51, 21, 2.5, 2.5, skin);
  c.line(52, 4, 54, 40, 2, c.mat("oyY"));               // a golden lance
  c.polygon(QPolygonF({{50, 6}, {52, 0}, {55, 6}}), c.mat("45W"));
  c.line(28, 40, 42, 40, 1, c.mat("y"));
}

void deathRoper(Canvas& c) {
  Mat body = c.mat("pPxX"), tent = c.mat("pPx");
  // Six tentacles are drawn before the body so it covers their roots. Their end x cycles 52, 56,
  // 60 with i % 3, and they start at y 18 to 53.
  for (int i = 0; i < 6; ++i) {
    QPainterPath t;
    double y = 18 + i * 7;
    t.moveTo(34, y);
    t.cubicTo(48, y - 14 + i * 2, 60, y + 6, 52 + (i % 3) * 4, y + 14);
    c.stroke(t, 3, tent);
  }
  c.ellipse(28, 28, 15, 22, body);
  c.rect(13, 30, 30, 26, body);
  c.ellipse(28, 58, 18, 4, body);
  tentacle(c, 16, 36, 2, 54, 3, tent);
  // A skull-like face.
  c.ellipse(33, 24, 9, 9, c.mat("34"));
  // Radii 2.5 and 2 both reach the threshold, so both eyes get an 'e' iris and a pupil.
  eye(c, 31, 23, 2.5, 'e');
  eye(c, 38, 23, 2, 'e');
  c.line(29, 31, 39, 31, 2, c.mat("K"));
  // Teeth are pixels at even x from 30 to 38, set over the black mouth line.
  for (int x = 30; x < 39; x += 2) c.pixel(x, 31, c.mat("4"));
}

void fishMan(Canvas& c) {
  Mat scale = c.mat("nNcC"), fin = c.mat("NcC"), belly = c.mat("uU");
  c.line(24, 44, 20, 60, 6, scale);
  c.line(34, 44, 40, 60, 6, scale);
  c.ellipse(18, 61, 5, 2, fin);
  c.ellipse(42, 61, 5, 2, fin);
  c.ellipse(28, 32, 12, 15, scale);
  c.ellipse(31, 35, 6, 10, belly);
  c.polygon(QPolygonF({{18, 20}, {10, 26}, {16, 34}}), fin);  // back fin
  // The fish head, mouth forward.
  c.polygon(QPolygonF({{22, 18}, {30, 4}, {44, 8}, {50, 16}, {42, 22}, {28, 24}}), scale);
  c.polygon(QPolygonF({{26, 6}, {22, 0}, {34, 4}}), fin);
  eye(c, 40, 11, 3, 'y');
  c.line(44, 17, 50, 17, 1, c.mat("K"));
  // Four short scale strokes on the flank, at y 28, 32, 36 and 40.
  for (int y = 28; y < 42; y += 4) c.line(20, y, 24, y + 2, 1, c.mat("n"));
  c.line(38, 28, 48, 32, 4, scale);                     // arm
  // The shaft comes first, then three tines and the crossbar across their bases.
  c.line(50, 6, 48, 58, 2, c.mat("oyY"));               // trident
  c.polygon(QPolygonF({{45, 8}, {46, 0}, {48, 8}}), c.mat("4W"));
  c.polygon(QPolygonF({{49, 7}, {51, -1}, {52, 7}}), c.mat("4W"));
  c.polygon(QPolygonF({{53, 8}, {56, 1}, {56, 9}}), c.mat("4W"));
  c.line(44, 10, 56, 10, 2, c.mat("oyY"));
}

void hornMouth(Canvas& c) {
  Mat fur = c.mat("hHjJ"), horn = c.mat("JuU"), mouth = c.mat("rR"), teeth = c.mat("4W");
  c.line(14, 44, 12, 60, 6, fur);                       // legs
  c.line(24, 46, 26, 60, 6, fur);
  c.ellipse(24, 38, 20, 13, fur);                       // body
  c.ellipse(44, 34, 16, 16, fur);                       // head, mostly mouth
  c.polygon(QPolygonF({{40, 20}, {44, 2}, {48, 20}}), horn);
  c.line(38, 48, 36, 60, 6, fur);
  c.line(48, 46, 50, 60, 6, fur);
  c.polygon(QPolygonF({{40, 32}, {61, 26}, {61, 46}, {42, 40}}), mouth);
  // Four teeth per jaw, at x 44 to 57.5. The upper teeth climb 1.2 units per step to follow the
  // upper lip's slant, and the lower ones drop 0.5.
  for (int i = 0; i < 4; ++i) {
    double x = 44 + i * 4.5;
    c.polygon(QPolygonF({{x, 31 - i * 1.2}, {x + 3, 30 - i * 1.2}, {x + 1.5, 35.0 - i}}), teeth);
    c.polygon(QPolygonF({{x, 41 + i * 0.5}, {x + 3, 41 + i * 0.5}, {x + 1.5, 37 + i * 0.5}}), teeth);
  }
  eye(c, 42, 26, 2, 'y');
  c.line(6, 30, 2, 22, 3, fur);                         // tail
  c.polygon(QPolygonF({{10, 30}, {18, 24}, {26, 27}, {20, 32}}), c.mat("H"));  // mane tuft
}

using Drawer = void (*)(Canvas&);
// Indexed by kind, 0 to 18. The null entries are 0, 1, 2, 13 and 18: exactly the kinds
// dragonFigure accepts, so every kind in range has a drawer.
constexpr Drawer kSmall[19] = {nullptr,    nullptr,       nullptr,  moonMessenger, greenRoper, slimeGoo, spider,
                               nakedDemon, soldier,       starMessenger, maneater, hannya,     bat,      nullptr,
                               heaven,     deathRoper,    fishMan,  hornMouth,     nullptr};

}  // namespace

QImage monsterSheet(const Sources& src, int kind) {
  // The range check must come before kSmall[kind] is read, because the table has 19 entries.
  if (kind < 0 || kind > 18) throw std::runtime_error("no monster kind " + std::to_string(kind));
  QImage figure;
  if (kSmall[kind]) {
    Canvas c(64, 64);
    kSmall[kind](c);
    // Small figures use the default RenderOptions; only the big figures set their own.
    figure = c.render(src.pal);
  } else {
    figure = dragonFigure(src.pal, kind);
  }
  // The sheet is twice the figure's width, with the mask placed directly right of the figure. Kind
  // 4 gives a 128 x 64 sheet with its mask at x 64; kind 18 gives 320 x 240 with its mask at x
  // 160.
  QImage sheet = blank(figure.width() * 2, figure.height(), qRgb(255, 255, 255));
  placeMasked(sheet, figure, 0, 0, figure.width(), 0);
  return sheet;
}

}  // namespace art
