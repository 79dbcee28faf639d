// The game's datafile as the tests see it: loaded once per test suite from the run folder,
// with typed access to its pictures and sounds by index.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

class shippedDatafile : public ::testing::Test {
protected:
    static void SetUpTestSuite() { data = load_datafile("games/korvath/korvath.dat"); }
    static void TearDownTestSuite() {
        if (data) unload_datafile(data);
        data = nullptr;
    }
    void SetUp() override { ASSERT_NE(data, nullptr) << "games/korvath/korvath.dat did not load"; }

    static BITMAP* picture(int index) { return static_cast<BITMAP*>(data[index].dat); }
    static SAMPLE* sound(int index) { return static_cast<SAMPLE*>(data[index].dat); }
    static bool isMask(BITMAP* bmp, int x, int y) { return getpixel(bmp, x, y) == bitmap_mask_color(bmp); }

    static inline DATAFILE* data = nullptr;
};
