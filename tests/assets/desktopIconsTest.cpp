// The icon at every size desktops show: the right size, a plate with a rim on a clear ground
// (the mask colour, transparent in the desktop's copy), the same picture as the window's
// icon at 32 inside the rim, and each larger one drawn for its size rather than a smaller
// one magnified.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

namespace {

struct loadedPicture {
    explicit loadedPicture(const std::string& path) : bmp(load_bitmap(path.c_str(), nullptr)) {}
    ~loadedPicture() {
        if (bmp) destroy_bitmap(bmp);
    }
    BITMAP* bmp;
};

std::string drawn(int size) { return std::string(KORVATH_DESKTOP_ICON_DIR) + "/korvath-" + std::to_string(size) + ".bmp"; }

// The share of `big`'s pixels that differ from `small` magnified by a whole factor.
double unlikeMagnified(BITMAP* big, BITMAP* small) {
    const int factor = big->w / small->w;
    int differ = 0;
    for (int y = 0; y < big->h; ++y)
        for (int x = 0; x < big->w; ++x) differ += getpixel(big, x, y) != getpixel(small, x / factor, y / factor);
    return double(differ) / (big->w * big->h);
}

}  // namespace

TEST(desktopIcons, eachSizeIsAFramedPlateOnAClearGround) {
    const int rim = makecol(200, 160, 60), clear = makecol(255, 0, 255);
    for (int size : {32, 48, 64, 128, 256}) {
        loadedPicture icon(drawn(size));
        ASSERT_NE(icon.bmp, nullptr) << drawn(size);
        EXPECT_EQ(icon.bmp->w, size);
        EXPECT_EQ(icon.bmp->h, size);
        // The corners are round, so clear: a desktop shows its own ground there.
        for (int x : {0, size - 1})
            for (int y : {0, size - 1}) EXPECT_EQ(getpixel(icon.bmp, x, y), clear) << size << " at " << x << "," << y;
        // The rim runs along every edge between them.
        for (int along : {0, size - 1}) {
            EXPECT_EQ(getpixel(icon.bmp, size / 2, along), rim) << size;
            EXPECT_EQ(getpixel(icon.bmp, along, size / 2), rim) << size;
        }
        // Inside the rim it is a picture, not a flat fill.
        EXPECT_NE(getpixel(icon.bmp, size / 2, size / 8), getpixel(icon.bmp, size / 2, size - size / 8)) << size;
    }
}

TEST(desktopIcons, theSmallestIsTheWindowsIconInsideItsRim) {
    loadedPicture desktop(drawn(32)), window(std::string(KORVATH_RUN_DIR) + "/games/korvath/korvath.bmp");
    ASSERT_NE(desktop.bmp, nullptr);
    ASSERT_NE(window.bmp, nullptr);
    const int rim = makecol(200, 160, 60), clear = makecol(255, 0, 255);
    int inside = 0, differ = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            int c = getpixel(desktop.bmp, x, y);
            if (c == clear || c == rim) continue;
            ++inside;
            differ += c != getpixel(window.bmp, x, y);
        }
    EXPECT_EQ(differ, 0);
    // Only the edge and the round corners are the desktop's own.
    EXPECT_GT(inside, 32 * 32 * 8 / 10);
}

TEST(desktopIcons, largerSizesAreDrawnNotMagnified) {
    loadedPicture small(drawn(32));
    ASSERT_NE(small.bmp, nullptr);
    for (int size : {64, 128, 256}) {
        loadedPicture big(drawn(size));
        ASSERT_NE(big.bmp, nullptr);
        // The sky, the trail and the blast are drawn at each size's own resolution.
        EXPECT_GT(unlikeMagnified(big.bmp, small.bmp), 0.2) << size;
    }
}
