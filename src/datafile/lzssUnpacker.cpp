// Decodes Allegro's LZSS byte by byte, growing its output only as the input justifies.
#include "datafile/lzssUnpacker.h"

lzssUnpacker::result lzssUnpacker::unpack(const unsigned char* in, size_t inSize, size_t want, size_t limit,
                                          std::string& out, size_t& used) {
    const int ringSize = 4096, longest = 18, shortest = 2;
    unsigned char ring[ringSize] = {};
    int r = ringSize - longest;
    unsigned flags = 0;
    size_t p = 0, n = 0;
    // Room for what is likely, grown by doubling up to the limit: a short file claiming a
    // lot must not cost the whole limit.
    const size_t most = want < limit ? want : limit;
    size_t room = most < inSize * 4 + 4096 ? most : inSize * 4 + 4096;
    out.assign(room, '\0');
    char* o = &out[0];
    while (n < want) {
        flags >>= 1;
        if ((flags & 0x100) == 0) {
            if (p >= inSize) break;
            flags = in[p++] | 0xFF00u;
        }
        if (flags & 1) {
            if (p >= inSize) break;
            if (n == room) {
                if (room == most) return result::overLimit;
                room = room * 2 < most ? room * 2 : most;
                out.resize(room);
                o = &out[0];
            }
            unsigned char c = in[p++];
            o[n++] = static_cast<char>(c);
            ring[r] = c;
            r = (r + 1) & (ringSize - 1);
        } else {
            if (p + 1 >= inSize) {  // Allegro stops at a reference cut in half, taking its byte
                p = inSize;
                break;
            }
            int i = in[p++];
            int j = in[p++];
            i |= (j & 0xF0) << 4;
            j = (j & 0x0F) + shortest;
            for (int k = 0; k <= j && n < want; ++k) {
                if (n == room) {
                    if (room == most) return result::overLimit;
                    room = room * 2 < most ? room * 2 : most;
                    out.resize(room);
                    o = &out[0];
                }
                int from = (i + k) & (ringSize - 1);
                if (from >= ringSize - longest && static_cast<size_t>(from - (ringSize - longest)) >= n)
                    return result::readsUnwritten;
                unsigned char c = ring[from];
                o[n++] = static_cast<char>(c);
                ring[r] = c;
                r = (r + 1) & (ringSize - 1);
            }
        }
    }
    out.resize(n);
    used = p;
    return result::whole;
}
