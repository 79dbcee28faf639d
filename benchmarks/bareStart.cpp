// The yardstick for the launcher's start-up: the least a windowed Allegro 4 program does
// before the player sees anything, ending in the same "a frame is on the screen" file the
// launcher's --status writes, so that benchmarks/startupTime.sh times both the same way.
//   bare-allegro-start FILE    (then waits for a key, SIGTERM or SIGINT)
#include <allegro.h>

#include <cstdio>
#include <string>

#include "hostSignals.h"
#include "outputPath.h"

namespace {

const int frameWidth = 640;
const int frameHeight = 480;

int giveUp(const char* what) {
    std::fprintf(stderr, "bare-allegro-start: %s%s%s\n", what, allegro_error[0] ? ": " : "", allegro_error);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bare-allegro-start FILE\n");
        return 2;
    }
    // The launcher's own order and its first colour depth: what is left between the two
    // is the launcher's work, not a different way of bringing Allegro up.
    if (allegro_init() != 0) return giveUp("cannot start Allegro");
    if (install_timer() != 0) return giveUp("cannot install the timer");
    if (install_keyboard() != 0) return giveUp("cannot install the keyboard");
    if (install_mouse() < 0) return giveUp("cannot install the mouse");
    set_color_depth(32);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, frameWidth, frameHeight, 0, 0) != 0)
        return giveUp("cannot open a 640x480 window");
    // After Allegro, which puts its own handlers in, as the launcher does.
    hostSignals::install();

    BITMAP* frame = create_bitmap(frameWidth, frameHeight);
    if (!frame) return giveUp("cannot create the frame");
    clear_to_color(frame, makecol(0, 0, 64));
    textout_centre_ex(frame, font, "bare Allegro", frameWidth / 2, frameHeight / 2, makecol(255, 255, 255), -1);
    blit(frame, screen, 0, 0, 0, 0, frameWidth, frameHeight);

    // Written whole through a temporary, as the launcher writes its status file: the file
    // appears the moment the first frame is on the screen, never half-written before.
    std::string error;
    if (!outputPath::write(argv[1], "shown\n", error)) {
        destroy_bitmap(frame);
        std::fprintf(stderr, "bare-allegro-start: %s\n", error.c_str());
        return 1;
    }
    while (!hostSignals::received() && !keypressed()) rest(10);
    destroy_bitmap(frame);
    allegro_exit();
    return hostSignals::received() ? hostSignals::exitStatus() : 0;
}
END_OF_MAIN()
