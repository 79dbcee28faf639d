// Times the heaviest object work of a frame: building, updating and drawing the MOAM's
// radius-300 blast, and updating and drawing a crowded list of smoke puffs.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

#include "objects/explosionGroup.h"
#include "objects/particle.h"
#include "objects/effectsLoad.h"

namespace {

struct bitmapDeleter {
    void operator()(BITMAP* b) const { destroy_bitmap(b); }
};
using bitmapPtr = std::unique_ptr<BITMAP, bitmapDeleter>;

// A round 10 x 10 blob on the mask colour, like the game's blast particle.
bitmapPtr blastSprite() {
    BITMAP* b = create_bitmap(10, 10);
    clear_to_color(b, makecol(255, 0, 255));
    circlefill(b, 4, 4, 4, makecol(255, 180, 60));
    return bitmapPtr(b);
}

bitmapPtr smokeSprite() {
    BITMAP* b = create_bitmap(6, 6);
    clear_to_color(b, makecol(255, 0, 255));
    circlefill(b, 2, 2, 2, makecol(160, 160, 160));
    return bitmapPtr(b);
}

// The MOAM's big blast as the play update makes it.
std::unique_ptr<explosionGroup> moamBlast(BITMAP* sprite) {
    return std::make_unique<explosionGroup>(33, 315.0, 110.0, 10.0, 1.0, 300.0, true, sprite);
}

void moamBlastConstruct(benchmark::State& state) {
    effectsFull = false;
    std::srand(1);
    bitmapPtr sprite = blastSprite();
    std::size_t particles = 0;
    for (auto _ : state) {
        auto g = moamBlast(sprite.get());
        particles = g->ringParticles.size();
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
    state.counters["ringParticles"] = static_cast<double>(particles);
}
BENCHMARK(moamBlastConstruct)->Unit(benchmark::kMicrosecond);

// One update, averaged over whole lives of the blast (a finished blast is rebuilt
// outside the timing).
void moamBlastUpdate(benchmark::State& state) {
    effectsFull = false;
    std::srand(2);
    bitmapPtr sprite = blastSprite();
    auto g = moamBlast(sprite.get());
    for (auto _ : state) {
        g->update();
        if (!g->alive) {
            state.PauseTiming();
            g = moamBlast(sprite.get());
            state.ResumeTiming();
        }
    }
}
BENCHMARK(moamBlastUpdate)->Unit(benchmark::kMicrosecond);

// One draw into a 640 x 480 32-bit frame, after the given number of updates: 0 (only
// the first slot visible, all at the centre), 20 (rings in flight), 60 (all slots out).
void moamBlastDraw(benchmark::State& state) {
    effectsFull = false;
    std::srand(3);
    bitmapPtr sprite = blastSprite();
    bitmapPtr frame(create_bitmap(640, 480));
    clear_to_color(frame.get(), 0);
    auto g = moamBlast(sprite.get());
    for (int u = 0; u < state.range(0); ++u) g->update();
    std::size_t visible = 0;
    for (particle* p : g->ringParticles)
        if (p->alive && p->waitCount == p->delay) ++visible;
    for (auto _ : state) {
        g->draw(frame.get());
        benchmark::ClobberMemory();
    }
    state.counters["visibleRing"] = static_cast<double>(visible);
    state.counters["sparks"] = static_cast<double>(g->smokeParticles.size());
}
BENCHMARK(moamBlastDraw)->Arg(0)->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond);

// The whole life of the blast: built, then updated and drawn once per frame until done.
void moamBlastLife(benchmark::State& state) {
    effectsFull = false;
    std::srand(4);
    bitmapPtr sprite = blastSprite();
    bitmapPtr frame(create_bitmap(640, 480));
    int updates = 0;
    for (auto _ : state) {
        auto g = moamBlast(sprite.get());
        updates = 0;
        while (g->alive) {
            g->update();
            g->draw(frame.get());
            ++updates;
        }
    }
    state.counters["updates"] = updates;
}
BENCHMARK(moamBlastLife)->Unit(benchmark::kMillisecond);

// A full effects list of smoke puffs, kept alive so every iteration does the same work.
std::vector<std::unique_ptr<particle>> smokePuffs(BITMAP* sprite, int count) {
    std::vector<std::unique_ptr<particle>> puffs;
    puffs.reserve(count);
    for (int i = 0; i < count; ++i) {
        const double x = (i * 37) % 640, y = (i * 53) % 480;
        puffs.push_back(std::make_unique<particle>(21, x, y, x, y, 0.1, 0.1, 0, 0.2, true, false,
                                                   false, sprite));
        puffs.back()->lifetime = INT_MAX;
    }
    return puffs;
}

void stationaryParticlesUpdate(benchmark::State& state) {
    std::srand(5);
    bitmapPtr sprite = smokeSprite();
    auto puffs = smokePuffs(sprite.get(), static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (auto& p : puffs) p->update();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(stationaryParticlesUpdate)->Arg(2000)->Unit(benchmark::kMicrosecond);

void stationaryParticlesDraw(benchmark::State& state) {
    std::srand(6);
    bitmapPtr sprite = smokeSprite();
    bitmapPtr frame(create_bitmap(640, 480));
    clear_to_color(frame.get(), 0);
    auto puffs = smokePuffs(sprite.get(), static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (auto& p : puffs) p->draw(frame.get());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(stationaryParticlesDraw)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Off-screen drawing needs no display and no timers.
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
    set_color_depth(32);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
