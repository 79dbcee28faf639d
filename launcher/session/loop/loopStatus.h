// When and how the frame loop rewrites its status file, and the picture line's digest.
#ifndef GAMEHOST_LOOPSTATUS_H
#define GAMEHOST_LOOPSTATUS_H

#include <allegro.h>

#include <chrono>
#include <string>
#include <utility>

class loopStatus {
public:
    // A run in a window writes every frame, as often as a person could see anything change.
    // Without one a frame can take a tenth of a millisecond, so there the file is written at
    // most fifty times a second of the wall clock (a script polling it sees it move as
    // before), and always as the run ends.
    loopStatus(std::string file, bool everyFrame) : file(std::move(file)), everyFrame(everyFrame) {}

    bool wanted() const { return !file.empty(); }
    // A new frame stands in the buffer, drawn after `update` updates; its digest is taken
    // only when the file is next written.
    void drawn(long long update) {
        pictureAt = update;
        picture.clear();
    }
    // Whether the file is to be written now; a write put off is owed until the next one.
    bool due(bool finalWrite);
    bool owed() const { return behind; }
    // The picture line's value: the update the last frame was drawn at and its digest, from
    // `buffer` (which still holds that frame), or "none" before the first.
    const std::string& pictureText(BITMAP* buffer);
    // Replaces the file whole, so a reader never sees half; a file that cannot be written
    // is no reason to stop the game.
    void write(const std::string& text) const;

private:
    std::string file;
    bool everyFrame;
    long long pictureAt = -1;
    std::string picture;
    std::chrono::steady_clock::time_point written;
    bool writtenOnce = false;
    bool behind = false;
};

#endif
