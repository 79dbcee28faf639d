// A 64-bit fingerprint of a frame's pixels, so that scripts can tell whether two runs drew
// the same picture at the same update without saving and comparing whole frames.
#include "frameDigest.h"

#include <cstdio>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ULL, kPrime2 = 0xC2B2AE3D27D4EB4FULL;
constexpr int kLanes = 8;  // one 64-byte stripe: eight 64-bit words side by side

// A key for each lane; each stripe of a row shifts them, so that stripes that trade places
// change the digest.
constexpr std::uint64_t kKeys[kLanes] = {
    0xBE4BA423396CFEB8ULL, 0x1CAD21F72C81017CULL, 0xDB979083E96DD4DEULL, 0x1F67B3B7A4A44072ULL,
    0x78E5C0CC4EE679CBULL, 0x2172FFCC7DD05A82ULL, 0x8E2443F7744608B8ULL, 0x4C263A81E69035E0ULL};

std::uint64_t avalanche(std::uint64_t h) {
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    h *= kPrime1;
    h ^= h >> 32;
    return h;
}

}  // namespace

std::uint64_t frameDigest::of(BITMAP* frame) {
    // Each lane adds its word's two halves multiplied together, keyed, and its neighbour
    // adds the word itself (a half that is zero would lose the other half's bits in the
    // product alone). Multiplies of 32-bit halves into 64 bits are what a vector unit does
    // several at a time, so a 640x480 frame takes a small fraction of a byte-by-byte hash.
    std::uint64_t acc[kLanes] = {kPrime1, kPrime2, kPrime1 ^ kPrime2, kPrime2 * 3,
                                 kPrime1 * 5, kPrime2 ^ 0x165667B19E3779F9ULL, kPrime1 + kPrime2, ~kPrime1};
    const std::size_t rowBytes =
        static_cast<std::size_t>(frame->w) * static_cast<std::size_t>((bitmap_color_depth(frame) + 7) / 8);
    std::uint64_t tail = 0xCBF29CE484222325ULL;
    for (int y = 0; y < frame->h; ++y) {
        const unsigned char* row = frame->line[y];
        std::size_t i = 0;
        std::uint64_t stripe = 0;
#ifdef __SSE2__
        // The same sums two lanes at a time: a lane's neighbour is the other half of its pair.
        __m128i v[kLanes / 2];
        for (int p = 0; p < kLanes / 2; ++p) v[p] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(acc + 2 * p));
        for (; i + 8 * kLanes <= rowBytes; i += 8 * kLanes, ++stripe) {
            const __m128i shift = _mm_set1_epi64x(static_cast<long long>(stripe * kPrime1));
            for (int p = 0; p < kLanes / 2; ++p) {
                const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i + 16 * p));
                const __m128i key = _mm_add_epi64(_mm_loadu_si128(reinterpret_cast<const __m128i*>(kKeys + 2 * p)), shift);
                const __m128i k = _mm_xor_si128(w, key);
                v[p] = _mm_add_epi64(v[p], _mm_shuffle_epi32(w, _MM_SHUFFLE(1, 0, 3, 2)));
                v[p] = _mm_add_epi64(v[p], _mm_mul_epu32(k, _mm_srli_epi64(k, 32)));
            }
        }
        for (int p = 0; p < kLanes / 2; ++p) _mm_storeu_si128(reinterpret_cast<__m128i*>(acc + 2 * p), v[p]);
#else
        for (; i + 8 * kLanes <= rowBytes; i += 8 * kLanes, ++stripe) {
            std::uint64_t w[kLanes];
            std::memcpy(w, row + i, sizeof w);
            for (int l = 0; l < kLanes; ++l) {
                const std::uint64_t k = w[l] ^ (kKeys[l] + stripe * kPrime1);
                acc[l ^ 1] += w[l];
                acc[l] += (k & 0xFFFFFFFFULL) * (k >> 32);
            }
        }
#endif
        // The bytes after the last whole stripe, and the row's number, one at a time.
        for (; i < rowBytes; ++i) tail = (tail ^ row[i]) * 1099511628211ULL;
        tail = (tail ^ static_cast<std::uint64_t>(y)) * 1099511628211ULL;
        // Stir each lane at the end of a row, so that rows that trade places show too.
        for (int l = 0; l < kLanes; ++l) {
            acc[l] ^= acc[l] >> 47;
            acc[l] ^= kKeys[(l + y) % kLanes];
            acc[l] *= 0x9E3779B1ULL;
        }
    }
    std::uint64_t h = static_cast<std::uint64_t>(frame->w) * kPrime1 ^ static_cast<std::uint64_t>(frame->h) ^
                      static_cast<std::uint64_t>(bitmap_color_depth(frame)) << 56;
    for (int l = 0; l < kLanes; ++l) h = (h ^ avalanche(acc[l])) * kPrime2 + static_cast<std::uint64_t>(l);
    return avalanche(h ^ avalanche(tail));
}

std::string frameDigest::text(BITMAP* frame) {
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(of(frame)));
    return digits;
}
