// Test entry point of the host's core: Allegro without any display or timer thread, as in a
// headless run; the tests install the host's own clock and mouse themselves.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) {
        std::fprintf(stderr, "install_allegro(SYSTEM_NONE) failed: %s\n", allegro_error);
        return 1;
    }
    set_color_depth(32);
    int result = RUN_ALL_TESTS();
    allegro_exit();
    return result;
}
