// The charts' data files and the gnuplot runs that draw them.
#include "labCharts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "atomicFile.h"

namespace {

// A gnuplot string in single quotes: only the quote itself needs doubling.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

// The last line of `text` that says something, blanks at its ends trimmed.
std::string lastLine(const std::string& text) {
    std::size_t end = text.find_last_not_of(" \t\r\n");
    if (end == std::string::npos) return std::string();
    std::size_t start = text.find_last_of('\n', end);
    start = start == std::string::npos ? 0 : start + 1;
    std::string line = text.substr(start, end + 1 - start);
    return line.substr(std::min(line.find_first_not_of(" \t"), line.size()));
}

// Far larger than any chart the scripts draw (900 by 980 pixels, well under a megabyte).
const std::size_t largestPicture = 64u << 20;

// A PNG picture from its signature to its IEND chunk, each chunk's length within the file:
// what a writer cut short, or a file of nothing, is not.
bool wholePng(const std::string& data) {
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    if (data.size() < 8 || data.compare(0, 8, signature, 8) != 0) return false;
    std::size_t at = 8;
    while (data.size() - at >= 12) {
        const unsigned char* chunk = reinterpret_cast<const unsigned char*>(data.data() + at);
        unsigned long length = (static_cast<unsigned long>(chunk[0]) << 24) | (chunk[1] << 16) | (chunk[2] << 8) | chunk[3];
        if (length > data.size() - at - 12) return false;
        if (data.compare(at + 4, 4, "IEND") == 0) return length == 0 && at + 12 == data.size();
        at += 12 + length;
    }
    return false;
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
    std::string settings = "datafile=" + quoted(data) + "; outfile=" + quoted(image) + "; heading=" + quoted(title);
    std::fflush(nullptr);
    // gnuplot's own words (warnings of an empty table too) are kept from the terminal: the
    // lab says one line, with gnuplot's last one when it failed.
    int said[2];
    if (pipe2(said, O_CLOEXEC) != 0) {
        error = std::string("cannot start gnuplot: ") + std::strerror(errno);
        return false;
    }
    pid_t pid = fork();
    if (pid < 0) {
        error = std::string("cannot start gnuplot: ") + std::strerror(errno);
        close(said[0]);
        close(said[1]);
        return false;
    }
    if (pid == 0) {
        dup2(said[1], STDERR_FILENO);
        execlp("gnuplot", "gnuplot", "-e", settings.c_str(), script.c_str(), static_cast<char*>(nullptr));
        std::fprintf(stderr, "cannot run gnuplot: %s\n", std::strerror(errno));
        _exit(127);
    }
    close(said[1]);
    std::string words;
    char chunk[4096];
    for (;;) {
        ssize_t n = read(said[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // The end is what tells why; a chatty gnuplot does not grow this without bound.
        words.append(chunk, static_cast<std::size_t>(n));
        if (words.size() > 65536) words.erase(0, words.size() - 4096);
    }
    close(said[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "gnuplot could not draw " + image;
        std::string last = lastLine(words);
        if (!last.empty()) error += ": " + last;
        if (last.empty() || (WIFEXITED(status) && WEXITSTATUS(status) == 127))
            error += " (is gnuplot installed? scripts/deps.sh installs it)";
        return false;
    }
    // gnuplot says nothing of a picture it could not write (a full disk, a file size limit)
    // and exits 0: the picture is checked to be whole, from its signature to its end chunk.
    std::string picture, why;
    atomicFile::readResult got = atomicFile::read(image, largestPicture, picture, why);
    if (got != atomicFile::readResult::read) {
        error = "gnuplot did not write " + image + ": it " + (why.empty() ? "is missing" : why);
        return false;
    }
    if (!wholePng(picture)) {
        // What was written is no picture, and should not pass for one.
        unlink(image.c_str());
        error = "gnuplot did not write all of " + image + " (" + std::to_string(picture.size()) +
                " bytes, not a whole PNG picture): is the disk full?";
        return false;
    }
    return true;
}

bool labCharts::gnuplotHere() {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    for (;;) {
        std::size_t end = folders.find(':', start);
        std::string folder = folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // An empty entry is the working folder, as execlp takes it.
        std::string program = (folder.empty() ? std::string(".") : folder) + "/gnuplot";
        struct stat file = {};
        if (stat(program.c_str(), &file) == 0 && S_ISREG(file.st_mode) && access(program.c_str(), X_OK) == 0)
            return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

bool labCharts::removePictures(const std::string& folder) {
    for (const char* name : {"/survival.png", "/scores.png", "/waves.png"}) {
        std::string picture = folder + name;
        if (unlink(picture.c_str()) != 0 && errno != ENOENT) {
            error = "cannot remove the old chart " + picture + ": " + std::strerror(errno);
            return false;
        }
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
