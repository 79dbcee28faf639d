// Writes the performance report (Markdown, to standard output) from the frame suite's
// figures: the ones measured on the game before its frame work and the ones of this run,
// side by side, with the targets each scene must meet. Optional: the lab's speed, and the
// launcher's start-up against a bare Allegro start (the table benchmarks/startupTime.sh prints).
//   benchReport --before=FILE --after=FILE [--lab=FILE] [--startup=FILE] [--machine=TEXT]
//               [--base=NAME --side=FILE --base-startup=FILE]   (the earlier build of the same run)
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "benchmarks/baselineSection.h"

namespace {

using figures = std::map<std::string, double>;

// Reads the "name value" lines that frameBench writes with --results, split on whitespace, so a
// name can hold no blanks. A name that comes twice keeps its last value. Reading stops at the
// first pair whose value is not a number. An empty path or a file that cannot be opened gives an
// empty map and no error, which is how main() can treat a file that was not given like one without
// figures.
figures readFigures(const std::string& path) {
    figures f;
    std::ifstream in(path);
    std::string key;
    double value;
    while (in >> key >> value) f[key] = value;
    return f;
}

// Takes the text over byte for byte, for tables and logs that go into the report as they are. A
// file that cannot be opened, or an empty one, gives an empty string.
std::string wholeFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Asked before every f.at() whose key may be absent, since at() throws on a missing key. Figures
// are often absent: frameBench leaves some out when a scene has nothing to count.
bool has(const figures& f, const std::string& key) { return f.count(key) != 0; }

std::string number(const figures& f, const std::string& key, int decimals = 2) {
    if (!has(f, key)) return "–";
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, f.at(key));
    return text;
}

// Unlike number() this takes the value itself, so the caller has to make sure first that the
// figure exists.
std::string ratio(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2fx", v);
    return text;
}

// A scene as the report knows it: `key` is the part before the dot in the figure names
// ("heavyPlay" in "heavyPlay.update_us"), `what` the description printed beside it.
struct sceneInfo {
    const char* key;
    const char* what;
};

// The order here is the order of the rows and of the lists by scene. Each key must equal the name
// frameBench registers the scene under, because it puts that name in front of every figure. A
// scene missing here, or spelt differently, is left out of the report without a message.
const sceneInfo sceneList[] = {
    {"idleWave1", "idle wave-1 play, no input"},
    {"heavyPlay", "heavy play: a click every 6 updates, turrets out of harm's way"},
    {"flashBomb", "flash-bomb detonation (radius 300, Particles 2000)"},
    {"missiles500", "500 enemy missiles standing under a radius-300 blast (Particles 10)"},
    {"effectsCap", "the effects list at its cap (2000)"},
    {"shop", "the shop over a busy frozen scene"},
    {"waves", "whole waves: 40 shots a wave, tally, next wave"},
};

}  // namespace

// Parses the options, loads both sets of figures, then streams the report from top to bottom.
// Nothing is collected first, so the order of the statements is the order of the sections. Exit
// status 2 means a wrong option, 1 that there are no figures for this run.
int main(int argc, char** argv) {
    std::string beforePath, afterPath, labPath, startupPath, machine, baseName, sidePath, baseStartupPath;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // rfind with position 0 can match only at the start, so this is a "starts with" test. The
        // number given to substr is the length of the prefix, 9 for "--before=", and has to change
        // with it. "--base=" and "--base-startup=" cannot be confused, as the character after
        // "base" differs. An option given twice keeps the last value.
        if (a.rfind("--before=", 0) == 0) beforePath = a.substr(9);
        else if (a.rfind("--after=", 0) == 0) afterPath = a.substr(8);
        else if (a.rfind("--lab=", 0) == 0) labPath = a.substr(6);
        else if (a.rfind("--startup=", 0) == 0) startupPath = a.substr(10);
        else if (a.rfind("--machine=", 0) == 0) machine = a.substr(10);
        else if (a.rfind("--base=", 0) == 0) baseName = a.substr(7);
        else if (a.rfind("--side=", 0) == 0) sidePath = a.substr(7);
        else if (a.rfind("--base-startup=", 0) == 0) baseStartupPath = a.substr(15);
        else {
            std::cerr << "usage: benchReport --before=FILE --after=FILE [--lab=FILE] [--startup=FILE] [--machine=TEXT]\n"
                         "       [--base=NAME --side=FILE --base-startup=FILE]\n";
            return 2;
        }
    }
    // A missing --before is accepted: its map is empty and the before column shows dashes.
    const figures before = readFigures(beforePath), after = readFigures(afterPath);
    // Checked before the first byte goes to standard output, so a run without figures leaves an
    // empty report and not half of one.
    if (after.empty()) {
        std::cerr << "benchReport: no figures in " << afterPath << "\n";
        return 1;
    }
    std::ostream& o = std::cout;

    // This text states how frameBench measures: the three passes are its Iterations(3), the bitmap
    // its 640x480 one, the floor its recorder's replay. Change it together with that code.
    o << "# Performance\n\n"
      << "Written by `./bench` from one run of the frame suite (`benchmarks/frameBench`). Every scene plays\n"
      << "a seeded game frame by frame as a host does (Update, then Draw into a 640x480 memory bitmap);\n"
      << "each frame is then drawn again with its Allegro calls recorded (drawing table and\n"
      << "`set_trans_blender`), and the recording is replayed alone: the **floor**, the drawing that\n"
      << "frame cannot do without. The replay is checked to draw exactly the frame the game drew. Per\n"
      << "frame the best of three passes is kept, so a busy machine inflates figures less. Times are\n"
      << "means per frame in microseconds; **blit** is a bare 640x480 memory blit measured in the same run.\n\n";
    if (!machine.empty()) o << "Machine: " << machine << "\n\n";
    // Both nanosecond figures for this run come from `after`, so they were taken under the same
    // load. Only the bracketed one is read from `before`.
    o << "Two costs of a frame are fixed by the games already recorded, and are no drawing:\n\n"
      << "- **rand() calls**: the C library's random numbers a frame draws (Update and Draw). Their\n"
      << "  number and order are part of every recorded game. The game now draws them from the\n"
      << "  library's own generator state without the lock rand() takes on every call: "
      << number(after, "rand.ns", 2) << " ns a\n"
      << "  number in this run, against " << number(after, "libraryRand.ns", 1) << " ns for rand() itself (before: "
      << number(before, "rand.ns", 1) << " ns a call).\n"
      << "- **steps**: every missile in flight and every moving particle takes one atan2 and one\n"
      << "  sincos an update, and the positions they give must stay the same bit for bit, so these\n"
      << "  are the C library's own functions. Like the drawing they are measured alone: before\n"
      << "  each update the distances its steps will be taken over are read from the world, and\n"
      << "  after the frame the two functions are run on exactly those, best of the passes.\n\n"
      << "**(frame - fixed) / floor** takes both out of the frame (the steps as replayed, the random\n"
      << "numbers as calls times the cost of one): what is left is the walk over the objects and\n"
      << "everything else the game decides for itself.\n\n";
    // Whether --base was given decides the wording here and in the next paragraph. With a named
    // base both columns come from one run, without it from two, and the advice on what to compare
    // differs accordingly.
    if (baseName.empty())
        o << "The machine is shared and busy: absolute times move from run to run (the two columns\n"
          << "come from two runs), while each ratio is taken within one run, so compare the ratios.\n\n";
    else
        o << "The machine is shared and busy: absolute times move from run to run, and a scene of one\n"
          << "build may meet more load than the same scene of the other; the ratios within a build,\n"
          << "and the side-by-side figures below, are the ones to compare.\n\n";
    if (!baseName.empty())
        o << "The *before* column is " << baseName << ", built and measured by this suite in the same run;\n"
          << "the *after* column is this build.\n\n";
    else
        o << "The *before* column was measured by this suite on the game before its frame work, on this\n"
          << "machine; the *after* column is this run.\n\n";

    // Only a named base gets this section. The two start-up tables are passed as text, empty when
    // their option was not given, and without --side the side-by-side figures are an empty map.
    if (!baseName.empty())
        baselineSection::write(o, baseName, before, after, readFigures(sidePath),
                               baseStartupPath.empty() ? "" : wholeFile(baseStartupPath),
                               startupPath.empty() ? "" : wholeFile(startupPath));

    // The blit is shown before the scenes because it is the divisor of the "frame / blit" column.
    o << "| | before | after |\n|---|---|---|\n";
    o << "| bare 640x480 blit (us) | " << number(before, "blit.us", 1) << " | " << number(after, "blit.us", 1)
      << " |\n\n";

    // The ratios are read, not worked out here: frameBench has already divided them. With Update
    // 300, Draw 500, a floor of 500 and fixed work of 100 us, "frame / floor" is 800 / 500 = 1.60
    // and the last column (800 - 100) / 500 = 1.40.
    o << "## Scenes\n\n"
      << "| scene | | Update us | Draw us | floor us | frame / blit | frame / floor | rand() calls | steps | (frame - fixed) / floor |\n"
      << "|---|---|---|---|---|---|---|---|---|---|\n";
    // Up to two rows a scene, before above after.
    for (const sceneInfo& s : sceneList) {
        const std::string k = s.key;
        for (int side = 0; side < 2; ++side) {
            const figures& f = side == 0 ? before : after;
            // frameBench writes update_us for every scene it measures, so its absence stands for
            // the whole scene, and that side gets no row. Single figures missing from a measured
            // scene show as dashes instead.
            if (!has(f, k + ".update_us")) continue;
            o << "| " << (side == 0 ? std::string("**") + k + "** " + s.what : std::string(""))
              << " | " << (side == 0 ? "before" : "after") << " | " << number(f, k + ".update_us", 1) << " | "
              << number(f, k + ".draw_us", 1) << " | " << number(f, k + ".floor_us", 1) << " | "
              << number(f, k + ".frame_per_blit") << " | " << number(f, k + ".frame_per_floor") << " | "
              << number(f, k + ".rand_per_frame", 0) << " | " << number(f, k + ".steps_per_frame", 0) << " | "
              << number(f, k + ".frame_less_fixed_per_floor") << " |\n";
        }
    }
    // One running line for this build alone. The ring and blast counts show whether a scene really
    // was as heavy as its description says.
    o << "\nScene detail (after): ";
    for (const sceneInfo& s : sceneList) {
        const std::string k = s.key;
        if (!has(after, k + ".mean_ring")) continue;
        o << "`" << k << "` " << number(after, k + ".calls_per_frame", 0) << " drawing calls a frame, "
          << number(after, k + ".mean_ring", 0) << " ring particles (max " << number(after, k + ".max_ring", 0)
          << "), " << number(after, k + ".mean_player_blasts", 1) << " player blasts (max "
          << number(after, k + ".max_player_blasts", 0) << "); ";
    }
    o << "\n\n";

    // Targets.
    o << "## Targets\n\n| target | before | after | met |\n|---|---|---|---|\n";
    // Writes one row of the targets table. `value` gets a set of figures and a double to fill, and
    // returns false when the figures it needs are missing; it is called once for each build.
    // `atMost` chooses the direction of the comparison, and a value equal to the limit meets the
    // target.
    auto targetRow = [&](const std::string& what, double limit, bool atMost, auto value) {
        double b = 0, a = 0;
        const bool hb = value(before, b), ha = value(after, a);
        char lim[64];
        std::snprintf(lim, sizeof lim, "%g", limit);
        // The verdict depends on the after value alone; the before value is there for comparison.
        // The unrounded value is compared, so 1.2504 against 1.25 prints as "1.25x" and still gets
        // "no". Without an after value the verdict is a dash.
        o << "| " << what << " | " << (hb ? ratio(b) : "–") << " | " << (ha ? ratio(a) : "–") << " | "
          << (ha ? ((atMost ? a <= limit : a >= limit) ? "yes" : "**no**") : "–") << " |\n";
    };
    // frame_per_floor is the sum of all frames over the sum of all floors, so long frames weigh
    // more than they would in a mean of the single ratios.
    targetRow("mean heavy-play frame / its floor, at most 1.25x", 1.25, true, [](const figures& f, double& v) {
        if (!has(f, "heavyPlay.frame_per_floor")) return false;
        v = f.at("heavyPlay.frame_per_floor");
        return true;
    });
    // The worst scene decides: with 1.31 in one and 1.44 in another the row shows 1.44x.
    targetRow("frames with more than 1,500 ring particles / their floor, at most 1.5x (worst scene)", 1.5, true,
              [](const figures& f, double& v) {
                  // Tells "no scene found yet" apart from a real value, so the first ratio found
                  // is taken as it is and the later ones are compared with it. If it stays false
                  // the cell is a dash.
                  bool any = false;
                  for (const sceneInfo& s : sceneList) {
                      const std::string k = std::string(s.key) + ".ring1500_frame_per_floor";
                      if (!has(f, k)) continue;
                      v = any ? std::max(v, f.at(k)) : f.at(k);
                      any = true;
                  }
                  return any;
              });
    // Only Update counts here, not Draw. An Update of 900 us against a blit of 180 us gives 5.00x,
    // which meets the target.
    targetRow("500 missiles under a radius-300 blast: Update / blit, at most 6x", 6.0, true,
              [](const figures& f, double& v) {
                  if (!has(f, "missiles500.update_per_blit")) return false;
                  v = f.at("missiles500.update_per_blit");
                  return true;
              });
    // The one target whose ratio is worked out here, so both times must be present. They come from
    // the same set of figures: 5000 us for GetPlugin over 4200 us for the two loads gives 1.19x.
    targetRow("GetPlugin / the two datafile loads the game makes, at most 1.25x", 1.25, true,
              [](const figures& f, double& v) {
                  if (!has(f, "getPlugin.us") || !has(f, "twoLoads.us")) return false;
                  v = f.at("getPlugin.us") / f.at("twoLoads.us");
                  return true;
              });
    // Written by hand since targetRow prints ratios and this target is a count. frameBench adds up
    // the faults only in frames where the game has reached wave 2, in its first pass. The count is
    // a whole number, so the exact comparison with 0 is sound.
    o << "| minor page faults in Update+Draw after the first wave (`waves`), none | "
      << number(before, "waves.steady_faults", 0) << " in " << number(before, "waves.steady_frames", 0)
      << " frames | " << number(after, "waves.steady_faults", 0) << " in " << number(after, "waves.steady_frames", 0)
      << " frames | "
      << (has(after, "waves.steady_faults") ? (after.at("waves.steady_faults") == 0 ? "yes" : "**no**") : "–")
      << " |\n";
    // Unlike the target above this covers each frame of the first pass, the first wave included,
    // so figures above zero do not break the target.
    o << "\nMinor page faults in Update and Draw over the first pass of each scene (before / after): ";
    for (const sceneInfo& s : sceneList) {
        const std::string k = s.key;
        if (!has(after, k + ".faults_first_pass")) continue;
        o << "`" << k << "` " << number(before, k + ".faults_first_pass", 0) << " / "
          << number(after, k + ".faults_first_pass", 0) << "; ";
    }
    // frameBench writes this ratio only for a scene with at least one frame above 1,500 ring
    // particles, so the other scenes drop out of the list.
    o << "\n\nFrames with more than 1,500 ring particles, by scene (after): ";
    for (const sceneInfo& s : sceneList) {
        const std::string k = s.key;
        if (!has(after, k + ".ring1500_frame_per_floor")) continue;
        o << "`" << k << "` " << ratio(after.at(k + ".ring1500_frame_per_floor")) << " over "
          << number(after, k + ".ring1500_frames", 0) << " frames; ";
    }
    o << "\n\n";

    o << "### What the frame must do besides drawing\n\n"
      << "Recorded games must replay, so every frame makes the rand() calls it always made, in the\n"
      << "same order: three for every particle drawn (its blender colours, also for particles that\n"
      << "show nothing), two a ring particle and update (sparks), one or more an enemy missile. And\n"
      << "every moving object takes its atan2 and sincos a step, ring particles already home\n"
      << "included (they go on stepping about their blast's centre, where they still count for\n"
      << "hits). None of this is drawing, so none of it is in the floor.\n\n";
    // Two keys are tested and more are read with at(): frameBench writes a scene's floor, random
    // number and step figures together, so these two vouch for the third.
    if (has(after, "heavyPlay.floor_us") && has(after, "heavyPlay.step_us_per_frame")) {
        // Everything is expressed in floors. With a floor of 500 us, 40 us of random numbers and
        // 60 us of steps the parts are 0.08 and 0.12, together 0.20, so even a frame that did
        // nothing else would come to 1.20x its floor.
        const double floorUs = after.at("heavyPlay.floor_us");
        const double randPart = after.at("heavyPlay.rand_us_per_frame") / floorUs;
        const double stepPart = after.at("heavyPlay.step_us_per_frame") / floorUs;
        const double fixedPart = randPart + stepPart;
        o << "In heavy play that fixed work alone is " << ratio(fixedPart) << " the floor (random numbers "
          << ratio(randPart) << ", " << number(after, "heavyPlay.steps_per_frame", 0) << " steps "
          << ratio(stepPart) << "), so no frame can come below " << ratio(1.0 + fixedPart)
          << " its floor, even with the walk over the objects and everything else free. ";
        // 0.25 is the heavy-play limit of 1.25 less the floor itself, and has to follow the limit
        // in the targets table. In the example above 0.25 - 0.20 leaves 0.05x for everything else.
        if (fixedPart >= 0.25)
            o << "That is more than the 0.25x the mean heavy-play target of 1.25x leaves: the target cannot "
                 "be met while the trajectories stay bit for bit those of the C library's atan2 and sincos. ";
        else
            o << "The mean heavy-play target of 1.25x leaves " << ratio(0.25 - fixedPart)
              << " of the floor for everything else. ";
        o << "Frames with more than 1,500 ring particles, less the fixed work, by scene: ";
        for (const sceneInfo& sc : sceneList) {
            const std::string k = std::string(sc.key) + ".ring1500_frame_less_fixed_per_floor";
            if (has(after, k)) o << "`" << sc.key << "` " << ratio(after.at(k)) << "; ";
        }
        o << "\n\n";
    }
    // This account describes the step from the game before its frame work to now. It would not be
    // true of another earlier build, so it is left out when a base is named.
    if (baseName.empty())
        o << "What changed (after): the random numbers come straight from the C library's generator\n"
          << "state, stepped by the game between handing it over and back at every update and drawing\n"
          << "(the same values, without a lock a call); a blast's ring particles are sorted into\n"
          << "16-pixel cells, only when something is within reach of the blast, and each hit test\n"
          << "looks only at the cells near its target (exact: a particle outside them cannot touch\n"
          << "it); particles and blasts come from pools that keep their memory, ring particles in a\n"
          << "lane of their own so that a ring lies side by side in memory; a particle's drawing reads\n"
          << "two cache lines of it, not three; one sincos instead of sin and cos; finished effects are\n"
          << "closed up in one sweep instead of one erase each; the walks over particles fetch a few\n"
          << "objects ahead. At start-up the load that verifies the datafile also serves the pictures\n"
          << "(taken over, not copied), and the datafile is packed object by object.\n\n";
    // These figures come from the same two result files as the scenes, so the table is written
    // even without --startup; what was not measured shows as a dash.
    o << "## Start-up\n\n"
      << "`GetPlugin` creates the game: it checks the datafile (a walk through its bytes that\n"
      << "Allegro's loader could not survive if they were wrong), has Allegro load it once to see\n"
      << "that it agrees, and builds the world, which needs the pictures and the sounds. Times are\n"
      << "the best of 25 (40 for GetPlugin and its two loads), CPU time; unloads are not timed.\n\n"
      << "| | before | after |\n|---|---|---|\n"
      << "| `GetPlugin` | " << number(before, "getPlugin.us", 0) << " us | " << number(after, "getPlugin.us", 0)
      << " us |\n"
      << "| the two loads of the shipped datafile, in the same loop | " << number(before, "twoLoads.us", 0)
      << " us | " << number(after, "twoLoads.us", 0) << " us |\n"
      << "| `resourceProblem` (check and verifying load) / building the world | "
      << number(before, "startUp.resourceProblem.us", 0) << " / " << number(before, "startUp.world.us", 0) << " us | "
      << number(after, "startUp.resourceProblem.us", 0) << " / " << number(after, "startUp.world.us", 0) << " us |\n"
      << "| one load of the shipped datafile | " << number(before, "load.shipped.us", 0) << " us | "
      << number(after, "load.shipped.us", 0) << " us |\n";
    // A remark set as a table row: the two empty cells keep it at three columns, and the rows
    // below still belong to the same table.
    o << "| (the datafile must stay under 600 KB, which a test holds it to: uncompressed it is\n"
      << "1.1 MB, so it is packed object by object, the quicker of the two compressed packings) | | |\n";
    // The first string is the middle part of the figure names, as in "load.c0.us" and
    // "check.c0.us", the second the label of the row.
    const char* packings[][2] = {{"c0", "uncompressed (`dat -c0`)"},
                                 {"c1", "compressed object by object (`dat -c1`)"},
                                 {"c2", "compressed as a whole (`dat -c2`)"}};
    // Two rows for each packing, its load and then its check.
    for (const auto& p : packings) {
        const std::string k = p[0];
        o << "| the same content " << p[1] << ": load | " << number(before, "load." + k + ".us", 0) << " us | "
          << number(after, "load." + k + ".us", 0) << " us |\n"
          << "| the same content " << p[1] << ": check | " << number(before, "check." + k + ".us", 0) << " us | "
          << number(after, "check." + k + ".us", 0) << " us |\n";
    }
    // The blank line ends the Markdown table; without it the following text could be taken for
    // another row.
    o << "\n";
    // The table of startupTime.sh goes in unchanged, so it has to be Markdown already. The text
    // around it describes what that script and the launcher do and must be kept in step with them.
    if (!startupPath.empty()) {
        o << "### From start to the first frame\n\n"
          << "`gamehost` started as a player starts it, opening on its title (the how-to-play page\n"
          << "already seen), against `bare-allegro-start`: Allegro with its timer, keyboard and mouse, a\n"
          << "640x480 window at 32 bits and one frame blitted to it. Each is timed from its start until\n"
          << "the file it writes once its first frame is on the screen appears (the launcher's\n"
          << "`--status`), taking turns on a private X server, after one start of each that is not\n"
          << "counted. Wall-clock milliseconds, by `benchmarks/startupTime.sh` in the same run:\n\n"
          << wholeFile(startupPath) << "\n"
          << "Beyond what the bare start does, the launcher loads the plug-in and creates the game\n"
          << "(`GetPlugin`, whose check and load of the datafile are the largest part), probes for a sound\n"
          << "device, gives the window its icon and takes only the emblem out of the datafile; the how-to\n"
          << "page's pictures wait until the page is first shown. FFmpeg's libraries, which only a video\n"
          << "needs, are the module `gamehost-video.so`, loaded when the first video is made: linked into\n"
          << "the launcher they cost every start some 25 ms.\n\n";
    }

    // The lab's output stands between code fences to keep its columns aligned. It has to end with
    // a newline, or the closing fence would not start a line of its own.
    if (!labPath.empty()) {
        o << "## The lab\n\nThe speed of `korvath-lab` (`benchmarks/labBench.cpp`), same run: one iteration is one\n"
          << "whole game without drawing, so games per second on one core is 1000 / Time (ms).\n\n```\n"
          << wholeFile(labPath) << "```\n";
    }
    // A missed target does not change the exit status: it shows only as "no" in the table, so a
    // script that should stop on one has to read the report.
    return 0;
}
