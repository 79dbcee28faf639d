// summary.txt, the chart data and the gnuplot runs that draw the charts.
#include "labSummary.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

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

// A gnuplot string in single quotes: only the quote itself needs doubling.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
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
    out += cut > 0 ? " (up to the first wave a game was cut off in):\n" : ":\n";
    std::vector<double> alive = survival();
    for (size_t w = 0; w < alive.size(); ++w) {
        char line[64];
        std::snprintf(line, sizeof line, "%swave %3zu %5.1f%%", w % 4 == 0 ? "" : "   ", w + 1, 100.0 * alive[w]);
        out += line;
        if (w % 4 == 3 || w + 1 == alive.size()) out += "\n";
    }
    return out;
}

std::vector<double> labSummary::survival() const {
    // A game cut off at the update limit was still alive in its last wave, and nothing is
    // known of it after that: the curve stops at the first wave a cut-off game was in.
    int last = 0, firstCut = 0;
    for (const gameResult& r : results) {
        last = std::max(last, r.waves);
        if (r.cutOff && (firstCut == 0 || r.waves < firstCut)) firstCut = r.waves;
    }
    size_t waves = firstCut > 0 ? static_cast<size_t>(std::min(last, firstCut)) : static_cast<size_t>(last) + 1;
    std::vector<double> alive(waves, 0.0);
    if (results.empty()) return alive;
    for (size_t w = 0; w < alive.size(); ++w) {
        int reached = 0;
        for (const gameResult& r : results)
            if (r.waves >= static_cast<int>(w) + 1) ++reached;
        alive[w] = static_cast<double>(reached) / results.size();
    }
    return alive;
}

bool labSummary::save(const std::string& path, const std::string& content) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(content.data(), 1, content.size(), f) == content.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok) error = "cannot write " + path + ": " + std::strerror(errno);
    return ok;
}

bool labSummary::write(const std::string& folder, unsigned firstSeed, long long limitUpdates) {
    std::string csv = gameResult::csvHeader() + "\n";
    for (const gameResult& r : results) csv += r.csvRow() + "\n";
    if (!save(folder + "/games.csv", csv)) return false;
    if (!save(folder + "/summary.txt", text(firstSeed, limitUpdates))) return false;

    std::string alive = "wave,alive\n";
    std::vector<double> share = survival();
    for (size_t w = 0; w < share.size(); ++w) alive += std::to_string(w + 1) + "," + format("%.4f", share[w]) + "\n";
    if (!save(folder + "/survival.csv", alive)) return false;

    // About twenty bins of a round width over the range of scores.
    int top = 0;
    for (const gameResult& r : results) top = std::max(top, r.score);
    const int steps[] = {100, 200, 250, 500, 1000, 2000, 2500, 5000, 10000, 20000, 25000, 50000, 100000};
    int width = steps[0];
    for (int step : steps) {
        width = step;
        if (top / step < 20) break;
    }
    std::vector<int> counts(static_cast<size_t>(top / width) + 1, 0);
    for (const gameResult& r : results) ++counts[static_cast<size_t>(r.score / width)];
    std::string bins = "from,to,games\n";
    for (size_t b = 0; b < counts.size(); ++b)
        bins += std::to_string(b * width) + "," + std::to_string((b + 1) * width) + "," + std::to_string(counts[b]) + "\n";
    return save(folder + "/scores.csv", bins);
}

bool labSummary::plot(const std::string& script, const std::string& data, const std::string& image,
                      const std::string& title) {
    std::string settings = "datafile=" + quoted(data) + "; outfile=" + quoted(image) + "; heading=" + quoted(title);
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) {
        error = std::string("cannot start gnuplot: ") + std::strerror(errno);
        return false;
    }
    if (pid == 0) {
        execlp("gnuplot", "gnuplot", "-e", settings.c_str(), script.c_str(), static_cast<char*>(nullptr));
        std::fprintf(stderr, "korvath-lab: cannot run gnuplot: %s\n", std::strerror(errno));
        _exit(127);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "gnuplot could not draw " + image + " (is gnuplot installed? scripts/deps.sh installs it)";
        return false;
    }
    return true;
}

bool labSummary::chart(const std::string& folder, const std::string& scripts) {
    std::string bot = results.empty() ? "?" : results.front().bot;
    std::string games = std::to_string(results.size()) + " " + bot + " games";
    return plot(scripts + "/survival.gp", folder + "/survival.csv", folder + "/survival.png",
                "Share of " + games + " alive at each wave") &&
           plot(scripts + "/scores.gp", folder + "/scores.csv", folder + "/scores.png", "Scores of " + games);
}
