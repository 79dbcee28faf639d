// Fuzzes the LZSS unpacker against a plain decoder of Allegro's LZSS. The input's first two
// bytes say how many bytes to unpack (times 16), the rest is the packed stream. Whatever
// the unpacker takes must decode the same whatever the ring's unwritten end held, since
// Allegro leaves it as its memory was; and it must stop at the size wanted.
#include <cstdint>
#include <string>

#include "fuzzScratch.h"
#include "datafile/lzssUnpacker.h"

namespace {

// Allegro's decoder as it reads a datafile, with `tail` in the ring's last 18 bytes.
std::string plainDecode(const unsigned char* in, std::size_t size, std::size_t want, unsigned char tail) {
    unsigned char ring[4096 + 17] = {};
    for (int k = 4096 - 18; k < 4096; ++k) ring[k] = tail;
    int r = 4096 - 18;
    unsigned flags = 0;
    std::size_t p = 0;
    std::string out;
    while (out.size() < want) {
        if (((flags >>= 1) & 256) == 0) {
            if (p >= size) break;
            flags = in[p++] | 0xFF00u;
        }
        if (flags & 1) {
            if (p >= size) break;
            out += static_cast<char>(ring[r++] = in[p++]);
            r &= 4095;
        } else {
            if (p + 1 >= size) break;
            int i = in[p++];
            int j = in[p++];
            i |= (j & 0xF0) << 4;
            j = (j & 0x0F) + 2;
            for (int k = 0; k <= j && out.size() < want; ++k) {
                unsigned char c = ring[(i + k) & 4095];
                out += static_cast<char>(ring[r++] = c);
                r &= 4095;
            }
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t want = (static_cast<std::size_t>(data[0]) | static_cast<std::size_t>(data[1]) << 8) * 16;
    const unsigned char* in = data + 2;
    const std::size_t inSize = size - 2;
    std::string out;
    std::size_t used = 0;
    // A limit below what is wanted now and then, so that the limit is met too.
    const std::size_t limit = data[0] & 1 ? want / 2 : want;
    lzssUnpacker::result result = lzssUnpacker::unpack(in, inSize, want, limit, out, used);
    if (result != lzssUnpacker::result::whole) return 0;
    FUZZ_CHECK(out.size() <= want && out.size() <= limit, "more bytes out than wanted");
    FUZZ_CHECK(used <= inSize, "more input used than given");
    FUZZ_CHECK(out == plainDecode(in, inSize, want, 0x00), "other bytes than Allegro's decoder gives");
    FUZZ_CHECK(out == plainDecode(in, inSize, want, 0xA5), "bytes that hang on the ring's unwritten end");
    return 0;
}
