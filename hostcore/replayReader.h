// Reads a recording and hands its events out in update order. Any fault in the file (another
// format, a garbled line, updates going backwards, sizes out of bounds) is refused with one
// line naming the file, the line and what is wrong. A recording cut short (no end line, or a
// last line cut mid-way) is played as far as it goes.
#ifndef GAMEHOST_REPLAYREADER_H
#define GAMEHOST_REPLAYREADER_H

#include <cstddef>
#include <string>
#include <vector>

#include "hostMouse.h"
#include "replayHeader.h"

class replayReader {
public:
    struct event {
        long long update;  // the event applies before this update runs
        char kind;         // 'm' the mouse from here on, 'p' Pause, 'r' Resume
        mouseState mouse;
    };

    // Reads the file as a stream, its header first, and checks all of it; false with `error`.
    bool load(const std::string& path);
    // The recording is of this game (name and version); false with `error`.
    bool checkGame(const std::string& name, const std::string& version);

    // The next event due before update `update` runs, in file order; false once there is none.
    bool next(long long update, event& out);
    // The update the next event is due at; -1 once every event has been handed out.
    long long nextUpdate() const { return haveAhead ? ahead.update : -1; }
    // Starts handing out events from the first again.
    void rewind();

    replayHeader header;
    // Where the replay stops: the end line's update count, or for a recording cut short one
    // past the last update the file names (that update is played, the next one is not known).
    long long endUpdates = 0;
    int endScore = 0;  // only known from an end line
    // The file has no end line (the game that wrote it was killed, or the file was cut):
    // `cutNote` says so in one line, naming the file.
    bool cutShort = false;
    std::string cutNote;
    std::string error;

    // Bytes the events take in memory: never more than the lines they came from.
    std::size_t eventBytes() const { return packed.size(); }

    // Larger files are refused before they are read (a long game takes well under 1 MB).
    static const long long maxFileSize = 64LL * 1024 * 1024;

private:
    enum lineResult { lineRead, lineCut, lineTooLong, noMoreLines, readFailed };
    lineResult readLine(std::string& line);
    bool parse(long long fileSize);
    bool fail(long lineNumber, const std::string& what);
    void pack(unsigned long long value);
    unsigned long long unpack();
    void advance();

    std::string file;

    // The file while it is read: a descriptor, a small window of it, and how far it got.
    int fd = -1;
    std::vector<char> window;
    std::size_t windowAt = 0, windowEnd = 0;
    long long consumed = 0;

    // The events as a compact byte stream, in file order: a kind byte, then the update as a
    // step from the event before and the mouse as variable-length numbers; a run of motions
    // keeps its two bytes an update.
    std::vector<unsigned char> packed;

    // Handing the events out: where in `packed`, the mouse and update so far, and the event
    // due next.
    std::size_t at = 0;
    long long lastUpdate = 0;
    long long mouseUpdate = 0;
    mouseState mouse;
    unsigned long long runLeft = 0;
    bool haveAhead = false;
    event ahead{0, 0, mouseState()};
};

#endif
