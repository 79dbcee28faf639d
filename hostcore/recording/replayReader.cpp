// Reads a recording as a stream, header first, and hands its events out in update order;
// refuses any fault in the file with one line naming the file, the line and what is wrong,
// and plays a recording cut short as far as it goes.
#include "replayReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "mathsFingerprint.h"
#include "replayWriter.h"
#include "wholeNumber.h"

namespace {

// The largest coordinate a recording may name; anything beyond is garbage.
const long long maxCoordinate = 100000;
// The file is read this many bytes at a time, whatever its size.
const std::size_t windowSize = 1 << 16;

// Whitespace-separated words of a line, into `words` (kept from line to line, so that a
// long recording is read without an allocation a line).
void splitWords(const std::string& line, std::vector<std::string>& words) {
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i == line.size()) break;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (count == words.size()) words.emplace_back();
        words[count++].assign(line, start, i - start);
    }
    words.resize(count);
}

// A field of a recording: decimal digits, maybe after a '-', within [low, high].
bool number(const std::string& text, long long low, long long high, long long& out) {
    return wholeNumber::read(text, low, high, out, wholeNumber::minus::allowed);
}

bool printable(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace

bool replayReader::fail(long lineNumber, const std::string& what) {
    error = file + (lineNumber > 0 ? ": line " + std::to_string(lineNumber) : std::string()) + ": " + what;
    return false;
}

bool replayReader::load(const std::string& path) {
    file = path;
    header = replayHeader();
    events.clear();
    endUpdates = 0;
    endScore = 0;
    cutShort = false;
    cutNote.clear();
    error.clear();
    rewind();

    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail(0, std::string("cannot open the recording: ") + std::strerror(errno));
    struct stat info = {};
    bool ok = false;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        fail(0, "not a regular file");
    } else if (info.st_size > maxFileSize) {
        fail(0, "a recording of " + std::to_string(info.st_size) + " bytes is larger than any game makes");
    } else {
        replayLines lines(fd, windowSize, replayWriter::maxLine);
        ok = parse(lines, info.st_size);
    }
    ::close(fd);
    if (!ok) events.clear();
    rewind();
    return ok;
}

bool replayReader::parse(replayLines& lines, long long fileSize) {
    std::string line;
    long lineNo = 0;
    const std::string magic = replayHeader::formatName;
    const std::string tooLong = "a line longer than " + std::to_string(replayWriter::maxLine - 1) + " bytes";

    // The format's name comes first, so a file that is no recording is refused at its
    // first line, whatever follows and however long it is.
    replayLines::result got = lines.read(line);
    if (got == replayLines::noMoreLines) return fail(0, "the file is empty");
    lineNo = 1;
    if (got == replayLines::readFailed) return fail(1, std::string("cannot read the recording: ") + std::strerror(errno));
    std::size_t shared = std::min(line.size(), magic.size());
    if (line.compare(0, shared, magic, 0, shared) != 0 || (got == replayLines::lineRead && line.size() < magic.size()))
        return fail(1, "not a recording (it does not start with '" + magic + "')");

    // A whole, readable header line, or false with `error` (also when the file ends first:
    // without its whole header a recording cannot be played).
    auto headerLine = [&](bool first) {
        if (!first) {
            got = lines.read(line);
            if (got != replayLines::noMoreLines) ++lineNo;
        }
        if (got == replayLines::readFailed) return fail(lineNo, std::string("cannot read the recording: ") + std::strerror(errno));
        if (got == replayLines::noMoreLines || got == replayLines::lineCut)
            return fail(lineNo, "cut off in the header, at byte " + std::to_string(lines.consumed()) +
                                    ": there is nothing to play");
        if (got == replayLines::lineTooLong) return fail(lineNo, tooLong);
        if (!printable(line)) return fail(lineNo, "unreadable characters");
        return true;
    };
    if (!headerLine(true)) return false;
    std::vector<std::string> words;
    splitWords(line, words);
    if (words.size() != 2 || words[0] != magic)
        return fail(1, "not a recording (it does not start with '" + magic + "')");
    long long version = 0;
    if (!number(words[1], 0, INT_MAX, version)) return fail(1, "the format version '" + words[1] + "' is no number");
    if (version < replayHeader::oldestVersion || version > replayHeader::formatVersion)
        return fail(1, "format version " + words[1] + ", this gamehost reads versions " +
                           std::to_string(replayHeader::oldestVersion) + " to " +
                           std::to_string(replayHeader::formatVersion));

    // The rest of the header in its fixed order. A name or version may be empty (a game
    // may have none), so "game" alone is a whole line.
    auto field = [&](const char* key, std::string& value) {
        if (!headerLine(false)) return false;
        std::size_t keyLength = std::strlen(key);
        if (line.compare(0, keyLength, key) != 0 || (line.size() > keyLength && line[keyLength] != ' '))
            return fail(lineNo, std::string("expected '") + key + " ...', found '" + line + "'");
        value = line.size() > keyLength ? line.substr(keyLength + 1) : std::string();
        return true;
    };
    if (!field("game", header.gameName) || !field("version", header.gameVersion)) return false;
    std::string seedText;
    if (!field("seed", seedText)) return false;
    long long seed = 0;
    if (!number(seedText, 0, UINT_MAX, seed))
        return fail(lineNo, "the seed '" + seedText + "' is no number from 0 to " + std::to_string(UINT_MAX));
    header.seed = static_cast<unsigned>(seed);
    // Version 2 says which maths the game was played with.
    if (version >= 2) {
        if (!field("maths", header.maths)) return false;
        if (!mathsFingerprint::wellFormed(header.maths))
            return fail(lineNo, "the maths fingerprint '" + header.maths + "' is not 16 hex digits");
    }

    // The events take no more bytes than their lines, so this is all they will ever need.
    events.reserve(static_cast<std::size_t>(fileSize - lines.consumed()));

    // Then the options, the events with updates never going backwards, and the end line
    // last of all.
    bool inHeader = true;
    bool ended = false;
    bool cut = false;  // the file ends inside its last line
    bool haveEvents = false;
    bool haveMouse = false;
    long long last = 0;
    mouseState now;
    long long nowUpdate = 0;
    const std::string pastTheLongest = " is past the longest game a recording holds (" +
                                       std::to_string(replayHeader::maxUpdates) + " updates, a week of game time)";
    // An update number in range, or false with what is wrong with it.
    auto updateNumber = [&](const std::string& text, long long& update, const std::string& expected) {
        if (number(text, 0, replayHeader::maxUpdates, update)) return true;
        if (text.find_first_not_of("0123456789") == std::string::npos)
            return fail(lineNo, "update " + text + pastTheLongest);
        return fail(lineNo, "expected '" + expected + "', found '" + line + "'");
    };
    while ((got = lines.read(line)) != replayLines::noMoreLines) {
        ++lineNo;
        if (got == replayLines::readFailed) return fail(lineNo, std::string("cannot read the recording: ") + std::strerror(errno));
        // Whatever follows the end line, a stray byte included, is not part of the game.
        if (ended) return fail(lineNo, "more after the end line");
        if (got == replayLines::lineCut) {
            cut = true;
            break;
        }
        if (got == replayLines::lineTooLong) return fail(lineNo, tooLong);
        if (!printable(line)) return fail(lineNo, "unreadable characters");
        if (inHeader && line.compare(0, 7, "option ") == 0) {
            std::string choice = line.substr(7);
            std::size_t eq = choice.find('=');
            if (eq == std::string::npos || eq == 0 || eq + 1 == choice.size())
                return fail(lineNo, "expected 'option NAME=CHOICE', found '" + line + "'");
            header.options.emplace_back(choice.substr(0, eq), choice.substr(eq + 1));
            continue;
        }
        inHeader = false;
        splitWords(line, words);
        if (words.empty()) return fail(lineNo, "an empty line");
        const std::string& kind = words[0];
        long long update = 0;
        if (kind == "end") {
            const char* expected = "end UPDATES SCORE";
            long long score = 0;
            if (words.size() != 3)
                return fail(lineNo, std::string("expected '") + expected + "', found '" + line + "'");
            if (!updateNumber(words[1], update, expected)) return false;
            if (!number(words[2], INT_MIN, INT_MAX, score))
                return fail(lineNo, std::string("expected '") + expected + "', found '" + line + "'");
            if (update < last)
                return fail(lineNo, "the end at update " + words[1] + " comes before update " + std::to_string(last));
            endUpdates = update;
            endScore = static_cast<int>(score);
            ended = true;
            continue;
        }
        if (kind == "~") {
            // A run of motions, one update after another from the mouse line before.
            if (!haveMouse) return fail(lineNo, "a run of motions with no mouse line before it");
            if (line.size() < 4 || line[1] != ' ' || (line.size() - 2) % 2 != 0)
                return fail(lineNo, "expected '~ ' and pairs of motions, found '" + line + "'");
            events.startRun((line.size() - 2) / 2);
            for (std::size_t i = 2; i < line.size(); i += 2) {
                int dx = line[i] - replayWriter::motionZero, dy = line[i + 1] - replayWriter::motionZero;
                if (dx < -replayWriter::motionReach || dx > replayWriter::motionReach + 1 ||
                    dy < -replayWriter::motionReach || dy > replayWriter::motionReach + 1)
                    return fail(lineNo, "a motion out of range at byte " + std::to_string(i + 1) + " of the line");
                now.x += dx;
                now.y += dy;
                if (now.x < -maxCoordinate || now.x > maxCoordinate || now.y < -maxCoordinate || now.y > maxCoordinate)
                    return fail(lineNo, "the motions take the mouse out of bounds");
                ++nowUpdate;
                if (nowUpdate < last)
                    return fail(lineNo, "update " + std::to_string(nowUpdate) + " comes after update " +
                                            std::to_string(last));
                if (nowUpdate > replayHeader::maxUpdates)
                    return fail(lineNo, "update " + std::to_string(nowUpdate) + pastTheLongest);
                last = nowUpdate;
                events.addMotion(static_cast<unsigned char>(line[i]), static_cast<unsigned char>(line[i + 1]));
            }
            haveEvents = true;
            continue;
        }
        long long x = 0, y = 0, buttons = 0;
        if (kind == "m") {
            const char* expected = "m UPDATE X Y BUTTONS";
            if (words.size() != 5)
                return fail(lineNo, std::string("expected '") + expected + "', found '" + line + "'");
            if (!updateNumber(words[1], update, expected)) return false;
            if (!number(words[2], -maxCoordinate, maxCoordinate, x) ||
                !number(words[3], -maxCoordinate, maxCoordinate, y) || !number(words[4], 0, 7, buttons))
                return fail(lineNo, std::string("expected '") + expected + "', found '" + line + "'");
        } else if (kind == "p" || kind == "r") {
            std::string expected = kind + " UPDATE";
            if (words.size() != 2) return fail(lineNo, "expected '" + expected + "', found '" + line + "'");
            if (!updateNumber(words[1], update, expected)) return false;
        } else {
            return fail(lineNo, "unknown line '" + line + "'");
        }
        if (update < last)
            return fail(lineNo, "update " + std::to_string(update) + " comes after update " + std::to_string(last));
        mouseState given{static_cast<int>(x), static_cast<int>(y), static_cast<int>(buttons)};
        events.add(kind[0], static_cast<unsigned long long>(update - last), given);
        last = update;
        if (kind == "m") {
            haveMouse = true;
            now = given;
            nowUpdate = update;
        }
        haveEvents = true;
    }
    if (ended) return true;

    // No end line: the game that wrote it never finished it. The file is played up to its
    // last whole line; a line cut mid-way is not trusted, whatever it looks like.
    if (!haveEvents)
        return fail(lineNo, "cut off at byte " + std::to_string(lines.consumed()) +
                                ", before the first update: there is nothing to play");
    cutShort = true;
    endUpdates = last + 1;
    cutNote = file + ": cut short (" +
              (cut ? "line " + std::to_string(lineNo) + " breaks off at byte " + std::to_string(lines.consumed())
                   : "no end line after line " + std::to_string(lineNo)) +
              "): playing the " + std::to_string(endUpdates) + " updates it holds, with no final score to check";
    return true;
}

bool replayReader::checkGame(const std::string& name, const std::string& version) {
    if (header.gameName != name || header.gameVersion != version)
        return fail(3 - (header.gameName != name ? 1 : 0), "a recording of " + header.gameName + " " +
                                                              header.gameVersion + ", not of " + name + " " + version);
    return true;
}
