// Test entry point for the launcher's screens and files: Allegro without a display (memory
// bitmaps, fonts, config routines), 32-bit colour, times in UTC so dates are predictable.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    setenv("TZ", "UTC", 1);
    tzset();
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "install_allegro failed: %s\n", allegro_error);
        return 1;
    }
    set_color_depth(32);
    return RUN_ALL_TESTS();
}
