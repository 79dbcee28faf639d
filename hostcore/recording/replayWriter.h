// Writes a recording while the game runs: the header, then only what changes (the mouse
// from some update on, pauses and resumes), and an end line. Buffered lines reach the file
// whole, every second of game time, at finish, and on a signal that ends the process, so
// only a kill that cannot be caught loses the last second, and what is left is a recording
// cut short that still plays. Writes only what
// its reader accepts, and never replaces a file unless told to. A recording can also be kept
// in memory, byte for byte what the file would hold, for a program that decides only after
// the game whether to keep it.
#ifndef GAMEHOST_REPLAYWRITER_H
#define GAMEHOST_REPLAYWRITER_H

#include <atomic>
#include <cstddef>
#include <string>

#include "mouseState.h"
#include "replayHeader.h"

class replayWriter {
public:
    replayWriter() = default;
    replayWriter(const replayWriter&) = delete;
    replayWriter& operator=(const replayWriter&) = delete;
    // Without finish() the file is left as far as it got, without its end line.
    ~replayWriter();

    // What open() does when `path` exists already.
    enum existingFile {
        keepExisting,    // refuses it, and leaves it untouched
        replaceExisting  // writes beside it and puts the recording in its place at finish()
    };

    // Creates `path` and writes the header at once; false with `error`, before anything is
    // created, for a header the reader would not read back as it is (see holds()), and with
    // nothing left behind when the header cannot be written.
    // With replaceExisting an existing file is replaced only by a finished recording: until
    // then the recording is written beside it (partPath()), where it stays if the run ends
    // any other way. `catchSignals` flushes on every signal that would end the process:
    // SIGSEGV, SIGABRT, SIGBUS, SIGFPE and SIGILL, and SIGINT, SIGTERM, SIGHUP, SIGQUIT,
    // SIGUSR2, SIGALRM and SIGPIPE unless they are ignored or hostSignals takes them (the
    // run then stops in order and finish() writes the rest). One writer at a time.
    bool open(const std::string& path, const replayHeader& header, bool catchSignals = true,
              existingFile existing = keepExisting);

    // The header can be written so that the reader reads back exactly this: no control
    // characters (a line break would split the line), no line longer than the reader takes,
    // option names without '=' and choices that are not empty. False with a one-line reason.
    static bool holds(const replayHeader& header, std::string& problem);

    // Keeps the recording in memory instead of a file: every byte open() and the rest would
    // write, and nothing on disk (no signal is watched; a crash loses it all). Read it with
    // text(). False with `error` for a header holds() refuses.
    bool openInMemory(const replayHeader& header);
    // What a recording kept in memory holds so far, up to its last flush (all of it once it
    // is finished); empty for a recording written to a file.
    const std::string& text() const { return kept; }

    // The mouse the game reads in update `update` (from 0); written only when it changed,
    // as a small motion in a run when it moved in the update before too.
    void mouse(long long update, const mouseState& state);
    // Pause / Resume called before update `update` runs.
    void pause(long long update);
    void resume(long long update);
    // Update `updates` has run: flushes once a second of game time has gone by since the last.
    void updated(long long updates);

    // Writes what is buffered to the file.
    bool flush();
    // The end line, a last flush, and the file closed; false with `error`.
    bool finish(long long updates, int score);

    bool isOpen() const { return fd >= 0 || inMemory; }
    const std::string& path() const { return file; }
    // Where the recording is written until finish(): path(), or a file beside it when an
    // existing one is being replaced.
    const std::string& partPath() const { return part.empty() ? file : part; }
    std::string error;

    // Lines longer than this are never written (or read).
    static const std::size_t maxLine = 512;
    // A motion of d pixels in a run is the character motionZero + d, from '!' to '~'.
    static const int motionZero = 'O';
    static const int motionReach = 'O' - '!';

private:
    bool begin(const replayHeader& header, bool catchSignals);
    void append(const std::string& line);
    void endRun();
    bool within(long long update);
    static void onFatalSignal(int signal);
    void watchSignals();
    void unwatchSignals();

    std::string file;
    std::string part;  // the file written until finish() renames it to `file`; empty: `file` itself
    int fd = -1;
    bool inMemory = false;  // open, into `kept` instead of `fd`
    std::string kept;
    bool failed = false;
    bool pastLongest = false;  // the game went on longer than a recording holds
    bool watching = false;
    bool watched[16] = {};  // which of the signals this writer took over
    bool haveMouse = false;
    mouseState lastMouse;
    long long lastMouseUpdate = 0;
    std::string run;  // the motions of the run under way, not yet a line in the buffer
    long long lastFlushUpdate = 0;
    // Filled by the game's thread. A signal writes [0, length) again at the file's offset
    // `start` with pwrite(2): bytes a write() already put there are put there once more, the
    // same bytes in the same place, so however far a write got nothing is written twice.
    static const std::size_t bufferSize = 1 << 16;
    char buffer[bufferSize];
    std::atomic<std::size_t> length{0};
    std::atomic<long long> start{0};  // where buffer[0] goes in the file
};

#endif
