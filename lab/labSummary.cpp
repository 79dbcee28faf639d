// summary.txt: the figures of a study's games, and their survival wave by wave.
#include "labSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

std::string format(const char* pattern, double a) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, a);
    return text;
}

// Linear interpolation between order statistics, as spreadsheets do.
double quantile(const std::vector<double>& sorted, double q) {
    double at = q * (sorted.size() - 1);
    size_t low = static_cast<size_t>(std::floor(at));
    size_t high = std::min(low + 1, sorted.size() - 1);
    return sorted[low] + (sorted[high] - sorted[low]) * (at - low);
}

}  // namespace

labSummary::figures labSummary::of(std::vector<double> values) {
    figures f;
    if (values.empty()) return f;
    std::sort(values.begin(), values.end());
    double sum = 0;
    for (double v : values) sum += v;
    f.mean = sum / values.size();
    double squares = 0;
    for (double v : values) squares += (v - f.mean) * (v - f.mean);
    f.stddev = values.size() > 1 ? std::sqrt(squares / (values.size() - 1)) : 0.0;
    f.min = values.front();
    f.max = values.back();
    f.median = quantile(values, 0.5);
    f.q1 = quantile(values, 0.25);
    f.q3 = quantile(values, 0.75);
    return f;
}

std::string labSummary::text(unsigned firstSeed, long long limitUpdates) const {
    std::vector<double> waves, scores, minutes, spent, bombs;
    int cut = 0;
    for (const gameResult& r : results) {
        waves.push_back(r.waves);
        scores.push_back(r.score);
        minutes.push_back(r.updates / 3600.0);
        spent.push_back(r.moneySpent);
        bombs.push_back(r.flashBombs);
        if (r.cutOff) ++cut;
    }
    std::string bot = results.empty() ? "?" : results.front().bot;
    const std::size_t all = results.size() + missingGames.size();
    std::string out = "bot " + bot + ", " + std::to_string(results.size()) + " games, seeds " +
                      std::to_string(firstSeed) + " to " + std::to_string(firstSeed + static_cast<unsigned>(all) - 1) +
                      ", " + std::to_string(cut) + " cut off at " + std::to_string(limitUpdates) + " updates\n";
    if (!missingGames.empty()) {
        // Figures of a partial run are still the games' own; the reader must know which are absent.
        out += "missing, not played to the end: games";
        for (std::size_t k = 0; k < missingGames.size(); ++k)
            out += (k ? ", " : " ") + std::to_string(missingGames[k]) + " (seed " +
                   std::to_string(firstSeed + static_cast<unsigned>(missingGames[k])) + ")";
        out += "\n";
    }
    out += "\n";
    out += "                   mean     stddev      min       q1   median       q3      max\n";
    auto row = [&](const char* name, const std::vector<double>& values, const char* pattern) {
        figures f = of(values);
        char line[160];
        std::snprintf(line, sizeof line, "%-14s", name);
        out += line;
        for (double v : {f.mean, f.stddev, f.min, f.q1, f.median, f.q3, f.max}) out += format(pattern, v);
        out += "\n";
    };
    row("waves", waves, " %8.2f");
    row("score", scores, " %8.0f");
    row("game minutes", minutes, " %8.2f");
    row("money spent", spent, " %8.2f");
    row("flash bombs", bombs, " %8.2f");
    out += "\nshare of games alive at the start of each wave";
    out += cut > 0 ? " (a game cut off at the update limit counts\n"
                     "as alive up to its wave, and the share after it is that of the games played on):\n"
                   : ":\n";
    std::vector<waveShare> alive = survival();
    std::string cutOff;
    for (size_t w = 0; w < alive.size(); ++w) {
        char line[64];
        std::snprintf(line, sizeof line, "%swave %3zu %5.1f%%", w % 4 == 0 ? "" : "   ", w + 1, 100.0 * alive[w].alive);
        out += line;
        if (w % 4 == 3 || w + 1 == alive.size()) out += "\n";
        if (alive[w].cutOff > 0)
            cutOff += (cutOff.empty() ? "" : ", ") + std::to_string(alive[w].cutOff) + " in wave " + std::to_string(w + 1);
    }
    if (!cutOff.empty()) out += "cut off at the update limit, still alive: " + cutOff + "\n";
    return out;
}

std::vector<labSummary::waveShare> labSummary::survival() const {
    // A game cut off at the update limit was alive in its last wave, and nothing is known of
    // it after that: it counts among the games alive up to that wave, and after it the share
    // goes on from the games still played (each wave's losses taken as a share of the games
    // that began it). Without cut-off games that is simply the share of games that reached
    // the wave.
    int last = 0;
    for (const gameResult& r : results) last = std::max(last, r.waves);
    std::vector<waveShare> shares;
    if (results.empty()) return shares;
    double alive = 1.0;
    bool cutBefore = false;
    for (int w = 1; w <= last + 1; ++w) {
        int began = 0, lost = 0, cut = 0;
        for (const gameResult& r : results) {
            if (r.waves >= w) ++began;
            if (r.waves == w) ++(r.cutOff ? cut : lost);
        }
        // Written as a share of all games while that is still what it is, so the figures of a
        // study without cut-off games are exact counts.
        if (!cutBefore) alive = static_cast<double>(began) / results.size();
        shares.push_back({alive, cut});
        // Past the last wave a cut-off game was in, nothing is known.
        if (w == last && cut > 0) break;
        if (began > 0) alive *= static_cast<double>(began - lost) / began;
        cutBefore = cutBefore || cut > 0;
    }
    return shares;
}
