// Whole frames of the game (Update, then Draw, as a host calls them) in the scenes that
// cost the most, each measured against two yardsticks taken in the same run: a bare
// 640x480 memory blit, and the replay of the very drawing calls that frame had to make.
// Also GetPlugin against the datafile loads the game needs. --results FILE writes every
// figure as "name value" lines for the report.
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "IGame.h"
#include "benchmarks/drawRecorder.h"
#include "benchmarks/randomState.h"
#include "objects/enemyMissle.h"
#include "objects/explosionGroup.h"
#include "objects/particle.h"
#include "objects/playerMissle.h"
#include "play/objectTypes.h"
#include "play/timer.h"
#include "plugin/Korvath.h"
#include "datafile/datafileCheck.h"
#include "support/gameRandom.h"
#include "world/gameWorld.h"
#include "support/settings.h"

namespace {

std::map<std::string, double> results;

// The CPU time of this thread: the machine is shared and busy, and time spent waiting for
// a core is no part of a frame's cost.
double nowUs() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

long minorFaults() {
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

struct bitmapDeleter {
    void operator()(BITMAP* b) const { destroy_bitmap(b); }
};
using bitmapPtr = std::unique_ptr<BITMAP, bitmapDeleter>;

// Best mean of 20 runs of `n` calls of `body`, in microseconds a call.
template <typename F>
double bestPerCall(int n, F body) {
    double best = 1e30;
    for (int run = 0; run < 20; ++run) {
        const double t0 = nowUs();
        for (int i = 0; i < n; ++i) body(i);
        best = std::min(best, (nowUs() - t0) / n);
    }
    return best;
}

// The bare blit every frame ratio is measured against: the best mean of 20 runs of 100.
double blitUs() {
    static double best = 0.0;
    if (best > 0.0) return best;
    bitmapPtr from(create_bitmap(640, 480)), to(create_bitmap(640, 480));
    clear_to_color(from.get(), makecol(40, 80, 120));
    clear_to_color(to.get(), 0);
    best = bestPerCall(100, [&](int) { blit(from.get(), to.get(), 0, 0, 0, 0, 640, 480); });
    return best;
}

// One call of the C library's rand() as it is (it takes a lock on every call).
double libraryRandUs() {
    static double best = 0.0;
    if (best > 0.0) return best;
    unsigned sink = 0;
    best = bestPerCall(10000, [&](int) { sink += static_cast<unsigned>(std::rand()); });
    benchmark::DoNotOptimize(sink);
    return best;
}

// One random number as the game draws it now: the same value, from the library's state,
// within a session.
double randUs() {
    static double best = 0.0;
    if (best > 0.0) return best;
    unsigned sink = 0;
    gameRandom::session numbers;
    best = bestPerCall(10000, [&](int) { sink += static_cast<unsigned>(gameRandom::next()); });
    benchmark::DoNotOptimize(sink);
    return best;
}

// The steps (one atan2 and one sincos each) the coming update takes, as the distances they
// are taken over: every missile in flight, and every particle whose wait is over and that is
// not dying this update. That includes the ring particles already home: they go on stepping
// about their blast's centre, where they still count for hits, until the whole ring is
// released. Nothing steps while a phase message runs or the shop is open.
struct stepInput {
    double dy, dx;
};

void stepsInNextUpdate(const gameWorld& w, std::vector<stepInput>& out) {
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
double replaySteps(const std::vector<stepInput>& steps) {
    double sink = 0.0;
    const double t0 = nowUs();
    for (const stepInput& in : steps) {
        double sn, cs;
        sincos(std::atan2(in.dy, in.dx), &sn, &cs);
        sink += sn + cs;
    }
    const double t1 = nowUs();
    benchmark::DoNotOptimize(sink);
    return t1 - t0;
}

void bareBlit(benchmark::State& state) {
    bitmapPtr from(create_bitmap(640, 480)), to(create_bitmap(640, 480));
    clear_to_color(from.get(), makecol(40, 80, 120));
    for (auto _ : state) {
        blit(from.get(), to.get(), 0, 0, 0, 0, 640, 480);
        benchmark::ClobberMemory();
    }
    results["blit.us"] = blitUs();
    results["rand.ns"] = randUs() * 1000;
    results["libraryRand.ns"] = libraryRandUs() * 1000;
    state.counters["best_us"] = blitUs();
    state.counters["rand_ns"] = randUs() * 1000;
    state.counters["library_rand_ns"] = libraryRandUs() * 1000;
}
BENCHMARK(bareBlit)->Unit(benchmark::kMicrosecond);

// --- scenes ---------------------------------------------------------------------------

int particleChoice(unsigned particles) {
    const unsigned values[] = {10, 20, 30, 50, 80, 120, 200, 400, 600, 1000, 2000};
    for (int i = 0; i < 11; ++i)
        if (values[i] == particles) return i;
    return 10;
}

// The player's hand: a generator of its own, so input never touches rand().
struct hand {
    unsigned state;
    int next(int n) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 8) % static_cast<unsigned>(n));
    }
};

struct scene {
    std::string name;
    unsigned seed;
    unsigned particles;
    int frames;
    std::function<void(gameWorld&)> setup;
    // Sets the mouse (and game time) before frame `f`.
    std::function<void(gameWorld&, int f, hand&)> input;
    bool countFaults;  // from the second wave on (the first one warms up the pools)
};

void endIntro(gameWorld& w) {
    for (int i = 0; i < 7; ++i) clockTick();
    w.playUpdate();
}

void secondsOnly(gameWorld&, int f, hand&) {
    mouse_x = 320;
    mouse_y = 200;
    mouse_b = 0;
    if (f % 60 == 59) clockTick();
}

// A click every six updates, from alternating turrets, anywhere in the sky above the
// turrets' reach (a blast that touches a turret destroys it).
void shootEverySix(gameWorld& w, int f, hand& h) {
    secondsOnly(w, f, h);
    if (f % 6 == 0) {
        mouse_x = 20 + h.next(600);
        mouse_y = 40 + h.next(260);
        mouse_b = h.next(2) ? 1 : 2;
    }
}

void addMoamBlasts(gameWorld& w, double cx, double cy) {
    w.effects.push_back(w.createObject(typePlayerBlast, cx, cy, 0, 1.0, 0.2, 25, 0));
    w.effects.push_back(w.createObject(typePlayerBlast, cx, cy, 0, 10.0, 1.0, 300, 0));
}

std::vector<scene> scenes() {
    std::vector<scene> all;
    // Whole waves as a player plays them: forty shots, the tally, the next wave. First, so
    // that its page faults are counted in a process no other scene has warmed up.
    all.push_back({"waves", 7, 2000, 6000, endIntro, shootEverySix, true});
    all.push_back({"idleWave1", 11, 2000, 1500, endIntro, secondsOnly, false});
    all.push_back({"heavyPlay", 12, 2000, 1500,
                   [](gameWorld& w) {
                       endIntro(w);
                       // Bases that never run dry and turrets nothing can hit, so the shooting
                       // never stops (the shots' own blasts near the turrets would end it).
                       w.leftCapacity = w.rightCapacity = w.leftMissiles = w.rightMissiles = 1 << 20;
                       for (object* t : w.turrets) t->collidable = false;
                   },
                   shootEverySix, false});
    all.push_back({"flashBomb", 13, 2000, 420,
                   [](gameWorld& w) {
                       endIntro(w);
                       addMoamBlasts(w, 315, 110);
                   },
                   secondsOnly, false});
    // 500 missiles standing under the MOAM's blast, just out of its reach (below the lowest
    // point its ring particles get to, and too low to split), so that every update tests
    // every ring particle against every missile. Particles 10 keeps smoke out of the picture.
    all.push_back({"missiles500", 14, 10, 300,
                   [](gameWorld& w) {
                       endIntro(w);
                       w.launchDelay = 1 << 30;
                       // Clear of the cities and turrets too, whose touch would set off a chain
                       // of blasts through the crowd.
                       for (int y = 290; y <= 380 && w.enemyMissles.size() < 500; y += 10)
                           for (int x = 60; x <= 580 && w.enemyMissles.size() < 500; x += 10)
                               w.enemyMissles.push_back(
                                   w.createObject(typeEnemyMissle, x, y, 128 << 16, 0.0, 0.0, x, 480));
                       addMoamBlasts(w, 320, -40);
                   },
                   secondsOnly, false});
    all.push_back({"effectsCap", 15, 2000, 900,
                   [](gameWorld& w) {
                       endIntro(w);
                       w.launchDelay = 1 << 30;
                       for (int i = 0; i < 40; ++i) w.launchEnemy(16.0 * i, 640 - 16.0 * i, -15.0 - 5 * i);
                       for (int i = 0; w.effects.size() < particleLimit; ++i)
                           w.effects.push_back(w.createObject(typeParticle, (i * 37) % 640, (i * 53) % 440, 0,
                                                              0.5, 0.2, 5, 0));
                   },
                   secondsOnly, false});
    all.push_back({"shop", 16, 2000, 300,
                   [](gameWorld& w) {
                       endIntro(w);
                       addMoamBlasts(w, 315, 110);
                       for (int i = 0; i < 60; ++i) w.playUpdate();
                       w.baseMode = true;
                   },
                   [](gameWorld&, int, hand&) {
                       mouse_x = 330;
                       mouse_y = 300;
                       mouse_b = 0;
                   },
                   false});
    return all;
}

// --- measurement ----------------------------------------------------------------------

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
        return static_cast<double>(c.randCalls) * randUs() + c.steppingUs;
    }
    std::size_t missilesLeft = 0;  // enemy missiles in the air after the last frame
    int passes = 0;
    bool replayExact = true;
};

// One pass through the scene: every frame is updated and drawn as the host does it (timed),
// drawn again on the same random state with its calls recorded, and the recording replayed
// alone (timed). Per frame the best time over the passes is kept.
void runPass(const scene& s, sceneRun& run, bool first) {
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

    bitmapPtr ground(create_bitmap(640, 480)), drawn(create_bitmap(640, 480)), again(create_bitmap(640, 480)),
        replayed(create_bitmap(640, 480));
    clear_to_color(ground.get(), makecol(0, 0, 0));
    drawRecorder recorder;
    std::vector<stepInput> steps;
    hand h{s.seed * 2654435761u + 1};
    run.frames.resize(static_cast<size_t>(s.frames));

    for (int f = 0; f < s.frames; ++f) {
        frameCost& c = run.frames[static_cast<size_t>(f)];
        s.input(w, f, h);
        blit(ground.get(), drawn.get(), 0, 0, 0, 0, 640, 480);

        const randomState::snapshot beforeUpdate = rng.save();
        stepsInNextUpdate(w, steps);
        if (first) c.steps = static_cast<long>(steps.size());
        const long faults0 = minorFaults();
        const double t0 = nowUs();
        game->Update();
        const double t1 = nowUs();
        const randomState::snapshot beforeDraw = rng.save();
        const double t2 = nowUs();
        game->Draw(drawn.get());
        const double t3 = nowUs();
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
        const double t4 = nowUs();
        recorder.replay(replayed.get());
        const double t5 = nowUs();

        c.update = std::min(c.update, t1 - t0);
        c.draw = std::min(c.draw, t3 - t2);
        c.floor = std::min(c.floor, t5 - t4);
        c.steppingUs = std::min(c.steppingUs, replaySteps(steps));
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

void sceneBench(benchmark::State& state, const scene& s) {
    sceneRun run;
    bool first = true;
    for (auto _ : state) {
        const double t0 = nowUs();
        runPass(s, run, first);
        state.SetIterationTime((nowUs() - t0) / 1e6);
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
    const double blit = blitUs();
    auto put = [&](const std::string& key, double value) {
        results[s.name + "." + key] = value;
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
    put("rand_us_per_frame", static_cast<double>(run.randCalls) / n * randUs());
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

// --- start-up ---------------------------------------------------------------------------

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
        const double t0 = nowUs();
        IGame* g = create();
        const double t1 = nowUs();
        delete g;
        // The loads alone, as GetPlugin's time holds no teardown either.
        double loads = 0.0;
        for (int i = 0; i < 2; ++i) {
            const double t2 = nowUs();
            DATAFILE* d = load_datafile("games/korvath/korvath.dat");
            loads += nowUs() - t2;
            if (d) unload_datafile(d);
        }
        best = std::min(best, t1 - t0);
        bestLoads = std::min(bestLoads, loads);
        state.SetIterationTime((t1 - t0) / 1e6);
    }
    dlclose(library);
    results["getPlugin.us"] = best;
    results["twoLoads.us"] = bestLoads;
    state.counters["best_us"] = best;
    state.counters["twoLoads_us"] = bestLoads;
}
BENCHMARK(getPluginBench)->Name("GetPlugin")->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

// The parts of a start-up, as the plug-in makes them: the check and Allegro's verifying
// load (resourceProblem), then the world with its pictures and sounds.
void startUpParts(benchmark::State& state) {
    double bestProblem = 1e30, bestWorld = 1e30;
    for (auto _ : state) {
        const double t0 = nowUs();
        const std::string problem = gameWorld::resourceProblem();
        const double t1 = nowUs();
        gameWorld* w = new gameWorld();
        const double t2 = nowUs();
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
    results["startUp.resourceProblem.us"] = bestProblem;
    results["startUp.world.us"] = bestWorld;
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
        const double t0 = nowUs();
        const bool done = step(failure);
        const double t1 = nowUs();
        after();
        if (!done) {
            state.SkipWithError(failure.c_str());
            return;
        }
        best = std::min(best, t1 - t0);
        state.SetIterationTime((t1 - t0) / 1e6);
    }
    results[key] = best;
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
    for (const scene& s : scenes()) {
        benchmark::RegisterBenchmark(s.name.c_str(), [s](benchmark::State& st) { sceneBench(st, s); })
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    results["screen.w"] = SCREEN_W;
    if (!resultsPath.empty()) {
        std::ofstream out(resultsPath);
        for (const auto& r : results) out << r.first << " " << r.second << "\n";
    }
    return 0;
}
