// The report's section that sets this build against an earlier one measured in the same run.
#include "benchmarks/baselineSection.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The precision comes from the argument through `%.*f`, so fixed(0.6, 2) gives "0.60". Text longer
// than 63 characters would be cut off, not overrun the buffer.
std::string fixed(double v, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

bool has(const baselineSection::figures& f, const std::string& k) { return f.count(k) != 0; }

// Holds the stream by reference, so a row must not outlive the stream it was made from.
struct row {
    std::ostream& o;
    // One target: what, the earlier build's figure, this build's, and whether it is met.
    void operator()(const std::string& what, const std::string& before, const std::string& after, bool known,
                    bool met) const {
        // `met` counts only when `known` is true; otherwise the last cell is a dash, which is how
        // a row without a target is shown.
        o << "| " << what << " | " << before << " | " << after << " | " << (known ? (met ? "yes" : "**no**") : "–")
          << " |\n";
    }
};

}  // namespace

// Takes the last "start is " in the text and lets atof read up to the first character that is not
// part of a number: "start is 1.4x" gives 1.4. A missing marker gives -1 and a marker without a
// number gives 0, so callers test for a result above zero.
double baselineSection::startupRatio(const std::string& table) {
    const std::string marker = "start is ";
    const std::string::size_type at = table.rfind(marker);
    if (at == std::string::npos) return -1;
    return std::atof(table.c_str() + at + marker.size());
}

// The heading and the closing prose are written every time, while a table row appears only if its
// figures were measured. `base` and `now` hold the frame suite's figures, `side` those of both
// builds under keys that name the build, and the two start-up arguments are report text searched
// for a ratio.
void baselineSection::write(std::ostream& o, const std::string& baseName, const figures& base, const figures& now,
                            const figures& side, const std::string& baseStartup, const std::string& nowStartup) {
    o << "## Against " << baseName << ", in this run\n\n"
      << "Both builds measured side by side in this one run: the frame suite of each (the *before*\n"
      << "column of the tables above is " << baseName << "'s), and by `benchmarks/sideBySide.sh` the lab's\n"
      << "games and the attract demo replayed headless with every frame drawn, in CPU time on one core,\n"
      << "best of its rounds, each case of one build right after the other's. The lab cases play the\n"
      << "same games in both builds, and their `games.csv` must be identical.\n\n"
      << "| target | " << baseName << " | now | met |\n|---|---|---|---|\n";
    const row r{o};
    // Only the update key is tested, so figures that have it must have the matching draw key too.
    if (has(base, "heavyPlay.update_us") && has(now, "heavyPlay.update_us")) {
        const double b = base.at("heavyPlay.update_us") + base.at("heavyPlay.draw_us");
        const double a = now.at("heavyPlay.update_us") + now.at("heavyPlay.draw_us");
        // Lower is better here. With 400 us before and 240 us now the ratio is 0.60 and the target
        // is met. The unrounded ratio is judged, so 0.654 prints as 0.65x and still counts as
        // missed.
        r("heavy-play frame (Update + Draw), at most 0.65x " + baseName + "'s", fixed(b, 1) + " us",
          fixed(a, 1) + " us (" + fixed(a / b, 2) + "x)", true, a / b <= 0.65);
        const double bd = base.at("heavyPlay.draw_us"), ad = now.at("heavyPlay.draw_us");
        r("heavy-play Draw alone (no target)", fixed(bd, 1) + " us", fixed(ad, 1) + " us (" + fixed(ad / bd, 2) + "x)",
          false, false);
    }
    // `key` is the middle part of the figure's name, and `least` is the lowest new-to-old ratio
    // that passes; it must agree with the target worded in `what`.
    const struct {
        const char* key;
        const char* what;
        double least;
    } labs[] = {{"random", "lab, random bot (20 games): updates a CPU second, at least 1.5x", 1.5},
                {"gunner", "lab, gunner (4 games of 72,000 updates), at least 1.5x", 1.5},
                {"gunner1m", "lab, gunner (one game of 1,000,000 updates), at least 1.5x", 1.5},
                {"idle", "lab, idle bot (20 games): not slower", 1.0}};
    for (const auto& l : labs) {
        const std::string k = std::string("lab.") + l.key;
        // A case needs a figure from both builds, or its row is left out.
        if (!has(side, k + ".base.updates_per_s") || !has(side, k + ".new.updates_per_s")) continue;
        const double b = side.at(k + ".base.updates_per_s"), a = side.at(k + ".new.updates_per_s");
        // Higher is better for updates a second, hence >= where the frame times use <=: 300,000
        // against 200,000 is 1.50x and passes a 1.5 target.
        r(l.what, fixed(b, 0), fixed(a, 0) + " (" + fixed(a / b, 2) + "x)", true, a / b >= l.least);
    }
    // This one key stands for all four replay figures, which are then read without a further test.
    if (has(side, "replay.new.status.cpu_s")) {
        // The share is taken of the run with the status file, not of the plain one: 10.0 s plain
        // and 10.5 s with it give 0.5 / 10.5, about 4.8%. A zero time gives a share of 0 instead
        // of a division by zero.
        auto share = [&](const char* s) {
            const double plain = side.at(std::string("replay.") + s + ".plain.cpu_s");
            const double status = side.at(std::string("replay.") + s + ".status.cpu_s");
            return status > 0 ? (status - plain) / status : 0.0;
        };
        const double b = share("base"), a = share("new");
        r("`--status` (digest and file) in a headless `--draw-all` replay of the demo: its share, at most 5%",
          fixed(100 * b, 1) + "%", fixed(100 * a, 1) + "%", true, a <= 0.05);
    }
    // Only this build's ratio is needed for the row; without the earlier one, its cell shows a
    // dash and the target is still judged.
    const double sb = startupRatio(baseStartup), sa = startupRatio(nowStartup);
    if (sa > 0)
        r("start to the first title / the bare Allegro start (medians), at most 1.5x", sb > 0 ? fixed(sb, 1) + "x" : "–",
          fixed(sa, 1) + "x", true, sa <= 1.5);
    // The blank line ends the Markdown table, so further rows have to be written above it.
    o << "\n";
    // Fixed text, not derived from the figures: it has to be edited by hand when the builds being
    // compared change.
    o << "What changed since " << baseName << ": a particle sets Allegro's translucency blender only\n"
      << "before a sprite Allegro draws (its three colours are still drawn, for every recording\n"
      << "counts them), and a 32-bit sprite on a plain 32-bit memory bitmap is blended by the game\n"
      << "itself, four pixels at a time, with Allegro's exact arithmetic (other depths, and the\n"
      << "suite's recorded drawing, keep Allegro's calls). The game's update: a particle going back\n"
      << "and forth between two points moves there without taking its steps again; ring particles\n"
      << "of a blast that leave toward the same outline point at the same speed share one trail, the\n"
      << "first taking each step and the others finding where it ended; a step straight up or down\n"
      << "takes the two angles atan2 gives there, computed once; a step takes its angle from the\n"
      << "function under glibc's errno wrapper of atan2; a particle's update runs in its blast's walk\n"
      << "without a call, and the blast finds the area of its ring on that walk; the gunner's view of\n"
      << "a blast stops at its first particle still on its way out. The status file: its picture\n"
      << "digest takes eight 64-bit lanes at a time instead of FNV-1a a byte at a time, and without a\n"
      << "window the file is written fifty times a second, the digest taken only then. The start:\n"
      << "the first frame is drawn without waiting a tick, the game is made from one load of its\n"
      << "datafile, the title reads only its emblem from it and the how-to page its pictures when it\n"
      << "is first shown, FFmpeg is loaded with the video encoder's module for the first video\n"
      << "instead of at every start, and the window's icons go over Allegro's own X connection, the\n"
      << "old-style one in 16 colours.\n\n";
    if (!baseStartup.empty()) o << "The start-up of " << baseName << " in the same run:\n\n" << baseStartup << "\n";
}
