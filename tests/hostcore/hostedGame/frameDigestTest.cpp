// The status file's picture digest: every change of a picture shows, at every depth and
// size, and the same picture gives the same digest however its bitmap lies in memory.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "frameDigest.h"

namespace {

struct bitmapDeleter {
    void operator()(BITMAP* b) const { destroy_bitmap(b); }
};
using bitmapPtr = std::unique_ptr<BITMAP, bitmapDeleter>;

int bytesPerPixel(BITMAP* b) { return (bitmap_color_depth(b) + 7) / 8; }

// Every byte of the picture from a seeded stream.
bitmapPtr noise(int depth, int w, int h, unsigned seed) {
    bitmapPtr b(create_bitmap_ex(depth, w, h));
    for (int y = 0; y < h; ++y)
        for (int i = 0; i < w * bytesPerPixel(b.get()); ++i) {
            seed = seed * 1103515245u + 12345u;
            b->line[y][i] = static_cast<unsigned char>(seed >> 16);
        }
    return b;
}

struct shape {
    int depth, w, h;
};
const shape shapes[] = {{32, 640, 480}, {32, 17, 3}, {24, 13, 7}, {16, 41, 5}, {15, 33, 2}, {8, 70, 3}, {32, 16, 4}};

// One bit flipped in any byte changes the digest: every byte of the small pictures, and in the
// game's 640x480 frame each byte of its first and last rows, and the bytes at the edges of
// every 64-byte stripe of two rows between them.
TEST(frameDigest, everyChangedByteShows) {
    for (const shape& s : shapes) {
        bitmapPtr b = noise(s.depth, s.w, s.h, 3);
        const std::uint64_t before = frameDigest::of(b.get());
        const int rowBytes = s.w * bytesPerPixel(b.get());
        int tried = 0;
        for (int y = 0; y < s.h; ++y)
            for (int i = 0; i < rowBytes; ++i) {
                const bool small = s.w * s.h < 5000;
                const bool edgeRow = y == 0 || y == s.h - 1, stripeRow = y == 1 || y == s.h / 2;
                if (!small && !edgeRow && !(stripeRow && (i % 64 < 2 || i % 64 > 61))) continue;
                for (unsigned char bit : {0x01, 0x80}) {
                    b->line[y][i] ^= bit;
                    ASSERT_NE(frameDigest::of(b.get()), before)
                        << s.depth << "-bit " << s.w << "x" << s.h << ": byte " << i << " of row " << y;
                    b->line[y][i] ^= bit;
                    ++tried;
                }
            }
        EXPECT_EQ(frameDigest::of(b.get()), before) << "and back again";
        EXPECT_GT(tried, 0);
    }
}

// Pictures made of the same bytes in another order: words traded between neighbouring lanes,
// between two stripes of a row (the same lane), between rows; and equal bytes in another shape.
TEST(frameDigest, rearrangedPicturesDiffer) {
    bitmapPtr b = noise(32, 640, 480, 11);
    const std::uint64_t before = frameDigest::of(b.get());
    struct swap {
        int rowA, byteA, rowB, byteB, bytes;
    };
    for (const swap k : {swap{5, 0, 5, 8, 8}, swap{5, 0, 5, 64, 64}, swap{9, 128, 9, 2048, 64},
                         swap{0, 0, 1, 0, 2560}, swap{100, 0, 379, 0, 2560}, swap{7, 4, 7, 0, 4}}) {
        std::vector<unsigned char> a(b->line[k.rowA] + k.byteA, b->line[k.rowA] + k.byteA + k.bytes);
        std::memmove(b->line[k.rowA] + k.byteA, b->line[k.rowB] + k.byteB, static_cast<std::size_t>(k.bytes));
        std::memcpy(b->line[k.rowB] + k.byteB, a.data(), a.size());
        EXPECT_NE(frameDigest::of(b.get()), before) << "rows " << k.rowA << "," << k.rowB << " bytes "
                                                    << k.byteA << "," << k.byteB;
        std::memcpy(b->line[k.rowB] + k.byteB, b->line[k.rowA] + k.byteA, static_cast<std::size_t>(k.bytes));
        std::memcpy(b->line[k.rowA] + k.byteA, a.data(), a.size());
        ASSERT_EQ(frameDigest::of(b.get()), before);
    }
    // All black, 128 bytes in each: as wide as high, twice as wide, at 16 and at 32 bits.
    bitmapPtr wide(create_bitmap_ex(32, 16, 2)), tall(create_bitmap_ex(32, 8, 4)),
        deep(create_bitmap_ex(16, 16, 4));
    for (BITMAP* p : {wide.get(), tall.get(), deep.get()}) clear_to_color(p, 0);
    EXPECT_NE(frameDigest::of(wide.get()), frameDigest::of(tall.get()));
    EXPECT_NE(frameDigest::of(wide.get()), frameDigest::of(deep.get()));
}

// The same picture in a bitmap of its own and as a part of a larger one.
TEST(frameDigest, samePictureSameDigestInAnyBitmap) {
    for (const shape& s : shapes) {
        bitmapPtr own = noise(s.depth, s.w, s.h, 29);
        bitmapPtr larger = noise(s.depth, s.w + 9, s.h + 4, 31);
        blit(own.get(), larger.get(), 0, 0, 5, 3, s.w, s.h);
        bitmapPtr part(create_sub_bitmap(larger.get(), 5, 3, s.w, s.h));
        bitmapPtr copy(create_bitmap_ex(s.depth, s.w, s.h));
        blit(own.get(), copy.get(), 0, 0, 0, 0, s.w, s.h);
        EXPECT_EQ(frameDigest::of(part.get()), frameDigest::of(own.get())) << s.depth << "-bit " << s.w;
        EXPECT_EQ(frameDigest::text(copy.get()), frameDigest::text(own.get()));
        EXPECT_EQ(frameDigest::text(own.get()).size(), 16u);
    }
}

}  // namespace
