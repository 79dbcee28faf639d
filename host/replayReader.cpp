// Reads a recording and hands its events out in update order; refuses any fault in the file
// with one line naming the file, the line and what is wrong.
#include "replayReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <sstream>

#include "replayWriter.h"

namespace {

// The largest update number and coordinate a recording may name; anything beyond is garbage.
const long long maxUpdate = 1000000000000LL;
// A run of motions is checked against this after each step, so the int sums of the mouse position
// never drift far outside it.
const long long maxCoordinate = 100000;

// Whitespace-separated words of a line.
std::vector<std::string> wordsOf(const std::string& line) {
    // Blanks at either end or repeated between words vanish here, and a blank line gives no words
    // at all, which the event loop in load() reports as an empty line.
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

// A decimal number, optionally negative, within [low, high]; nothing else on the word.
bool number(const std::string& text, long long low, long long high, long long& out) {
    if (text.empty() || text.size() > 19) return false;
    std::size_t i = text[0] == '-' ? 1 : 0;
    // A lone "-" has no digits after the sign and is refused. A leading "+" fails the digit test
    // below, while leading zeros pass: "007" reads as 7.
    if (i == text.size()) return false;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    if (text[0] == '-') value = -value;
    if (value < low || value > high) return false;
    // Written only once every test has passed, so the caller's variable keeps its old value on
    // failure.
    out = value;
    return true;
}

// The loop variable is unsigned so that bytes from 0x80 up, as in UTF-8 names, pass instead of
// comparing as negative. Tabs and carriage returns are refused, so a file with CRLF line ends is
// too.
bool printable(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace

// Returns false in every case so that callers can set the error and leave in one statement. Line
// numbers count from 1; 0 means the fault belongs to no single line and leaves that part out.
bool replayReader::fail(long lineNumber, const std::string& what) {
    error = file + (lineNumber > 0 ? ": line " + std::to_string(lineNumber) : std::string()) + ": " + what;
    return false;
}

// Reads the whole file into memory, splits it into lines, then parses the header and the events
// with one index moving forward. Everything from an earlier load is reset first. After a failure
// the header and events may be half filled, so they are only to be used when this returns true.
bool replayReader::load(const std::string& path) {
    file = path;
    header = replayHeader();
    events.clear();
    cursor = 0;
    endUpdates = 0;
    endScore = 0;

    // Without O_NONBLOCK, opening a FIFO would wait for a writer before the file type could be
    // looked at. It makes no difference to reading a regular file.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail(0, std::string("cannot open the recording: ") + std::strerror(errno));
    struct stat info = {};
    // Asks about the open descriptor rather than the path, so the answer holds for the very file
    // that is read below.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(0, "not a regular file");
    }
    // Tested before the buffer is allocated, since the buffer takes its size from the file.
    if (info.st_size > maxFileSize) {
        ::close(fd);
        return fail(0, "a recording of " + std::to_string(info.st_size) + " bytes is larger than any game makes");
    }
    std::string text(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t got = 0;
    // A read may return less than asked for, so it goes on from where the last one stopped. An
    // interrupted call is tried again; end of file or any other error ends the loop, and the
    // resize below drops the zero bytes that were never filled.
    while (got < text.size()) {
        ssize_t n = ::read(fd, &text[got], text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    text.resize(got);
    // Text that isn't empty yields at least one line or fails in the split, which is what lets the
    // header code use lines[0] unchecked.
    if (text.empty()) return fail(0, "the file is empty");

    // Split into lines; the last one must end with a newline like every other.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            // The unfinished piece is added first so that the line count is its own line number.
            lines.push_back(text.substr(start));
            return fail(static_cast<long>(lines.size()),
                        "cut off at byte " + std::to_string(text.size()) + ": the last line has no end");
        }
        // The newline counts towards the limit, so the longest line accepted has maxLine - 1
        // characters before it. This line isn't in the list yet, hence the + 1 in its number.
        if (end - start >= replayWriter::maxLine)
            return fail(static_cast<long>(lines.size() + 1), "a line longer than " +
                                                                 std::to_string(replayWriter::maxLine) + " bytes");
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }

    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!printable(lines[i])) return fail(static_cast<long>(i + 1), "unreadable characters");

    // The header, line by line in its fixed order.
    std::size_t at = 0;
    auto lineNo = [&]() { return static_cast<long>(at + 1); };
    std::vector<std::string> words = wordsOf(lines[0]);
    if (words.size() != 2 || words[0] != replayHeader::formatName)
        return fail(1, std::string("not a recording (it does not start with '") + replayHeader::formatName + "')");
    long long version = 0;
    if (!number(words[1], 0, INT_MAX, version)) return fail(1, "the format version '" + words[1] + "' is no number");
    if (version != replayHeader::formatVersion)
        return fail(1, "format version " + words[1] + ", this gamehost reads version " +
                           std::to_string(replayHeader::formatVersion));
    ++at;

    // Takes everything after the key and one space as the value, so "game Two Words" gives "Two
    // Words"; an empty value is refused. The index moves on only on success, so a failure names
    // the line that was expected to hold the key.
    auto field = [&](const char* key, std::string& value) {
        std::string prefix = std::string(key) + " ";
        if (at >= lines.size()) return fail(lineNo(), std::string("cut off: no '") + key + "' line");
        if (lines[at].compare(0, prefix.size(), prefix) != 0 || lines[at].size() == prefix.size())
            return fail(lineNo(), std::string("expected '") + key + " ...', found '" + lines[at] + "'");
        value = lines[at].substr(prefix.size());
        ++at;
        return true;
    };
    if (!field("game", header.gameName) || !field("version", header.gameVersion)) return false;
    std::string seedText;
    if (!field("seed", seedText)) return false;
    long long seed = 0;
    if (!number(seedText, 0, UINT_MAX, seed)) {
        // field() has already stepped past the seed line, so step back for the message to name it.
        --at;
        return fail(lineNo(), "the seed '" + seedText + "' is no number from 0 to " + std::to_string(UINT_MAX));
    }
    header.seed = static_cast<unsigned>(seed);
    // Options may be absent; the first line without this prefix starts the events. The split is at
    // the first '=', so "option a=b=c" gives the name "a" and the choice "b=c". Repeated names are
    // kept in file order.
    while (at < lines.size() && lines[at].compare(0, 7, "option ") == 0) {
        std::string choice = lines[at].substr(7);
        std::size_t eq = choice.find('=');
        if (eq == std::string::npos || eq == 0 || eq + 1 == choice.size())
            return fail(lineNo(), "expected 'option NAME=CHOICE', found '" + lines[at] + "'");
        header.options.emplace_back(choice.substr(0, eq), choice.substr(eq + 1));
        ++at;
    }

    // The events, updates never going backwards, and the end line last of all.
    long long last = 0;
    // The mouse variables below hold the last known mouse position and its update. Key lines leave
    // them alone, so a run of motions can follow a key line and still go on from the mouse.
    bool ended = false;
    bool haveMouse = false;
    mouseState mouse;
    long long mouseUpdate = 0;
    for (; at < lines.size(); ++at) {
        words = wordsOf(lines[at]);
        if (ended) return fail(lineNo(), "more after the end line");
        if (words.empty()) return fail(lineNo(), "an empty line");
        const std::string& kind = words[0];
        long long update = 0;
        if (kind == "end") {
            long long score = 0;
            if (words.size() != 3 || !number(words[1], 0, maxUpdate, update) ||
                !number(words[2], INT_MIN, INT_MAX, score))
                return fail(lineNo(), "expected 'end UPDATES SCORE', found '" + lines[at] + "'");
            if (update < last)
                return fail(lineNo(), "the end at update " + words[1] + " comes before update " + std::to_string(last));
            endUpdates = update;
            endScore = static_cast<int>(score);
            // The loop carries on after the end line just to refuse anything that follows it. The
            // end line itself adds no event.
            ended = true;
            continue;
        }
        event e{0, 0, mouseState()};
        if (kind == "~") {
            // A run of motions, one update after another from the mouse line before.
            const std::string& line = lines[at];
            if (!haveMouse) return fail(lineNo(), "a run of motions with no mouse line before it");
            // Two characters of prefix, then two per motion: a line of 8 characters holds 3
            // motions, and 4 is the shortest that holds one.
            if (line.size() < 4 || line[1] != ' ' || (line.size() - 2) % 2 != 0)
                return fail(lineNo(), "expected '~ ' and pairs of motions, found '" + line + "'");
            for (std::size_t i = 2; i < line.size(); i += 2) {
                // Each motion is a pair of characters, x then y, stored as an offset from
                // motionZero, so that character itself means no movement. The range reaches one
                // further on the positive side.
                int dx = line[i] - replayWriter::motionZero, dy = line[i + 1] - replayWriter::motionZero;
                if (dx < -replayWriter::motionReach || dx > replayWriter::motionReach + 1 ||
                    dy < -replayWriter::motionReach || dy > replayWriter::motionReach + 1)
                    return fail(lineNo(), "a motion out of range at byte " + std::to_string(i + 1) + " of the line");
                mouse.x += dx;
                mouse.y += dy;
                if (mouse.x < -maxCoordinate || mouse.x > maxCoordinate || mouse.y < -maxCoordinate ||
                    mouse.y > maxCoordinate)
                    return fail(lineNo(), "the motions take the mouse out of bounds");
                // The first motion belongs to the update after the mouse's last one: a mouse line
                // at update 10 and a run of 3 give events at 11, 12 and 13, and another run goes
                // on at 14. With a key line at 12 directly after that mouse line, the run would
                // start at 11 and be refused.
                ++mouseUpdate;
                if (mouseUpdate < last)
                    return fail(lineNo(), "update " + std::to_string(mouseUpdate) + " comes after update " +
                                              std::to_string(last));
                last = mouseUpdate;
                // The event carries the absolute position, and the buttons stay as the last mouse
                // line set them.
                events.push_back({mouseUpdate, 'm', mouse});
            }
            continue;
        } else if (kind == "m") {
            long long x = 0, y = 0, buttons = 0;
            if (words.size() != 5 || !number(words[1], 0, maxUpdate, update) ||
                !number(words[2], -maxCoordinate, maxCoordinate, x) ||
                !number(words[3], -maxCoordinate, maxCoordinate, y) || !number(words[4], 0, 7, buttons))
                return fail(lineNo(), "expected 'm UPDATE X Y BUTTONS', found '" + lines[at] + "'");
            e.mouse.x = static_cast<int>(x);
            e.mouse.y = static_cast<int>(y);
            e.mouse.buttons = static_cast<int>(buttons);
        } else if (kind == "p" || kind == "r") {
            if (words.size() != 2 || !number(words[1], 0, maxUpdate, update))
                return fail(lineNo(), "expected '" + kind + " UPDATE', found '" + lines[at] + "'");
        } else {
            return fail(lineNo(), "unknown line '" + lines[at] + "'");
        }
        // Equal updates are allowed, so several events can share one update and keep their file
        // order. next() relies on this ordering.
        if (update < last)
            return fail(lineNo(), "update " + std::to_string(update) + " comes after update " + std::to_string(last));
        last = update;
        e.update = update;
        e.kind = kind[0];
        // A full mouse line sets a new starting point for the runs that follow.
        if (e.kind == 'm') {
            haveMouse = true;
            mouse = e.mouse;
            mouseUpdate = update;
        }
        events.push_back(e);
    }
    if (!ended)
        return fail(static_cast<long>(lines.size()), "cut off: the recording has no end line (" +
                                                         std::to_string(text.size()) + " bytes read)");
    return true;
}

bool replayReader::checkGame(const std::string& name, const std::string& version) {
    if (header.gameName != name || header.gameVersion != version)
        return fail(3 - (header.gameName != name ? 1 : 0), "a recording of " + header.gameName + " " +
                                                              header.gameVersion + ", not of " + name + " " + version);
    return true;
}

// Hands out one event per call, so the caller repeats it until it returns false. With events at
// updates 4, 4 and 7, asking for 5 gives the first two and then false, and the third waits until 7
// or later is asked for. The cursor only moves forward; load() sets it back.
bool replayReader::next(long long update, event& out) {
    if (cursor >= events.size() || events[cursor].update > update) return false;
    out = events[cursor++];
    return true;
}
