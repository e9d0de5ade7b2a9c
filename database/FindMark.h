// Finding the next of a few marks in PGN text: the scanners pass over
// comment text and move text this way, sixteen bytes at a time where the
// processor allows.
#pragma once

#include "database/ScanSteps.h"

#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The first byte from p on that is a NUL or one of Marks, or end.
template <char... Marks>
const char* FindMark(const char* p, const char* end)
{
    const char* q = p;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; end - q >= 16; q += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        __m128i hits = _mm_cmpeq_epi8(bytes, zero);
        ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(Marks)))), ...);
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
        if (mask != 0) {
            q += __builtin_ctz(mask);
            PgnScanSteps += static_cast<std::uint64_t>(q - p);
            return q;
        }
    }
#endif
    while (q < end && *q != '\0' && ((*q != Marks) && ...))
        ++q;
    PgnScanSteps += static_cast<std::uint64_t>(q - p);
    return q;
}
