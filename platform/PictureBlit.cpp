// The bitmap copies. Each call works out its clipping, its column map and
// its raster operation once; the inner loops touch only row pointers.
#include <QImage>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <vector>

#include "platform/Picture.h"
#include "platform/PictureBlitRows.h"

namespace platform {

namespace {

using Pixel = quint32;

template <Rop R>
inline void RowOp(Pixel* __restrict d, const Pixel* __restrict s, int n) {
  if constexpr (R == SRCCOPY) {
    std::memcpy(d, s, static_cast<std::size_t>(n) * sizeof(Pixel));
  } else if constexpr (R == SRCPAINT) {
    rows::Or(d, s, n);
  } else {
    rows::And(d, s, n);
  }
}

// out[k] = s[map[k]]: one stretched row.
void GatherPlain(Pixel* __restrict out, const Pixel* __restrict s, const int* __restrict map, int n) {
  for (int k = 0; k < n; ++k) out[k] = s[map[k]];
}

#if defined(LF_BLIT_X86)
__attribute__((target("avx2"))) void GatherAvx2(Pixel* __restrict out, const Pixel* __restrict s,
                                                 const int* __restrict map, int n) {
  int k = 0;
  for (; k + 8 <= n; k += 8) {
    __m256i idx = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(map + k));
    __m256i px = _mm256_i32gather_epi32(reinterpret_cast<const int*>(s), idx, 4);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), px);
  }
  for (; k < n; ++k) out[k] = s[map[k]];
}
#endif

// A shrink of less than half keeps runs of neighbouring source pixels: a
// run of len pixels from source column src goes to destination column dst.
struct Run {
  int dst, src, len;
};

void CopyRunsPlain(Pixel* __restrict d, const Pixel* __restrict s, const Run* runs, std::size_t count) {
  for (std::size_t r = 0; r < count; ++r) std::memcpy(d + runs[r].dst, s + runs[r].src, runs[r].len * sizeof(Pixel));
}

#if defined(LF_BLIT_X86)
// Runs of 8 to 16 pixels as two overlapping 8-pixel moves; others plainly.
__attribute__((target("avx2"))) void CopyRunsAvx2(Pixel* __restrict d, const Pixel* __restrict s, const Run* runs,
                                                   std::size_t count) {
  for (std::size_t r = 0; r < count; ++r) {
    const Run& run = runs[r];
    Pixel* to = d + run.dst;
    const Pixel* from = s + run.src;
    if (run.len >= 8 && run.len <= 16) {
      const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
      const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + run.len - 8));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), a);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + run.len - 8), b);
    } else {
      std::memcpy(to, from, static_cast<std::size_t>(run.len) * sizeof(Pixel));
    }
  }
}
#endif

// A shrink to no less than half across: every 16 destination pixels come
// from at most 32 neighbouring source pixels, picked out of two 16-pixel
// loads by one permute. `first` holds the source column each chunk loads from
// and `pick` its 16 columns from there. A chunk loads from the 64-byte line
// its first column lies in, where its columns still fit in the two loads:
// loads that do not straddle two lines take half the time. The first
// `inside` chunks load their 32 pixels whole; the last few, near the row's
// end, load only the pixels `load` marks, which lie inside the row. Each
// chunk also fetches ahead the pixels of the row `next` it will take, which
// the processor does not foresee across rows.
struct Chunks {
  // One chunk's 16 columns, a 64-byte line of their own (a load across two
  // lines takes twice as long).
  struct alignas(64) Pick {
    int column[16];
  };
  std::vector<int> first;
  std::vector<Pick> pick;
  std::vector<std::uint32_t> load;
  int inside = 0;
};

#if defined(LF_BLIT_X86)
__attribute__((target("avx512f"))) void ShuffleRowAvx512(Pixel* __restrict d, const Pixel* __restrict s,
                                                         const Chunks& c, int n, const Pixel* next) {
  const int* first = c.first.data();
  const Chunks::Pick* pick = c.pick.data();
  const int inside = c.inside;
  for (int k = 0; k < inside; ++k) {
    const Pixel* from = s + first[k];
    _mm_prefetch(reinterpret_cast<const char*>(next + first[k]), _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char*>(next + first[k] + 16), _MM_HINT_T0);
    const __m512i out = _mm512_permutex2var_epi32(_mm512_loadu_si512(from), _mm512_load_si512(pick[k].column),
                                                  _mm512_loadu_si512(from + 16));
    if (16 * k + 16 <= n) {
      _mm512_storeu_si512(d + 16 * k, out);
    } else {
      _mm512_mask_storeu_epi32(d + 16 * k, static_cast<__mmask16>((1u << (n - 16 * k)) - 1u), out);
    }
  }
  const int count = static_cast<int>(c.first.size());
  for (int k = inside; k < count; ++k) {
    const Pixel* from = s + first[k];
    const std::uint32_t load = c.load[static_cast<std::size_t>(k)];
    const __m512i lo = _mm512_maskz_loadu_epi32(static_cast<__mmask16>(load), from);
    const __m512i hi = _mm512_maskz_loadu_epi32(static_cast<__mmask16>(load >> 16), from + 16);
    const __m512i out = _mm512_permutex2var_epi32(lo, _mm512_load_si512(pick[k].column), hi);
    const int left = std::min(16, n - 16 * k);
    _mm512_mask_storeu_epi32(d + 16 * k, static_cast<__mmask16>((1u << left) - 1u), out);
  }
}
#endif

// Works out the chunks of a column map for ShuffleRow, or returns false when
// the map spreads wider than a shuffle can pick from. `before` and `room` are
// how many source pixels lie from the row's start to the map's base and from
// there to the row's end; `line` is the base's place in its 64-byte line, in
// pixels (rows whose base lies elsewhere in its line are copied just as
// well, only loading across lines).
bool MakeChunks(Chunks& c, const int* map, int n, int before, int room, int line) {
  const int count = (n + 15) / 16;
  c.first.assign(static_cast<std::size_t>(count), 0);
  c.pick.assign(static_cast<std::size_t>(count), Chunks::Pick{});
  c.load.assign(static_cast<std::size_t>(count), 0);
  for (int k = 0; k < count; ++k) {
    const int at = 16 * k, left = std::min(16, n - at);
    const int last = map[at + left - 1];
    int first = map[at];
    if (last - first >= 32) return false;
    // The start of the line, unless that lies before the row or leaves the
    // chunk's last column out of reach.
    const int lineStart = first - (line + first) % 16;
    if (lineStart >= -before && last - lineStart < 32) first = lineStart;
    c.first[static_cast<std::size_t>(k)] = first;
    int* pick = c.pick[static_cast<std::size_t>(k)].column;
    for (int i = 0; i < left; ++i) pick[i] = map[at + i] - first;
    const int reach = std::min(32, room - first);  // pixels inside the row
    c.load[static_cast<std::size_t>(k)] = reach >= 32 ? ~0u : (1u << reach) - 1u;
  }
  // A shrink moves each chunk's first column on by at least 16, past the
  // line the one before started in, so the chunks that reach past the row's
  // end are the last ones.
  c.inside = count;
  while (c.inside > 0 && c.load[static_cast<std::size_t>(c.inside - 1)] != ~0u) --c.inside;
  return true;
}

// The kernels in use, picked by UseKernels.
using ShuffleFn = void (*)(Pixel*, const Pixel*, const Chunks&, int, const Pixel*);
using RunsFn = void (*)(Pixel*, const Pixel*, const Run*, std::size_t);
using GatherFn = void (*)(Pixel*, const Pixel*, const int*, int);
ShuffleFn ShuffleRow = nullptr;  // none: stretches go run by run or gathered
RunsFn CopyRuns = CopyRunsPlain;
GatherFn Gather = GatherPlain;

bool ProcessorHas(const char* feature) {
#if defined(LF_BLIT_X86)
  __builtin_cpu_init();
  return std::strcmp(feature, "avx2") == 0      ? __builtin_cpu_supports("avx2")
         : std::strcmp(feature, "avx512f") == 0 ? __builtin_cpu_supports("avx512f")
                                                : false;
#else
  (void)feature;
  return false;
#endif
}

[[maybe_unused]] const bool BestKernelsPicked = UseKernels(Kernels::Best);

// A block clipped to both images: w x h pixels from src (sx, sy) to dst (x, y).
struct Block {
  int x, y, w, h, sx, sy;
};

bool ClipBlock(Block& b, int dstW, int dstH, int srcW, int srcH) {
  if (b.sx < 0) { b.x -= b.sx; b.w += b.sx; b.sx = 0; }
  if (b.sy < 0) { b.y -= b.sy; b.h += b.sy; b.sy = 0; }
  if (b.x < 0) { b.sx -= b.x; b.w += b.x; b.x = 0; }
  if (b.y < 0) { b.sy -= b.y; b.h += b.y; b.y = 0; }
  b.w = std::min({b.w, dstW - b.x, srcW - b.sx});
  b.h = std::min({b.h, dstH - b.y, srcH - b.sy});
  return b.w > 0 && b.h > 0;
}

template <Rop R>
LF_PIXEL_LOOP QRect CopyBlock(QImage& dst, const QImage& src, const Block& b) {
  uchar* dBits = dst.bits();
  const uchar* sBits = src.constBits();
  const qsizetype dStride = dst.bytesPerLine();
  const qsizetype sStride = src.bytesPerLine();
  const std::size_t bytes = static_cast<std::size_t>(b.w) * sizeof(Pixel);
  int first = b.h, last = -1;
  for (int row = 0; row < b.h; ++row) {
    auto* d = reinterpret_cast<Pixel*>(dBits + (b.y + row) * dStride) + b.x;
    const auto* s = reinterpret_cast<const Pixel*>(sBits + (b.sy + row) * sStride) + b.sx;
    if constexpr (R == SRCCOPY) {
      // A row that already holds the source's pixels is left untouched and
      // is not reported as changed.
      if (SamePixels(d, s, b.w)) continue;
      std::memcpy(d, s, bytes);
    } else {
      RowOp<R>(d, s, b.w);
    }
    first = std::min(first, row);
    last = row;
  }
  if (last < 0) return {};
  return QRect(b.x, b.y + first, b.w, last - first + 1);
}

// Destination column x + i shows source column sx + i * sw / w, in whole
// numbers. The visible ones form one run [from, to), since the map only
// grows; map[k] is the source column of destination column x + from + k,
// counted from the run's first, `base`.
struct Axis {
  int from = 0, to = 0, base = 0;
};

LF_PIXEL_LOOP Axis MapAxis(std::vector<int>& map, int x, int w, int sx, int sw, int dstSize, int srcSize) {
  // Inside the destination, and showing a column inside the source: sx +
  // i * sw / w >= 0 from i = ceil(-sx * w / sw) on, and < srcSize before
  // i = ceil((srcSize - sx) * w / sw).
  long long from = std::max(0, -x), to = std::min(w, dstSize - x);
  if (sx < 0) from = std::max(from, (-static_cast<long long>(sx) * w + sw - 1) / sw);
  to = srcSize > sx ? std::min(to, ((static_cast<long long>(srcSize) - sx) * w + sw - 1) / sw) : 0;
  if (to <= from) return {};
  const int n = static_cast<int>(to - from);
  map.resize(static_cast<std::size_t>(n));
  // from * sw / w + k * sw / w stepped along without dividing: `whole` and
  // `part` are the quotient and the remainder. Each step waits for the one
  // before, so only the first period is stepped: w / g destination columns
  // on (g the greatest common divisor), the map has moved on by sw / g
  // source columns exactly, and the rest follows by adding that.
  const long long step = sw / w, stepPart = sw % w;
  const long long first = from * sw / w;
  const int g = std::gcd(sw, w);
  const int period = std::min(n, w / g);
  long long whole = 0, part = from * sw % w;
  int* out = map.data();
  for (int k = 0; k < period; ++k) {
    out[k] = static_cast<int>(whole);
    whole += step;
    part += stepPart;
    const bool carry = part >= w;
    part -= carry ? w : 0;
    whole += carry;
  }
  const int moved = sw / g;
  for (int k = period; k < n; ++k) out[k] = out[k - period] + moved;
  return {static_cast<int>(from), static_cast<int>(to), sx + static_cast<int>(first)};
}

template <Rop R>
LF_PIXEL_LOOP QRect StretchBlock(QImage& dst, int x, int y, int w, int h, const QImage& src, int sx, int sy, int sw,
                                 int sh) {
  thread_local std::vector<int> cols, rows;
  thread_local std::vector<Pixel> line;
  const Axis ca = MapAxis(cols, x, w, sx, sw, dst.width(), src.width());
  const Axis ra = MapAxis(rows, y, h, sy, sh, dst.height(), src.height());
  const int n = ca.to - ca.from;
  if (n <= 0 || ra.to <= ra.from) return {};
  const int base = ca.base;
  const bool straight = w == sw;  // columns map one to one
  if (!straight) line.resize(static_cast<std::size_t>(n));
  const int* colMap = cols.data();
  // A plain shrink to no less than half is shuffled 16 pixels at a time.
  // Enlargements and the masks' rows are gathered: shuffled, they made the
  // masked effect frames a fifth slower (the wide instructions slow the
  // processor down for the raster operations that follow).
  thread_local Chunks chunks;
  // The base's place in its 64-byte line, in the first row shown (the lines of a
  // picture as wide as a multiple of 16 pixels lie alike in every row).
  const int lineAt = static_cast<int>(
      reinterpret_cast<std::uintptr_t>(src.constScanLine(ra.base) + static_cast<qsizetype>(base) * 4) / 4 % 16);
  const bool shuffle = ShuffleRow && !straight && R == SRCCOPY && sw > w && sw <= 2LL * w &&
                       MakeChunks(chunks, colMap, n, base, src.width() - base, lineAt);
  // Otherwise a map made of long runs of neighbouring columns is copied run
  // by run.
  thread_local std::vector<Run> runs;
  runs.clear();
  if (!straight && R == SRCCOPY && !shuffle) {
    for (int k = 0; k < n; ++k) {
      if (!runs.empty() && colMap[k] == runs.back().src + runs.back().len) {
        ++runs.back().len;
      } else {
        runs.push_back({k, colMap[k], 1});
      }
    }
    if (runs.size() * 8 > static_cast<std::size_t>(n)) runs.clear();  // short runs: gather instead
  }
  uchar* dBits = dst.bits();
  const uchar* sBits = src.constBits();
  const qsizetype dStride = dst.bytesPerLine();
  const qsizetype sStride = src.bytesPerLine();
  const int down = ra.to - ra.from;
  const int* rowMap = rows.data();
  // The first shown pixel of the source's first shown row.
  const uchar* sFirst = sBits + static_cast<qsizetype>(ra.base) * sStride + static_cast<qsizetype>(base) * 4;
  int lineRow = -1;  // the source row held stretched in `line`
  Pixel* prevDst = nullptr;
  for (int j = 0; j < down; ++j) {
    const int srcRow = rowMap[j];
    auto* d = reinterpret_cast<Pixel*>(dBits + (y + ra.from + j) * dStride) + x + ca.from;
    const Pixel* s = reinterpret_cast<const Pixel*>(sFirst + srcRow * sStride);
    // The source row of the next destination row, for the kernels to fetch
    // ahead.
    const Pixel* next = reinterpret_cast<const Pixel*>(sFirst + rowMap[std::min(j + 1, down - 1)] * sStride);
    if (straight) {
      RowOp<R>(d, s, n);
    } else if constexpr (R == SRCCOPY) {
      // A copy of a row already stretched onto the row above is a plain copy.
      if (srcRow == lineRow && prevDst) {
        std::memcpy(d, prevDst, static_cast<std::size_t>(n) * sizeof(Pixel));
      } else if (shuffle) {
        ShuffleRow(d, s, chunks, n, next);
      } else if (!runs.empty()) {
        CopyRuns(d, s, runs.data(), runs.size());
      } else {
        Gather(d, s, colMap, n);
      }
      lineRow = srcRow;
      prevDst = d;
    } else {
      if (srcRow != lineRow) {
        Gather(line.data(), s, colMap, n);
        lineRow = srcRow;
      }
      RowOp<R>(d, line.data(), n);
    }
  }
  return QRect(x + ca.from, y + ra.from, n, down);
}

// A picture shrunk whole at one scale. The game shrinks the same picture at
// the same scale again and again (the battle's background, cell by cell, on
// every frame of an action); from the second such shrink on, one whose block
// lines up with the whole picture's is a plain copy from the picture shrunk
// whole, which is kept while the picture is unchanged. Enlargements are left
// alone: the picture enlarged whole would be larger than the picture, and
// slower to copy from than the picture is to stretch.
struct Whole {
  qint64 key;           // the picture's contents
  int swr, wr, shr, hr;  // the scale, across and down, in lowest terms
  QImage image;         // made at the second use
  std::uint64_t used;
};
struct Wholes {
  std::vector<Whole> kept;
  std::uint64_t clock = 0;
  bool on = true;
};
Wholes& Kept() {
  static auto* wholes = new Wholes();
  return *wholes;
}
constexpr std::size_t WholesKept = 16;

QImage StretchWhole(const QImage& src, int swr, int wr, int shr, int hr) {
  // Destination column X shows source column X * swr / wr; those inside the
  // picture make the width.
  const int width = static_cast<int>((static_cast<long long>(src.width()) * wr + swr - 1) / swr);
  const int height = static_cast<int>((static_cast<long long>(src.height()) * hr + shr - 1) / shr);
  QImage whole(width, height, src.format());
  std::vector<int> cols(static_cast<std::size_t>(width));
  for (int i = 0; i < width; ++i) {
    cols[static_cast<std::size_t>(i)] = static_cast<int>(static_cast<long long>(i) * swr / wr);
  }
  for (int j = 0; j < height; ++j) {
    const int row = static_cast<int>(static_cast<long long>(j) * shr / hr);
    Gather(reinterpret_cast<Pixel*>(whole.scanLine(j)), reinterpret_cast<const Pixel*>(src.constScanLine(row)),
           cols.data(), width);
  }
  return whole;
}

// Pictures kept stretched whole are at most this many pixels each, and twice
// that in all, the least recently used going first.
constexpr long long WholeMostPixels = 1 << 19;

// Lets go of the least recently used pictures kept stretched, all but
// `keep`, while they are more than twice the most one may be.
void Trim(Wholes& wholes, const Whole* keep) {
  for (;;) {
    long long pixels = 0;
    Whole* oldest = nullptr;
    for (Whole& whole : wholes.kept) {
      pixels += static_cast<long long>(whole.image.width()) * whole.image.height();
      if (&whole != keep && !whole.image.isNull() && (!oldest || whole.used < oldest->used)) oldest = &whole;
    }
    if (pixels <= 2 * WholeMostPixels || !oldest) return;
    oldest->image = QImage();
  }
}

// The picture stretched whole at this scale, or null the first time (and
// when it would be too big to keep).
const QImage* KeptWhole(const QImage& src, int sw, int w, int sh, int h) {
  Wholes& wholes = Kept();
  const int gx = std::gcd(sw, w), gy = std::gcd(sh, h);
  const int swr = sw / gx, wr = w / gx, shr = sh / gy, hr = h / gy;
  const long long across = (static_cast<long long>(src.width()) * wr + swr - 1) / swr;
  const long long down = (static_cast<long long>(src.height()) * hr + shr - 1) / shr;
  if (across * down > WholeMostPixels) return nullptr;
  const qint64 key = src.cacheKey();
  for (Whole& whole : wholes.kept) {
    if (whole.key != key || whole.swr != swr || whole.wr != wr || whole.shr != shr || whole.hr != hr) continue;
    whole.used = ++wholes.clock;
    if (whole.image.isNull()) {
      whole.image = StretchWhole(src, swr, wr, shr, hr);
      Trim(wholes, &whole);
    }
    return &whole.image;
  }
  if (wholes.kept.size() == WholesKept) {
    wholes.kept.erase(std::min_element(wholes.kept.begin(), wholes.kept.end(),
                                       [](const Whole& a, const Whole& b) { return a.used < b.used; }));
  }
  wholes.kept.push_back({key, swr, wr, shr, hr, QImage(), ++wholes.clock});
  return nullptr;
}

// The copies themselves; they return the part of dst they changed.
QRect CopyImage(QImage& dst, int x, int y, int w, int h, const QImage& src, int sx, int sy, Rop rop);
QRect StretchImage(QImage& dst, int x, int y, int w, int h, const QImage& src, int sx, int sy, int sw, int sh,
                   Rop rop);

}  // namespace

QRect BitBlt(QImage& dst, int x, int y, int w, int h, const QImage& src, int sx, int sy, Rop rop) {
  PictureBox* box = PictureBox::Owning(dst);
  if (!box) return CopyImage(dst, x, y, w, h, src, sx, sy, rop);
  box->Writing();
  const bool tile = rop == SRCCOPY && w == PictureBox::TileSize && h == PictureBox::TileSize;
  if (tile && box->HoldsTile(x, y, src, sx, sy)) return {};
  const QRect changed = CopyImage(dst, x, y, w, h, src, sx, sy, rop);
  box->Written(changed);
  if (tile) box->HoldTile(x, y, src, sx, sy);
  return changed;
}

bool HasKernels(Kernels level) { return level != Kernels::Avx2 || ProcessorHas("avx2"); }

bool UseKernels(Kernels level) {
  if (!HasKernels(level)) return false;
  ShuffleRow = nullptr;
  CopyRuns = CopyRunsPlain;
  Gather = GatherPlain;
  rows::UseAvx2(false);
#if defined(LF_BLIT_X86)
  if (level != Kernels::Plain && ProcessorHas("avx2")) {
    CopyRuns = CopyRunsAvx2;
    Gather = GatherAvx2;
    rows::UseAvx2(true);
  }
  if (level == Kernels::Best && ProcessorHas("avx512f")) {
    ShuffleRow = ShuffleRowAvx512;
  }
#endif
  return true;
}

long long KeptStretchedPixels() {
  long long pixels = 0;
  for (const Whole& whole : Kept().kept) pixels += static_cast<long long>(whole.image.width()) * whole.image.height();
  return pixels;
}

void KeepStretchedPictures(bool on) { Kept().on = on; }

void ForgetStretchedPictures() { Kept().kept.clear(); }

QRect StretchBlt(QImage& dst, int x, int y, int w, int h, const QImage& src, int sx, int sy, int sw, int sh,
                 Rop rop) {
  PictureBox* box = PictureBox::Owning(dst);
  if (!box) return StretchImage(dst, x, y, w, h, src, sx, sy, sw, sh, rop);
  box->Writing();
  const QRect changed = StretchImage(dst, x, y, w, h, src, sx, sy, sw, sh, rop);
  box->Written(changed);
  return changed;
}

namespace {

// Whether the two images' pixels lie in the same memory: a copy from one onto
// the other would read pixels it has already written (and the kernels take
// their rows as not overlapping), so the source is copied first.
bool SharePixels(const QImage& dst, const QImage& src) {
  const uchar* d = dst.constBits();
  const uchar* s = src.constBits();
  return d && s && d < s + src.sizeInBytes() && s < d + dst.sizeInBytes();
}

QRect CopyImage(QImage& dst, int x, int y, int w, int h, const QImage& src, int sx, int sy, Rop rop) {
  if (SharePixels(dst, src)) {
    const QImage copy = src.copy();
    return CopyImage(dst, x, y, w, h, copy, sx, sy, rop);
  }
  Block b{x, y, w, h, sx, sy};
  if (!ClipBlock(b, dst.width(), dst.height(), src.width(), src.height())) return {};
  switch (rop) {
    case SRCCOPY: return CopyBlock<SRCCOPY>(dst, src, b);
    case SRCPAINT: return CopyBlock<SRCPAINT>(dst, src, b);
    case SRCAND: return CopyBlock<SRCAND>(dst, src, b);
  }
  return {};
}

QRect StretchImage(QImage& dst, int x, int y, int w, int h, const QImage& src, int sx, int sy, int sw, int sh,
                   Rop rop) {
  if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return {};
  if (w == sw && h == sh) return CopyImage(dst, x, y, w, h, src, sx, sy, rop);
  if (SharePixels(dst, src)) {
    const QImage copy = src.copy();
    return StretchImage(dst, x, y, w, h, copy, sx, sy, sw, sh, rop);
  }
  // Destination column x + i shows source column sx + i * sw / w, which is
  // column sx * w / sw + i of the picture stretched whole when that is a
  // whole number (and rows likewise). Only shrinks.
  const bool linesUp = Kept().on && w <= sw && h <= sh && sx >= 0 && sy >= 0 &&
                       static_cast<long long>(sx) * w % sw == 0 &&
                       static_cast<long long>(sy) * h % sh == 0 && src.depth() == 32;
  if (linesUp) {
    if (const QImage* whole = KeptWhole(src, sw, w, sh, h)) {
      return CopyImage(dst, x, y, w, h, *whole, static_cast<int>(static_cast<long long>(sx) * w / sw),
                       static_cast<int>(static_cast<long long>(sy) * h / sh), rop);
    }
  }
  // Nearest pixel: destination pixel (i, j) takes source pixel
  // (sx + i * sw / w, sy + j * sh / h).
  switch (rop) {
    case SRCCOPY: return StretchBlock<SRCCOPY>(dst, x, y, w, h, src, sx, sy, sw, sh);
    case SRCPAINT: return StretchBlock<SRCPAINT>(dst, x, y, w, h, src, sx, sy, sw, sh);
    case SRCAND: return StretchBlock<SRCAND>(dst, x, y, w, h, src, sx, sy, sw, sh);
  }
  return {};
}

}  // namespace

}  // namespace platform
