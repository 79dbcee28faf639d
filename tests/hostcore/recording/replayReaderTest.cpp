// Reading recordings: numbers of any length are refused without overflowing, the messages
// say what is really wrong, Windows line ends are read, a recording cut anywhere plays what
// it holds, and the events take no more memory than the lines they came from.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "replayReader.h"

namespace {

const std::string header = "gamehost-replay 1\ngame Korvath\nversion 1.0\nseed 11\noption Volume=MID\n";

std::string writeFile(const std::string& name, const std::string& text) {
    std::string path = ::testing::TempDir() + "replayReaderTest-" + name + "-" + std::to_string(getpid()) + ".rec";
    std::ofstream out(path, std::ios::binary);
    out << text;
    return path;
}

// Every event of a loaded recording, in order, handed out update by update.
std::vector<replayReader::event> eventsOf(replayReader& reader, long long through) {
    std::vector<replayReader::event> events;
    replayReader::event e;
    for (long long u = 0; u <= through; ++u)
        while (reader.next(u, e)) events.push_back(e);
    return events;
}

struct readCase {
    const char* name;
    std::string text;
    const char* fault;  // a part of the one-line error; empty: the file is read
};

class replayReaderCases : public ::testing::TestWithParam<readCase> {};

TEST_P(replayReaderCases, ReadsOrRefusesWithWhatIsWrong) {
    const readCase& c = GetParam();
    std::string path = writeFile(c.name, c.text);
    replayReader reader;
    bool loaded = reader.load(path);
    if (*c.fault == '\0') {
        EXPECT_TRUE(loaded) << reader.error;
    } else {
        EXPECT_FALSE(loaded);
        EXPECT_NE(reader.error.find(c.fault), std::string::npos) << reader.error;
        EXPECT_EQ(reader.error.find('\n'), std::string::npos) << reader.error;
        EXPECT_EQ(reader.error.compare(0, path.size(), path), 0) << reader.error;
    }
    std::remove(path.c_str());
}

std::string padded(std::string line, std::size_t length) {
    line.resize(length, ' ');
    return line + "\n";
}

INSTANTIATE_TEST_SUITE_P(
    faults, replayReaderCases,
    ::testing::Values(
        // The format's versions: 2 says its maths after the seed, 1 does not; no other is read.
        readCase{"versionTwo", "gamehost-replay 2\ngame K\nversion 1\nseed 1\nmaths 0123456789abcdef\nm 0 1 1 0\nend 1 0\n",
                 ""},
        readCase{"versionTwoWithoutMaths", "gamehost-replay 2\ngame K\nversion 1\nseed 1\nm 0 1 1 0\nend 1 0\n",
                 "line 5: expected 'maths ...', found 'm 0 1 1 0'"},
        readCase{"mathsNotHex", "gamehost-replay 2\ngame K\nversion 1\nseed 1\nmaths 0123456789ABCDEF\nend 1 0\n",
                 "line 5: the maths fingerprint '0123456789ABCDEF' is not 16 hex digits"},
        readCase{"mathsTooShort", "gamehost-replay 2\ngame K\nversion 1\nseed 1\nmaths 12ab\nend 1 0\n",
                 "line 5: the maths fingerprint '12ab' is not 16 hex digits"},
        readCase{"versionOneWithMaths", "gamehost-replay 1\ngame K\nversion 1\nseed 1\nmaths 0123456789abcdef\nend 1 0\n",
                 "line 5"},
        readCase{"versionThree", "gamehost-replay 3\ngame K\nversion 1\nseed 1\nend 1 0\n",
                 "format version 3, this gamehost reads versions 1 to 2"},
        readCase{"versionNought", "gamehost-replay 0\ngame K\nversion 1\nseed 1\nend 1 0\n",
                 "format version 0"},
        // Nineteen digits and more: past every bound, never summed into an overflow.
        readCase{"updateOf19Digits", header + "m 1234567890123456789 1 1 0\nend 5 0\n",
                 "line 6: update 1234567890123456789 is past the longest game a recording holds"},
        readCase{"updateOf25Digits", header + "m 0 1 1 0\np 9999999999999999999999999\nend 5 0\n",
                 "line 7: update 9999999999999999999999999 is past the longest game"},
        readCase{"scoreOf19Digits", header + "m 0 1 1 0\nend 5 9999999999999999999\n",
                 "line 7: expected 'end UPDATES SCORE'"},
        readCase{"negativeScoreOf19Digits", header + "m 0 1 1 0\nend 5 -9223372036854775808\n",
                 "line 7: expected 'end UPDATES SCORE'"},
        readCase{"coordinateOf19Digits", header + "m 0 9223372036854775807 1 0\nend 5 0\n",
                 "line 6: expected 'm UPDATE X Y BUTTONS'"},
        readCase{"seedOf19Digits", "gamehost-replay 1\ngame Korvath\nversion 1.0\nseed 9999999999999999999\n",
                 "line 4: the seed '9999999999999999999' is no number"},
        readCase{"lowestScore", header + "m 0 1 1 0\nend 5 -2147483648\n", ""},
        // A paused game whose end lies beyond any game a recording can hold.
        readCase{"endPastTheLongestGame", header + "m 0 1 1 0\np 10\nend 1000000000000 0\n",
                 "line 8: update 1000000000000 is past the longest game a recording holds (36288000 updates"},
        readCase{"endAtTheLongestGame", header + "m 0 1 1 0\np 10\nend 36288000 0\n", ""},
        // The longest line is 511 bytes before its end, "\n" or "\r\n".
        readCase{"lineOf511Bytes", header + padded("m 0 1 1 0", 511) + "end 5 0\n", ""},
        readCase{"lineOf511BytesAndCrlf", header + padded("m 0 1 1 0", 511).insert(511, "\r") + "end 5 0\n", ""},
        readCase{"lineOf512Bytes", header + padded("m 0 1 1 0", 512) + "end 5 0\n",
                 "line 6: a line longer than 511 bytes"},
        readCase{"firstLineOfAMegabyte", std::string(1 << 20, 'x') + "\n", "line 1: not a recording"},
        readCase{"emptyLinesOnly", std::string(100000, '\n'), "line 1: not a recording"},
        readCase{"binaryFirstLine", std::string("\x7f" "ELF\x02\x01\x01\x00", 8), "line 1: not a recording"},
        // After a whole recording anything at all is more than it holds, not a cut.
        readCase{"strayNulAfterTheEnd", header + "m 0 1 1 0\nend 5 0\n" + std::string(1, '\0'),
                 "line 8: more after the end line"},
        readCase{"strayLineAfterTheEnd", header + "m 0 1 1 0\nend 5 0\n\x01\x02\n", "line 8: more after the end line"},
        readCase{"strayBytesInTheEvents", header + "m 0 1 1 0\n\x01\x02\nend 5 0\n", "line 7: unreadable characters"},
        readCase{"loneCarriageReturn", header + "m 0 1\r1 0\nend 5 0\n", "line 6: unreadable characters"},
        // A name or version may be empty.
        readCase{"noName", "gamehost-replay 1\ngame \nversion\nseed 1\nm 0 1 1 0\nend 1 0\n", ""},
        readCase{"emptyFile", "", "the file is empty"},
        readCase{"cutInTheMagic", "gamehost-rep", "line 1: cut off in the header, at byte 12"},
        readCase{"cutInTheSeed", "gamehost-replay 1\ngame Korvath\nversion 1.0\nse",
                 "line 4: cut off in the header, at byte 45"},
        readCase{"cutAfterTheHeader", header, "line 5: cut off at byte 69, before the first update"},
        readCase{"cutInTheFirstEvent", header + "m 0 1", "line 6: cut off at byte 74, before the first update"}),
    [](const ::testing::TestParamInfo<readCase>& info) { return std::string(info.param.name); });

// Windows line ends, as a recording edited on another system has them, read the same.
TEST(replayReaderTest, TheMathsOfAVersionTwoRecordingAreKeptAndAVersionOneSaysNone) {
    std::string two = writeFile("two", "gamehost-replay 2\ngame K\nversion 1\nseed 1\nmaths 00ff00ff00ff00ff\nend 1 0\n");
    std::string one = writeFile("one", "gamehost-replay 1\ngame K\nversion 1\nseed 1\nend 1 0\n");
    replayReader readTwo, readOne;
    ASSERT_TRUE(readTwo.load(two)) << readTwo.error;
    ASSERT_TRUE(readOne.load(one)) << readOne.error;
    EXPECT_EQ(readTwo.header.maths, "00ff00ff00ff00ff");
    EXPECT_EQ(readOne.header.maths, "");
    std::remove(two.c_str());
    std::remove(one.c_str());
}

TEST(replayReaderTest, ReadsWindowsLineEndsAsItsOwn) {
    std::string text = header + "m 0 320 240 0\nm 5 300 200 1\n~ PPQQNN\np 9\nr 20\nend 30 7\n";
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::string unix = writeFile("lf", text), windows = writeFile("crlf", crlf);
    replayReader a, b;
    ASSERT_TRUE(a.load(unix)) << a.error;
    ASSERT_TRUE(b.load(windows)) << b.error;
    EXPECT_EQ(b.header.gameName, "Korvath");
    EXPECT_EQ(b.header.gameVersion, "1.0");
    ASSERT_EQ(b.header.options.size(), 1u);
    EXPECT_EQ(b.header.options[0].second, "MID");
    EXPECT_EQ(b.endUpdates, 30);
    EXPECT_EQ(b.endScore, 7);
    std::vector<replayReader::event> x = eventsOf(a, 30), y = eventsOf(b, 30);
    ASSERT_EQ(x.size(), 7u);
    ASSERT_EQ(y.size(), x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        EXPECT_EQ(y[i].update, x[i].update);
        EXPECT_EQ(y[i].kind, x[i].kind);
        EXPECT_EQ(y[i].mouse, x[i].mouse);
    }
    std::remove(unix.c_str());
    std::remove(windows.c_str());
}

// A recording cut at any byte after its first event plays its whole lines, up to and
// including the last update they name, and has no score to check; cut before, it is refused.
TEST(replayReaderTest, ARecordingCutAnywherePlaysItsWholeLines) {
    struct line {
        std::string text;
        long long lastUpdate;  // the last update named up to this line; -1 for header lines
    };
    const std::vector<line> good = {
        {"gamehost-replay 1", -1}, {"game Korvath", -1},    {"version 1.0", -1},
        {"seed 11", -1},           {"option Volume=MID", -1}, {"m 0 320 240 0", 0},
        {"m 500 200 200 1", 500},  {"~ PPQQ", 502},          {"p 510", 510},
        {"r 600", 600},            {"m 601 10 10 0", 601},
    };
    std::string whole;
    for (const line& l : good) whole += l.text + "\n";
    whole += "end 700 0\n";

    std::string path = ::testing::TempDir() + "replayReaderTest-cut-" + std::to_string(getpid()) + ".rec";
    for (std::size_t length = 1; length < whole.size(); ++length) {
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << whole.substr(0, length);
        }
        // The whole lines the cut leaves, and the last update they name.
        long long last = -1;
        std::size_t kept = 0, at = 0;
        for (const line& l : good) {
            at += l.text.size() + 1;
            if (at > length) break;
            ++kept;
            last = l.lastUpdate;
        }
        bool endLineWhole = length == whole.size();
        replayReader reader;
        bool loaded = reader.load(path);
        if (last < 0) {
            EXPECT_FALSE(loaded) << "cut at byte " << length;
            EXPECT_NE(reader.error.find("cut off"), std::string::npos) << reader.error;
            continue;
        }
        ASSERT_TRUE(loaded) << "cut at byte " << length << ": " << reader.error;
        ASSERT_FALSE(endLineWhole);
        EXPECT_TRUE(reader.cutShort) << "cut at byte " << length;
        EXPECT_EQ(reader.endUpdates, last + 1) << "cut at byte " << length;
        EXPECT_NE(reader.cutNote.find(path + ": cut short"), std::string::npos) << reader.cutNote;
        EXPECT_EQ(reader.cutNote.find('\n'), std::string::npos) << reader.cutNote;
        std::vector<replayReader::event> events = eventsOf(reader, 1000);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().update, last) << "cut at byte " << length << " after " << kept << " lines";
    }
    std::remove(path.c_str());

    // Whole, it is no cut.
    replayReader reader;
    path = writeFile("whole", whole);
    ASSERT_TRUE(reader.load(path)) << reader.error;
    EXPECT_FALSE(reader.cutShort);
    EXPECT_EQ(reader.endUpdates, 700);
    EXPECT_TRUE(reader.cutNote.empty());
    std::remove(path.c_str());
}

// The events take no more memory than their lines: two bytes for a motion in a run, a few
// for a mouse line, however many there are.
TEST(replayReaderTest, EventsTakeNoMoreMemoryThanTheirLines) {
    std::string text = header + "m 0 320 240 0\n";
    std::string run = "~ ";
    for (int i = 0; i < 250; ++i) run += i % 2 ? "PN" : "NP";
    long long update = 0;
    for (int i = 0; i < 400; ++i) {
        text += run + "\n";
        update += 250;
    }
    for (int i = 0; i < 20000; ++i) text += "m " + std::to_string(++update) + " 100 -100 1\n";
    text += "end " + std::to_string(update + 1) + " 0\n";
    std::string path = writeFile("compact", text);
    replayReader reader;
    ASSERT_TRUE(reader.load(path)) << reader.error;
    std::size_t events = text.size() - header.size();
    EXPECT_LE(reader.eventBytes(), events);
    // 100,000 motions at two bytes each and 20,000 mouse lines at no more than seven.
    EXPECT_LE(reader.eventBytes(), 100000u * 2 + 400u * 3 + 20001u * 7);
    std::vector<replayReader::event> seen = eventsOf(reader, update);
    ASSERT_EQ(seen.size(), 1u + 100000u + 20000u);
    EXPECT_EQ(seen[1].mouse, mouseState({319, 241, 0}));
    EXPECT_EQ(seen[100000].mouse, mouseState({320, 240, 0}));
    EXPECT_EQ(seen.back().update, update);
    EXPECT_EQ(seen.back().mouse, mouseState({100, -100, 1}));
    std::remove(path.c_str());
}

}  // namespace
