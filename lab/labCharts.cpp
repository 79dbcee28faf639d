// The charts' data files and the gnuplot runs that draw them.
#include "labCharts.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "atomicFile.h"

namespace {

// A gnuplot string in single quotes: only the quote itself needs doubling.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

}  // namespace

bool labCharts::write(const std::string& folder) {
    std::string alive = "wave,alive,cut_off\n";
    std::vector<labSummary::waveShare> share = labSummary(results).survival();
    for (size_t w = 0; w < share.size(); ++w) {
        char line[80];
        // The shares are indexed from 0 and waves are numbered from 1, so entry 0 is written as
        // wave 1.
        std::snprintf(line, sizeof line, "%zu,%.4f,%d\n", w + 1, share[w].alive, share[w].cutOff);
        alive += line;
    }
    if (!atomicFile::write(folder + "/survival.csv", alive, error)) return false;

    // About twenty bins of a round width over the range of scores.
    int top = 0;
    // With no results `top` stays 0, which gives a width of 100 and a single bin holding 0 games.
    for (const gameResult& r : results) top = std::max(top, r.score);
    const int steps[] = {100, 200, 250, 500, 1000, 2000, 2500, 5000, 10000, 20000, 25000, 50000, 100000};
    int width = steps[0];
    // Stops at the first width that puts the top score below bin 20. A top of 4700 gives 47 at
    // 100, 23 at 200 and 18 at 250, so the width is 250. From 2000000 up no step is wide enough
    // and the last one, 100000, stays, with more bins.
    for (int step : steps) {
        width = step;
        if (top / step < 20) break;
    }
    // The extra bin is for the top score itself: 4700 / 250 is 18, so 19 bins are needed, numbered
    // 0 to 18.
    std::vector<int> counts(static_cast<size_t>(top / width) + 1, 0);
    for (const gameResult& r : results) ++counts[static_cast<size_t>(r.score / width)];
    std::string bins = "from,to,games\n";
    for (size_t b = 0; b < counts.size(); ++b)
        bins += std::to_string(b * width) + "," + std::to_string((b + 1) * width) + "," + std::to_string(counts[b]) + "\n";
    return atomicFile::write(folder + "/scores.csv", bins, error);
}

bool labCharts::plot(const std::string& script, const std::string& data, const std::string& image,
                     const std::string& title) {
    // gnuplot runs these assignments before it loads the script, which is how the script gets its
    // file names and heading.
    std::string settings = "datafile=" + quoted(data) + "; outfile=" + quoted(image) + "; heading=" + quoted(title);
    // Text still buffered here goes out before anything gnuplot prints to the same output.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) {
        error = std::string("cannot start gnuplot: ") + std::strerror(errno);
        return false;
    }
    if (pid == 0) {
        // execlp returns only when it fails. The child then leaves by _exit, so the lab's own exit
        // handlers do not run a second time in it, and the 127 reaches the parent as a failed run.
        execlp("gnuplot", "gnuplot", "-e", settings.c_str(), script.c_str(), static_cast<char*>(nullptr));
        std::fprintf(stderr, "korvath-lab: cannot run gnuplot: %s\n", std::strerror(errno));
        _exit(127);
    }
    int status = 0;
    // A signal can interrupt the wait before the child has ended, so it is taken up again.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "gnuplot could not draw " + image + " (is gnuplot installed? scripts/deps.sh installs it)";
        return false;
    }
    return true;
}

bool labCharts::draw(const std::string& folder, const std::string& scripts) {
    std::string bot = results.empty() ? "?" : results.front().bot;
    std::string games = std::to_string(results.size()) + " " + bot + " games";
    // The first chart that fails stops the rest and its error is kept; images drawn before it stay
    // in the folder.
    return plot(scripts + "/survival.gp", folder + "/survival.csv", folder + "/survival.png",
                "Share of " + games + " alive at each wave") &&
           plot(scripts + "/scores.gp", folder + "/scores.csv", folder + "/scores.png", "Scores of " + games) &&
           plot(scripts + "/waves.gp", folder + "/waves.csv", folder + "/waves.png", "Wave by wave: " + games);
}
