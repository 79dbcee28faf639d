// Test entry point: brings up Allegro off-screen (memory bitmaps, timer, silent sound)
// and makes the build's run folder the working directory, where the datafile resolves.
#include <allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (allegro_init() != 0) {
        std::fprintf(stderr, "allegro_init failed (no X display? run under xvfb-run -a)\n");
        return 1;
    }
    set_color_depth(32);
    install_timer();
    if (install_sound(DIGI_NONE, MIDI_NONE, nullptr) != 0) {
        std::fprintf(stderr, "install_sound failed: %s\n", allegro_error);
        return 1;
    }
    if (chdir(KORVATH_RUN_DIR) != 0) {
        std::perror("chdir to the run folder");
        return 1;
    }
    int result = RUN_ALL_TESTS();
    allegro_exit();
    return result;
}
