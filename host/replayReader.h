// Reads a recording and hands its events out in update order. Any fault in the file (another
// format, a cut-off end, a garbled line, updates going backwards, sizes out of bounds) is
// refused with one line naming the file, the line and what is wrong.
#ifndef GAMEHOST_REPLAYREADER_H
#define GAMEHOST_REPLAYREADER_H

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

    // Reads and checks the whole file; false with `error`.
    bool load(const std::string& path);
    // The recording is of this game (name and version); false with `error`.
    bool checkGame(const std::string& name, const std::string& version);

    // The next event due before update `update` runs, in file order; false once there is none.
    bool next(long long update, event& out);
    // Starts handing out events from the first again.
    void rewind() { cursor = 0; }

    replayHeader header;
    std::vector<event> events;
    long long endUpdates = 0;
    int endScore = 0;
    std::string error;

    // Larger files are refused before they are read (a long game takes well under 1 MB).
    static const long long maxFileSize = 64LL * 1024 * 1024;

private:
    bool fail(long lineNumber, const std::string& what);
    std::string file;
    std::size_t cursor = 0;
};

#endif
