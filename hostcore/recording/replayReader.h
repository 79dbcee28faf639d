// Reads a recording and hands its events out in update order. Any fault in the file (another
// format, a garbled line, updates going backwards, sizes out of bounds) is refused with one
// line naming the file, the line and what is wrong. A recording cut short (no end line, or a
// last line cut mid-way) is played as far as it goes.
#ifndef GAMEHOST_REPLAYREADER_H
#define GAMEHOST_REPLAYREADER_H

#include <cstddef>
#include <string>

#include "replayEvents.h"
#include "replayHeader.h"
#include "replayLines.h"

class replayReader {
public:
    using event = replayEvents::event;

    // Reads the file as a stream, its header first, and checks all of it; false with `error`.
    bool load(const std::string& path);
    // The recording is of this game (name and version); false with `error`.
    bool checkGame(const std::string& name, const std::string& version);

    // The next event due before update `update` runs, in file order; false once there is none.
    bool next(long long update, event& out) { return events.next(update, out); }
    // The update the next event is due at; -1 once every event has been handed out.
    long long nextUpdate() const { return events.nextUpdate(); }
    // Starts handing out events from the first again.
    void rewind() { events.rewind(); }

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
    std::size_t eventBytes() const { return events.bytes(); }

    // Larger files are refused before they are read (a long game takes well under 1 MB).
    static const long long maxFileSize = 64LL * 1024 * 1024;

private:
    bool parse(replayLines& lines, long long fileSize);
    bool fail(long lineNumber, const std::string& what);

    std::string file;
    replayEvents events;
};

#endif
