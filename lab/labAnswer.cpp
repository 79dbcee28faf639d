// A worker's answers on its pipe: written whole per game, read back piece by piece.
#include "labAnswer.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// A recording longer than this is not one a lab game makes (a week of play is far less).
const std::size_t longestRecording = std::size_t(1) << 31;

}  // namespace

// The recording's byte count goes ahead of it because a recording may hold newlines itself: next()
// takes exactly that many bytes and looks for no line end after them. The result row must stay
// last, since reading it is what completes a game in next().
std::string labAnswer::write(const gameResult& result, const waveTable& waves, const std::string* recording) {
    std::string out;
    if (recording) out += "recording " + std::to_string(recording->size()) + "\n" + *recording;
    out += "waves " + waves.line() + "\n";
    return out + result.csvRow() + "\n";
}

std::string labAnswer::failure(const std::string& why) { return "error " + why + "\n"; }

void labAnswer::take(const char* bytes, std::size_t count) {
    // What has been read goes before more is added, so the buffer holds one answer at most.
    if (at > 0) {
        pending.erase(0, at);
        at = 0;
    }
    pending.append(bytes, count);
}

bool labAnswer::nextLine(std::string& line) {
    // Without a newline `at` stays put, so a half-arrived line is read again from its start once
    // take() has added the rest.
    std::size_t end = pending.find('\n', at);
    if (end == std::string::npos) return false;
    line = pending.substr(at, end - at);
    at = end + 1;
    return true;
}

labAnswer::step labAnswer::next(game& out, std::string& problem) {
    for (;;) {
        if (inRecording) {
            // A recording may come in many pieces. With 1000 bytes expected and 300 there, 300 are
            // moved over, 700 stay expected, and `inRecording` makes the next call go on from
            // here.
            std::size_t have = std::min(expecting, pending.size() - at);
            building.recording.append(pending, at, have);
            at += have;
            expecting -= have;
            if (expecting > 0) return needMore;
            inRecording = false;
            building.recorded = true;
        }
        std::string line;
        if (!nextLine(line)) return needMore;
        if (line.compare(0, 6, "error ") == 0) {
            problem = line.substr(6);
            return failed;
        }
        if (line.compare(0, 10, "recording ") == 0 && !building.recorded && !haveWaves) {
            char* end = nullptr;
            unsigned long long size = std::strtoull(line.c_str() + 10, &end, 10);
            // A bare "recording " needs the size test: strtoull then converts nothing and leaves
            // `end` at the end of the line, just as after a good number.
            if (end != line.c_str() + line.size() || line.size() == 10 || size > longestRecording) {
                problem = "a worker answered with '" + line + "'";
                return failed;
            }
            expecting = static_cast<std::size_t>(size);
            inRecording = true;
            continue;
        }
        if (line.compare(0, 6, "waves ") == 0 && !haveWaves) {
            if (!building.waves.readLine(line.substr(6))) {
                problem = "a worker answered with '" + line + "'";
                return failed;
            }
            haveWaves = true;
            continue;
        }
        if (!haveWaves || !building.result.parse(line)) {
            problem = "a worker answered with '" + line + "'";
            return failed;
        }
        out = std::move(building);
        // A moved-from game has no dependable contents, and `recorded` must be false again before
        // the next answer may bring a recording.
        building = game();
        haveWaves = false;
        return gameRead;
    }
}
