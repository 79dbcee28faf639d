// The bot lab's speed: whole bot games without drawing, as korvath-lab plays them, reported
// as game time per second of CPU time (one core).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>

#include "labGame.h"

namespace {

labGame* games = nullptr;

// Each iteration is one game of a new seed; long gunner games stop after about 17 minutes of
// game time so that an iteration stays short.
void labGames(benchmark::State& state, const char* botName, long long limit) {
    unsigned seed = 1;
    long long updates = 0;
    for (auto _ : state) {
        gameResult result;
        if (!games->play(botName, 0, seed++, limit, result)) {
            state.SkipWithError(games->error.c_str());
            break;
        }
        updates += result.updates;
    }
    // Game seconds per CPU second ("gameSeconds=1.2k/s" is 1200 times real time on one core).
    state.counters["gameSeconds"] = benchmark::Counter(updates / 60.0, benchmark::Counter::kIsRate);
    state.counters["updates/s"] = benchmark::Counter(static_cast<double>(updates), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(labGames, idle, "idle", 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(labGames, random, "random", 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(labGames, gunner, "gunner", 60000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (chdir(KORVATH_RUN_DIR) != 0) {
        std::perror("chdir to the run folder");
        return 1;
    }
    labGame lab;
    if (!lab.start()) {
        std::fprintf(stderr, "labBench: %s\n", lab.error.c_str());
        return 1;
    }
    games = &lab;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
