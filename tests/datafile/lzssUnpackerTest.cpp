// The LZSS unpacker against streams built item by item: a reference into the ring's last
// 18 bytes is refused while those bytes have not been written (Allegro leaves them as its
// memory was), and taken from the first byte out that wrote them.
#include <gtest/gtest.h>

#include <string>

#include "datafile/lzssUnpacker.h"

namespace {

// `literals` literal bytes 'a', 'b', ..., then one reference of `length` bytes from ring
// position `from`, each group of eight items behind its flag byte.
std::string stream(int literals, int from, int length) {
    std::string out, group;
    unsigned flags = 0;
    int items = 0;
    auto item = [&](bool literal, const std::string& bytes) {
        if (literal) flags |= 1u << items;
        group += bytes;
        if (++items == 8) {
            out += static_cast<char>(flags);
            out += group;
            group.clear();
            flags = 0;
            items = 0;
        }
    };
    for (int k = 0; k < literals; ++k) item(true, std::string(1, static_cast<char>('a' + k)));
    item(false, std::string{static_cast<char>(from & 0xFF), static_cast<char>(((from >> 4) & 0xF0) | (length - 3))});
    if (items > 0) out += static_cast<char>(flags) + group;
    return out;
}

struct ringCase {
    const char* what;
    int literals, from, length;
    lzssUnpacker::result result;
    const char* out;  // what comes out when it is taken
};

TEST(lzssUnpacker, refusesTheRingsUnwrittenEndUntilWritten) {
    using r = lzssUnpacker::result;
    const std::string zeros(3, '\0');
    const ringCase cases[] = {
        {"the zeroed ring just below the unwritten end", 0, 4077, 3, r::whole, nullptr},
        {"the unwritten end's first byte before any byte out", 0, 4078, 3, r::readsUnwritten, ""},
        {"its first byte once one byte out wrote it", 1, 4078, 3, r::whole, "aaaa"},
        {"its second byte when only the first is written", 1, 4079, 3, r::readsUnwritten, ""},
        {"its second byte once two bytes out wrote it", 2, 4079, 3, r::whole, "abbbb"},
        {"its last byte when all but it are written", 17, 4095, 3, r::readsUnwritten, ""},
        {"its last byte once all of it is written", 18, 4095, 3, r::whole, "abcdefghijklmnopqrrrr"},
        {"a run that reads on into the byte it writes", 1, 4078, 18, r::whole, nullptr},
    };
    for (const ringCase& c : cases) {
        const std::string in = stream(c.literals, c.from, c.length);
        std::string out;
        size_t used = 0;
        const size_t want = static_cast<size_t>(c.literals + c.length);
        EXPECT_EQ(lzssUnpacker::unpack(reinterpret_cast<const unsigned char*>(in.data()), in.size(), want, 1 << 20,
                                       out, used),
                  c.result)
            << c.what;
        if (c.result != r::whole) continue;
        EXPECT_EQ(used, in.size()) << c.what;
        if (c.out)
            EXPECT_EQ(out, c.out) << c.what;
        else if (c.literals == 0)
            EXPECT_EQ(out, zeros) << c.what;
        else
            EXPECT_EQ(out, std::string(static_cast<size_t>(c.literals + c.length), 'a')) << c.what;
    }
}

}  // namespace
