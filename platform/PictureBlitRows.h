#pragma once
// The row loops under the bitmap copies (PictureBlit.cpp): a raster
// operation along one row, and the compare of two rows (SamePixels, in
// Picture.h).
#include <QtGlobal>

// The vector instructions of x86 processors, where the build targets one.
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define LF_BLIT_X86 1
#endif

// The pixel loops step pointers along rows of images they were given whole
// and clipped to; the sanitizers' check that each step does not wrap around
// the address space costs more than the step itself and can never fire
// there. Every load and store is still checked by AddressSanitizer.
#if defined(__clang__)
#define LF_PIXEL_LOOP __attribute__((no_sanitize("pointer-overflow")))
#else
#define LF_PIXEL_LOOP
#endif

namespace platform::rows {

// d[i] |= s[i] and d[i] &= s[i] for the n pixels of a row.
void Or(quint32* __restrict d, const quint32* __restrict s, int n);
void And(quint32* __restrict d, const quint32* __restrict s, int n);
// On, the loops take eight pixels a step with AVX2 (the processor must
// have it), else four.
void UseAvx2(bool on);

}  // namespace platform::rows
