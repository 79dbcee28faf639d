// Times whole frames of play: one play update plus one drawing of the play screen, in a
// busy scene (a wave of enemy missiles over the MOAM's double blast), as the launcher runs them.
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "play/objectTypes.h"
#include "play/timer.h"
#include "world/gameWorld.h"
#include "objects/effectsLoad.h"
#include "support/settings.h"

namespace {

// A world past its intro with twenty enemy missiles in the air and a MOAM just detonated.
gameWorld* busyWorld() {
    gameWorld* world = new gameWorld();
    world->gameClock->setStopped(true);
    world->waveIntro = false;
    world->enemiesToLaunch = 0;
    for (int i = 0; i < 20; ++i) world->launchEnemy(30.0 * i + 15, 640 - 30.0 * i, -15.0 + 10 * i);
    world->effects.push_back(world->createObject(typePlayerBlast, 315, 110, 0, 1.0, 0.2, 25, 0));
    world->effects.push_back(world->createObject(typePlayerBlast, 315, 110, 0, 10.0, 1.0, 300, 0));
    return world;
}

void playFrame(benchmark::State& state) {
    particleLimit = static_cast<unsigned>(state.range(0));
    effectsFull = false;
    std::srand(1);
    mouse_x = 320;
    mouse_y = 200;
    mouse_b = 0;
    BITMAP* target = create_bitmap(640, 480);
    gameWorld* world = busyWorld();
    for (auto _ : state) {
        // A finished scene is rebuilt outside the timing, so every frame measured is busy.
        if (world->effects.empty() || world->waveCleared) {
            state.PauseTiming();
            delete world;
            world = busyWorld();
            state.ResumeTiming();
        }
        world->playUpdate();
        world->drawPlayScreen(target);
    }
    state.counters["effects"] = static_cast<double>(world->effects.size());
    delete world;
    destroy_bitmap(target);
}
BENCHMARK(playFrame)->Arg(2000)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (allegro_init() != 0) {
        std::fprintf(stderr, "worldBench needs an X display (run it under xvfb-run -a)\n");
        return 1;
    }
    set_color_depth(32);
    install_timer();
    install_sound(DIGI_NONE, MIDI_NONE, nullptr);
    if (chdir(KORVATH_RUN_DIR) != 0) {
        std::perror("chdir to the run folder");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
