// The study's best and worst games as videos beside their recordings (--video EXT): each
// recording is made into DIR/best.EXT and DIR/worst.EXT by the launcher beside the lab, so
// that a designer sees the games without a window.
#ifndef KORVATH_LAB_LABVIDEOS_H
#define KORVATH_LAB_LABVIDEOS_H

#include <string>

class labVideos {
public:
    // The kinds of video gamehost --video makes, by extension without its dot.
    static bool known(const std::string& extension);
    static const char* knownText() { return "mp4, webm, gif or mkv"; }

    // Makes `folder`/best.EXT and `folder`/worst.EXT (replacing those there) with
    // `runFolder`/gamehost. False with a one-line `error`; `stoppedBy` the signal that
    // stopped it, if one did.
    static bool make(const std::string& folder, const std::string& extension, const std::string& runFolder,
                     std::string& error, int& stoppedBy);
};

#endif
