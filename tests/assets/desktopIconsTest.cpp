// The icon at every size desktops show: the right size, the same picture as the window's
// icon at 32, and each larger one drawn for its size rather than a smaller one magnified.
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

TEST(desktopIcons, eachSizeIsThereSquareAndFramed) {
    const int rim = makecol(200, 160, 60);
    for (int size : {32, 48, 64, 128, 256}) {
        loadedPicture icon(drawn(size));
        ASSERT_NE(icon.bmp, nullptr) << drawn(size);
        EXPECT_EQ(icon.bmp->w, size);
        EXPECT_EQ(icon.bmp->h, size);
        for (int corner : {0, size - 1}) {
            EXPECT_EQ(getpixel(icon.bmp, corner, 0), rim) << size;
            EXPECT_EQ(getpixel(icon.bmp, 0, corner), rim) << size;
        }
        // Inside the rim it is a picture, not a flat fill.
        EXPECT_NE(getpixel(icon.bmp, size / 2, size / 8), getpixel(icon.bmp, size / 2, size - size / 8)) << size;
    }
}

TEST(desktopIcons, theSmallestIsTheWindowsIcon) {
    loadedPicture desktop(drawn(32)), window(std::string(KORVATH_RUN_DIR) + "/games/korvath/korvath.bmp");
    ASSERT_NE(desktop.bmp, nullptr);
    ASSERT_NE(window.bmp, nullptr);
    EXPECT_EQ(unlikeMagnified(desktop.bmp, window.bmp), 0.0);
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
