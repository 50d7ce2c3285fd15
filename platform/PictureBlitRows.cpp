// The row loops under the bitmap copies: four pixels a step with SSE2, or
// eight with AVX2 where the processor has it.
#include "platform/PictureBlitRows.h"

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

// The compares stop at the first step that differs: most rows copied over
// differ from the start. A loop of our own rather than memcmp: in the fuzz
// builds memcmp is intercepted, its whole ranges checked and every compare
// that differs recorded for the fuzzer, which for these rows took a tenth
// of the fuzzer's time and told it nothing.
LF_PIXEL_LOOP inline bool SameRowSse2(const Pixel* a, const Pixel* b, int n) {
  int i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= n; i += 4) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(x, y)) != 0xFFFF) return false;
  }
#endif
  for (; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

#if defined(LF_BLIT_X86)
__attribute__((target("avx2"))) LF_PIXEL_LOOP bool SameRowAvx2(const Pixel* a, const Pixel* b, int n) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
    __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(x, y)) != -1) return false;
  }
  return SameRowSse2(a + i, b + i, n - i);
}
#endif

bool RowsAvx2 = false;  // set by UseAvx2, which UseKernels calls

}  // namespace

bool SamePixels(const quint32* a, const quint32* b, int n) {
#if defined(LF_BLIT_X86)
  if (RowsAvx2) return SameRowAvx2(a, b, n);
#endif
  return SameRowSse2(a, b, n);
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
