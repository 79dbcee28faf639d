// A 64-bit fingerprint of a frame's pixels, so that scripts can tell whether two runs drew
// the same picture at the same update without saving and comparing whole frames.
#include "frameDigest.h"

#include <cstdio>

std::uint64_t frameDigest::of(BITMAP* frame) {
    std::uint64_t hash = 14695981039346656037ULL;
    const int rowBytes = frame->w * ((bitmap_color_depth(frame) + 7) / 8);
    for (int y = 0; y < frame->h; ++y) {
        const unsigned char* row = frame->line[y];
        for (int i = 0; i < rowBytes; ++i) hash = (hash ^ row[i]) * 1099511628211ULL;
    }
    return hash;
}

std::string frameDigest::text(BITMAP* frame) {
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(of(frame)));
    return digits;
}
