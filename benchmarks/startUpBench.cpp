// The frame suite's start-up figures: GetPlugin with the two datafile loads every game
// makes, the parts of a start-up, and each packing of the datafile loaded and checked.
// Built into frameBench beside the scenes, whose main() runs them all.
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <string>

#include "IGame.h"
#include "benchmarks/suiteFigures.h"
#include "datafile/datafileCheck.h"
#include "play/timer.h"
#include "world/gameWorld.h"

namespace {

using getPlugin = IGame* (*)();

// GetPlugin, and in the same loop the two loads of the datafile every game must make (the
// pictures and the sounds), so that both meet the same conditions; best of each.
void getPluginBench(benchmark::State& state) {
    void* library = dlopen("games/korvath/korvath.so", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        state.SkipWithError(dlerror());
        return;
    }
    auto create = reinterpret_cast<getPlugin>(dlsym(library, "GetPlugin"));
    double best = 1e30, bestLoads = 1e30;
    for (auto _ : state) {
        const double t0 = suiteFigures::nowUs();
        IGame* g = create();
        const double t1 = suiteFigures::nowUs();
        delete g;
        // The loads alone, as GetPlugin's time holds no teardown either.
        double loads = 0.0;
        for (int i = 0; i < 2; ++i) {
            const double t2 = suiteFigures::nowUs();
            DATAFILE* d = load_datafile("games/korvath/korvath.dat");
            loads += suiteFigures::nowUs() - t2;
            if (d) unload_datafile(d);
        }
        best = std::min(best, t1 - t0);
        bestLoads = std::min(bestLoads, loads);
        state.SetIterationTime((t1 - t0) / 1e6);
    }
    dlclose(library);
    suiteFigures::results()["getPlugin.us"] = best;
    suiteFigures::results()["twoLoads.us"] = bestLoads;
    state.counters["best_us"] = best;
    state.counters["twoLoads_us"] = bestLoads;
}
BENCHMARK(getPluginBench)->Name("GetPlugin")->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

// The parts of a start-up, as the plug-in makes them: the check and Allegro's verifying
// load (resourceProblem), then the world with its pictures and sounds.
void startUpParts(benchmark::State& state) {
    double bestProblem = 1e30, bestWorld = 1e30;
    for (auto _ : state) {
        const double t0 = suiteFigures::nowUs();
        const std::string problem = gameWorld::resourceProblem();
        const double t1 = suiteFigures::nowUs();
        gameWorld* w = new gameWorld();
        const double t2 = suiteFigures::nowUs();
        w->gameClock->setStopped(true);
        delete w;
        if (!problem.empty()) {
            state.SkipWithError(problem.c_str());
            return;
        }
        bestProblem = std::min(bestProblem, t1 - t0);
        bestWorld = std::min(bestWorld, t2 - t1);
        state.SetIterationTime((t2 - t0) / 1e6);
    }
    suiteFigures::results()["startUp.resourceProblem.us"] = bestProblem;
    suiteFigures::results()["startUp.world.us"] = bestWorld;
    state.counters["resourceProblem_us"] = bestProblem;
    state.counters["world_us"] = bestWorld;
}
BENCHMARK(startUpParts)->UseManualTime()->Iterations(25)->Unit(benchmark::kMillisecond);

// Times `step` once an iteration and keeps the best time under `key`; `after` runs
// untimed after each step. A step that fails (returns false) ends the benchmark with the
// `failure` it gives.
template <typename Step, typename After>
void bestOfSteps(benchmark::State& state, const char* key, Step step, After after) {
    double best = 1e30;
    for (auto _ : state) {
        std::string failure;
        const double t0 = suiteFigures::nowUs();
        const bool done = step(failure);
        const double t1 = suiteFigures::nowUs();
        after();
        if (!done) {
            state.SkipWithError(failure.c_str());
            return;
        }
        best = std::min(best, t1 - t0);
        state.SetIterationTime((t1 - t0) / 1e6);
    }
    suiteFigures::results()[key] = best;
    state.counters["best_us"] = best;
}

// One load of a datafile, as the game's own loads do it (the unload is not timed).
void datafileLoad(benchmark::State& state, const char* path, const char* key) {
    DATAFILE* loaded = nullptr;
    bestOfSteps(
        state, key,
        [&](std::string& failure) {
            loaded = load_datafile(path);
            if (!loaded) failure = "cannot load the datafile";
            return loaded != nullptr;
        },
        [&] {
            if (loaded) unload_datafile(loaded);
            loaded = nullptr;
        });
}
BENCHMARK_CAPTURE(datafileLoad, shipped, "games/korvath/korvath.dat", "load.shipped.us")
    ->UseManualTime()->Iterations(25)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(datafileLoad, uncompressed, KORVATH_BENCH_DIR "/korvath-c0.dat", "load.c0.us")
    ->UseManualTime()->Iterations(25)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(datafileLoad, objectByObject, KORVATH_BENCH_DIR "/korvath-c1.dat", "load.c1.us")
    ->UseManualTime()->Iterations(25)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(datafileLoad, wholeFile, KORVATH_BENCH_DIR "/korvath-c2.dat", "load.c2.us")
    ->UseManualTime()->Iterations(25)->Unit(benchmark::kMillisecond);

// The safety check every start-up makes before Allegro may open the datafile.
void datafileWalk(benchmark::State& state, const char* path, const char* key) {
    bestOfSteps(
        state, key,
        [path](std::string& failure) {
            failure = datafileCheck::problem(path);
            return failure.empty();
        },
        [] {});
}
BENCHMARK_CAPTURE(datafileWalk, uncompressed, KORVATH_BENCH_DIR "/korvath-c0.dat", "check.c0.us")
    ->UseManualTime()->Iterations(25)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(datafileWalk, objectByObject, KORVATH_BENCH_DIR "/korvath-c1.dat", "check.c1.us")
    ->UseManualTime()->Iterations(25)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(datafileWalk, wholeFile, KORVATH_BENCH_DIR "/korvath-c2.dat", "check.c2.us")
    ->UseManualTime()->Iterations(25)->Unit(benchmark::kMillisecond);

}  // namespace
