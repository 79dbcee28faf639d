// The yardsticks every frame of the suite is weighed against: a bare 640x480 blit, one
// random number, and the steps of one update taken alone; and the bare blit's own benchmark.
#include "benchmarks/frameYardsticks.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "benchmarks/suiteFigures.h"
#include "objects/enemyMissle.h"
#include "objects/explosionGroup.h"
#include "objects/particle.h"
#include "objects/playerMissle.h"
#include "play/objectTypes.h"
#include "support/gameRandom.h"

namespace {

// Best mean of 20 runs of `n` calls of `body`, in microseconds a call.
template <typename F>
double bestPerCall(int n, F body) {
    double best = 1e30;
    for (int run = 0; run < 20; ++run) {
        const double t0 = suiteFigures::suiteFigures::nowUs();
        for (int i = 0; i < n; ++i) body(i);
        best = std::min(best, (suiteFigures::suiteFigures::nowUs() - t0) / n);
    }
    return best;
}

}  // namespace

// The bare blit every frame ratio is measured against: the best mean of 20 runs of 100.
double frameYardsticks::blitUs() {
    static double best = 0.0;
    if (best > 0.0) return best;
    bitmapPtr from(create_bitmap(640, 480)), to(create_bitmap(640, 480));
    clear_to_color(from.get(), makecol(40, 80, 120));
    clear_to_color(to.get(), 0);
    best = bestPerCall(100, [&](int) { blit(from.get(), to.get(), 0, 0, 0, 0, 640, 480); });
    return best;
}

// One call of the C library's rand() as it is (it takes a lock on every call).
double frameYardsticks::libraryRandUs() {
    static double best = 0.0;
    if (best > 0.0) return best;
    unsigned sink = 0;
    best = bestPerCall(10000, [&](int) { sink += static_cast<unsigned>(std::rand()); });
    benchmark::DoNotOptimize(sink);
    return best;
}

// One random number as the game draws it now: the same value, from the library's state,
// within a session.
double frameYardsticks::randUs() {
    static double best = 0.0;
    if (best > 0.0) return best;
    unsigned sink = 0;
    gameRandom::session numbers;
    best = bestPerCall(10000, [&](int) { sink += static_cast<unsigned>(gameRandom::next()); });
    benchmark::DoNotOptimize(sink);
    return best;
}

void frameYardsticks::stepsInNextUpdate(const gameWorld& w, std::vector<stepInput>& out) {
    out.clear();
    if (w.waveIntro || w.waveCleared || w.baseMode || w.paused || w.gameOver) return;
    auto add = [&](const particle* p) {
        if (p->stationary || p->waitCount != p->delay || (p->returning && p->dieAtTarget)) return;
        if (p->returning)
            out.push_back({p->startY - p->y, p->startX - p->x});
        else
            out.push_back({p->targetY - p->y, p->targetX - p->x});
    };
    for (object* o : w.enemyMissles) {
        const auto* m = static_cast<const enemyMissle*>(o);
        out.push_back({m->targetY - m->y, m->targetX - m->x});
    }
    for (object* o : w.playerMissles) {
        const auto* m = static_cast<const playerMissle*>(o);
        out.push_back({m->targetY - m->y, m->targetX - m->x});
    }
    for (object* o : w.effects) {
        if (o->type == typeParticle) {
            add(static_cast<const particle*>(o));
        } else if (o->type == typePlayerBlast || o->type == typeEnemyBlast || o->type == typeSplitFlash) {
            const auto* g = static_cast<const explosionGroup*>(o);
            for (const particle* p : g->ringParticles) add(p);
            for (const particle* p : g->smokeParticles) add(p);
        }
    }
}

// The steps of one update taken alone, as the floor replays the drawing: the C library's
// atan2 and sincos on the very distances the game steps over, in microseconds.
double frameYardsticks::replaySteps(const std::vector<stepInput>& steps) {
    double sink = 0.0;
    const double t0 = suiteFigures::nowUs();
    for (const stepInput& in : steps) {
        double sn, cs;
        sincos(std::atan2(in.dy, in.dx), &sn, &cs);
        sink += sn + cs;
    }
    const double t1 = suiteFigures::nowUs();
    benchmark::DoNotOptimize(sink);
    return t1 - t0;
}

namespace {

void bareBlit(benchmark::State& state) {
    frameYardsticks::bitmapPtr from(create_bitmap(640, 480)), to(create_bitmap(640, 480));
    clear_to_color(from.get(), makecol(40, 80, 120));
    for (auto _ : state) {
        blit(from.get(), to.get(), 0, 0, 0, 0, 640, 480);
        benchmark::ClobberMemory();
    }
    suiteFigures::results()["blit.us"] = frameYardsticks::blitUs();
    suiteFigures::results()["rand.ns"] = frameYardsticks::randUs() * 1000;
    suiteFigures::results()["libraryRand.ns"] = frameYardsticks::libraryRandUs() * 1000;
    state.counters["best_us"] = frameYardsticks::blitUs();
    state.counters["rand_ns"] = frameYardsticks::randUs() * 1000;
    state.counters["library_rand_ns"] = frameYardsticks::libraryRandUs() * 1000;
}
BENCHMARK(bareBlit)->Unit(benchmark::kMicrosecond);

}  // namespace
