// Whole frames of the game (Update, then Draw, as a host calls them) in the scenes that
// cost the most, each measured against two yardsticks taken in the same run: a bare
// 640x480 memory blit, and the replay of the very drawing calls that frame had to make.
// The scenes are in frameScenes, the yardsticks in frameYardsticks and the start-up figures
// (GetPlugin against the datafile loads the game needs) in startUpBench.cpp; main() here
// runs them all, and --results FILE writes every figure as "name value" lines for the report.
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "IGame.h"
#include "benchmarks/drawRecorder.h"
#include "benchmarks/frameScenes.h"
#include "benchmarks/frameYardsticks.h"
#include "benchmarks/randomState.h"
#include "benchmarks/suiteFigures.h"
#include "objects/enemyMissle.h"
#include "objects/explosionGroup.h"
#include "objects/particle.h"
#include "play/objectTypes.h"
#include "play/timer.h"
#include "plugin/Korvath.h"
#include "support/settings.h"
#include "world/gameWorld.h"

namespace {

long minorFaults() {
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

// --- measurement ----------------------------------------------------------------------

// The particles option's choice for a scene's particle count.
int particleChoice(unsigned particles) {
    const unsigned values[] = {10, 20, 30, 50, 80, 120, 200, 400, 600, 1000, 2000};
    for (int i = 0; i < 11; ++i)
        if (values[i] == particles) return i;
    return 10;
}

struct frameCost {
    double update = 1e30, draw = 1e30, floor = 1e30;
    int ring = 0;
    int playerBlasts = 0;
    long randCalls = 0, steps = 0;  // first pass
    double steppingUs = 1e30;       // the update's steps replayed alone
    int wave = 0;
};

int ringParticles(const gameWorld& w, int* playerBlasts) {
    int n = 0;
    *playerBlasts = 0;
    for (object* o : w.effects) {
        if (o->type != typePlayerBlast && o->type != typeEnemyBlast && o->type != typeSplitFlash) continue;
        const auto* g = static_cast<const explosionGroup*>(o);
        n += static_cast<int>(g->ringParticles.size());
        if (o->type == typePlayerBlast) ++*playerBlasts;
    }
    return n;
}

struct sceneRun {
    std::vector<frameCost> frames;
    long faults = 0;      // minor page faults in Update and Draw, counted frames, first pass
    long faultsAll = 0;   // the same in every frame of the first pass
    long faultFrames = 0;
    long callsTotal = 0;
    long randCalls = 0;  // rand() calls in Update and Draw, first pass
    long steps = 0;      // atan2-and-sincos steps in Update, first pass
    // The frame's cost of both in microseconds.
    double fixedUs(const frameCost& c) const {
        return static_cast<double>(c.randCalls) * frameYardsticks::randUs() + c.steppingUs;
    }
    std::size_t missilesLeft = 0;  // enemy missiles in the air after the last frame
    int passes = 0;
    bool replayExact = true;
};

// One pass through the scene: every frame is updated and drawn as the host does it (timed),
// drawn again on the same random state with its calls recorded, and the recording replayed
// alone (timed). Per frame the best time over the passes is kept.
void runPass(const frameScenes::scene& s, sceneRun& run, bool first) {
    optionTable[0].current = particleChoice(s.particles);
    optionTable[1].current = 0;  // no sound
    randomState rng(s.seed);
    mouse_x = 320;
    mouse_y = 200;
    mouse_b = 0;
    std::unique_ptr<Korvath> game(new Korvath());
    if (!game->Start()) {
        std::fprintf(stderr, "the game does not start: %s\n", allegro_error);
        std::exit(1);
    }
    gameWorld& w = *game->world;
    w.gameClock->setStopped(true);
    s.setup(w);

    frameYardsticks::bitmapPtr ground(create_bitmap(640, 480)), drawn(create_bitmap(640, 480)), again(create_bitmap(640, 480)),
        replayed(create_bitmap(640, 480));
    clear_to_color(ground.get(), makecol(0, 0, 0));
    drawRecorder recorder;
    std::vector<frameYardsticks::stepInput> steps;
    frameScenes::hand h{s.seed * 2654435761u + 1};
    run.frames.resize(static_cast<size_t>(s.frames));

    for (int f = 0; f < s.frames; ++f) {
        frameCost& c = run.frames[static_cast<size_t>(f)];
        s.input(w, f, h);
        blit(ground.get(), drawn.get(), 0, 0, 0, 0, 640, 480);

        const randomState::snapshot beforeUpdate = rng.save();
        frameYardsticks::stepsInNextUpdate(w, steps);
        if (first) c.steps = static_cast<long>(steps.size());
        const long faults0 = minorFaults();
        const double t0 = suiteFigures::nowUs();
        game->Update();
        const double t1 = suiteFigures::nowUs();
        const randomState::snapshot beforeDraw = rng.save();
        const double t2 = suiteFigures::nowUs();
        game->Draw(drawn.get());
        const double t3 = suiteFigures::nowUs();
        const long faults1 = minorFaults();
        // The shop's Resume would start the real tick; time stays in this loop's hands.
        w.gameClock->setStopped(true);

        if (first) c.randCalls = rng.callsSince(beforeUpdate, 1000000);
        rng.restore(beforeDraw);
        blit(ground.get(), again.get(), 0, 0, 0, 0, 640, 480);
        recorder.start(again.get());
        game->Draw(again.get());
        recorder.stop();
        blit(ground.get(), replayed.get(), 0, 0, 0, 0, 640, 480);
        const double t4 = suiteFigures::nowUs();
        recorder.replay(replayed.get());
        const double t5 = suiteFigures::nowUs();

        c.update = std::min(c.update, t1 - t0);
        c.draw = std::min(c.draw, t3 - t2);
        c.floor = std::min(c.floor, t5 - t4);
        c.steppingUs = std::min(c.steppingUs, frameYardsticks::replaySteps(steps));
        if (first) {
            c.ring = ringParticles(w, &c.playerBlasts);
            c.wave = w.wave;
            run.callsTotal += static_cast<long>(recorder.calls());
            for (int y = 0; y < 480 && run.replayExact; ++y)
                if (std::memcmp(drawn->line[y], replayed->line[y], 640 * 4) != 0 ||
                    std::memcmp(drawn->line[y], again->line[y], 640 * 4) != 0)
                    run.replayExact = false;
            run.faultsAll += faults1 - faults0;
            if (s.countFaults && w.wave >= 2) {
                run.faults += faults1 - faults0;
                ++run.faultFrames;
            }
        }
    }
    run.missilesLeft = w.enemyMissles.size();
    ++run.passes;
}

void sceneBench(benchmark::State& state, const frameScenes::scene& s) {
    sceneRun run;
    bool first = true;
    for (auto _ : state) {
        const double t0 = suiteFigures::nowUs();
        runPass(s, run, first);
        state.SetIterationTime((suiteFigures::nowUs() - t0) / 1e6);
        first = false;
    }

    double update = 0, draw = 0, floor = 0, stepping = 0, fixed = 0, blasts = 0, ring = 0;
    double heavyFrame = 0, heavyFloor = 0, heavyFixed = 0;
    int heavyFrames = 0, maxBlasts = 0, maxRing = 0;
    for (const frameCost& c : run.frames) {
        update += c.update;
        draw += c.draw;
        run.randCalls += c.randCalls;
        run.steps += c.steps;
        stepping += c.steppingUs;
        fixed += run.fixedUs(c);
        floor += c.floor;
        blasts += c.playerBlasts;
        ring += c.ring;
        maxBlasts = std::max(maxBlasts, c.playerBlasts);
        maxRing = std::max(maxRing, c.ring);
        if (c.ring > 1500) {
            heavyFrame += c.update + c.draw;
            heavyFloor += c.floor;
            heavyFixed += run.fixedUs(c);
            ++heavyFrames;
        }
    }
    const double n = static_cast<double>(run.frames.size());
    const double blit = frameYardsticks::blitUs();
    auto put = [&](const std::string& key, double value) {
        suiteFigures::results()[s.name + "." + key] = value;
        state.counters[key] = value;
    };
    put("update_us", update / n);
    put("draw_us", draw / n);
    put("floor_us", floor / n);
    put("frame_per_blit", (update + draw) / n / blit);
    put("frame_per_floor", (update + draw) / floor);
    put("update_per_blit", update / n / blit);
    put("floor_per_blit", floor / n / blit);
    put("calls_per_frame", static_cast<double>(run.callsTotal) / n);
    // The C library's rand() is part of every replay: its calls are fixed, and so is their cost.
    put("rand_per_frame", static_cast<double>(run.randCalls) / n);
    put("rand_us_per_frame", static_cast<double>(run.randCalls) / n * frameYardsticks::randUs());
    // Every step's atan2 and sincos must give the C library's results bit for bit: their cost
    // is fixed too.
    put("steps_per_frame", static_cast<double>(run.steps) / n);
    put("step_us_per_frame", stepping / n);
    put("frame_less_fixed_per_floor", (update + draw - fixed) / floor);
    put("mean_player_blasts", blasts / n);
    put("max_player_blasts", maxBlasts);
    put("mean_ring", ring / n);
    put("max_ring", maxRing);
    put("ring1500_frames", heavyFrames);
    if (heavyFrames > 0) {
        put("ring1500_frame_per_floor", heavyFrame / heavyFloor);
        put("ring1500_frame_less_fixed_per_floor", (heavyFrame - heavyFixed) / heavyFloor);
    }
    put("replay_exact", run.replayExact ? 1 : 0);
    put("faults_first_pass", static_cast<double>(run.faultsAll));
    put("missiles_left", static_cast<double>(run.missilesLeft));
    if (s.countFaults) {
        put("steady_faults", static_cast<double>(run.faults));
        put("steady_frames", static_cast<double>(run.faultFrames));
    }
    if (!run.replayExact) state.SkipWithError("the replayed calls do not draw the frame the game drew");
}

}  // namespace

int main(int argc, char** argv) {
    std::string resultsPath;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--results=", 10) == 0)
            resultsPath = argv[i] + 10;
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());

    if (allegro_init() != 0) {
        std::fprintf(stderr, "frameBench needs an X display (run it under xvfb-run -a)\n");
        return 1;
    }
    set_color_depth(32);
    // A 640x480 screen as the launcher has it: the play screen copies its background then.
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0) != 0)
        std::fprintf(stderr, "frameBench: no 640x480 window (%s); frames are drawn without the background\n",
                     allegro_error);
    install_timer();
    install_sound(DIGI_NONE, MIDI_NONE, nullptr);
    if (chdir(KORVATH_RUN_DIR) != 0) {
        std::perror("chdir to the run folder");
        return 1;
    }
    for (const frameScenes::scene& s : frameScenes::all()) {
        benchmark::RegisterBenchmark(s.name.c_str(), [s](benchmark::State& st) { sceneBench(st, s); })
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    suiteFigures::results()["screen.w"] = SCREEN_W;
    if (!resultsPath.empty()) {
        std::ofstream out(resultsPath);
        for (const auto& r : suiteFigures::results()) out << r.first << " " << r.second << "\n";
    }
    return 0;
}
