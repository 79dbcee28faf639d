// A 64-bit fingerprint of a frame's pixels, so that scripts can tell whether two runs drew
// the same picture at the same update without saving and comparing whole frames.
#ifndef GAMEHOST_FRAMEDIGEST_H
#define GAMEHOST_FRAMEDIGEST_H

#include <allegro.h>

#include <cstdint>
#include <string>

class frameDigest {
public:
    // A mix of every row's pixel bytes, in the bitmap's own depth, with its size: the same
    // picture gives the same digest on every run (and any bitmap layout), and a different one
    // all but surely another. Eight 64-bit lanes side by side, not a byte at a time.
    static std::uint64_t of(BITMAP* frame);
    // The same as 16 hexadecimal digits.
    static std::string text(BITMAP* frame);
};

#endif
