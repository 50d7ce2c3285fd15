// The row loops under the bitmap copies: four pixels a step with SSE2, or
// eight with AVX2 where the processor has it.
#include "platform/PictureBlitRows.h"

#include <cstring>

#include "platform/Picture.h"

namespace platform {

namespace {

using Pixel = quint32;

template <Rop R>
LF_PIXEL_LOOP inline void RowOpSse2(Pixel* __restrict d, const Pixel* __restrict s, int n) {
  int i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= n; i += 4) {
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    a = R == SRCPAINT ? _mm_or_si128(a, b) : _mm_and_si128(a, b);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), a);
  }
#endif
  for (; i < n; ++i) {
    if constexpr (R == SRCPAINT) d[i] |= s[i];
    else d[i] &= s[i];
  }
}

#if defined(LF_BLIT_X86)
// Eight pixels a step: half the steps, and half the checks of each access
// in the sanitized builds, where the masks' rows take much of a battle.
template <Rop R>
__attribute__((target("avx2"))) LF_PIXEL_LOOP void RowOpAvx2(Pixel* __restrict d, const Pixel* __restrict s, int n) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
    __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    a = R == SRCPAINT ? _mm256_or_si256(a, b) : _mm256_and_si256(a, b);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), a);
  }
  RowOpSse2<R>(d + i, s + i, n - i);
}
#endif

bool RowsAvx2 = false;  // set by UseAvx2, which UseKernels calls

}  // namespace

bool SamePixels(const quint32* a, const quint32* b, int n) {
  return std::memcmp(a, b, static_cast<std::size_t>(n) * sizeof(quint32)) == 0;
}

namespace rows {

void Or(quint32* __restrict d, const quint32* __restrict s, int n) {
#if defined(LF_BLIT_X86)
  if (RowsAvx2) return RowOpAvx2<SRCPAINT>(d, s, n);
#endif
  RowOpSse2<SRCPAINT>(d, s, n);
}

void And(quint32* __restrict d, const quint32* __restrict s, int n) {
#if defined(LF_BLIT_X86)
  if (RowsAvx2) return RowOpAvx2<SRCAND>(d, s, n);
#endif
  RowOpSse2<SRCAND>(d, s, n);
}

void UseAvx2(bool on) { RowsAvx2 = on; }

}  // namespace rows

}  // namespace platform
