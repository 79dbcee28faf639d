// Unpacks data packed with Allegro's LZSS, as its datafile loader does, refusing what would
// make that loader read memory no check can know.
#ifndef KORVATH_LZSSUNPACKER_H
#define KORVATH_LZSSUNPACKER_H

#include <cstddef>
#include <string>

// Allegro's LZSS: a 4096-byte ring with its write point 18 bytes before the end; each flag
// byte, read low bit first, says whether the next item is a literal byte or a (12-bit
// position, 4-bit length + 3) reference into the ring. Allegro zeroes the ring but for its
// last 18 bytes, which hold whatever its memory held until the first bytes out fill them:
// a reference to them before that would make the loader read sizes no check can know.
class lzssUnpacker {
public:
    enum class result { whole, overLimit, readsUnwritten };

    // Decodes `in` into `out` until `want` bytes are out or the input ends; `used` tells how
    // much input that took. Gives overLimit when more than `limit` bytes would come out.
    static result unpack(const unsigned char* in, size_t inSize, size_t want, size_t limit, std::string& out,
                         size_t& used);
};

#endif
