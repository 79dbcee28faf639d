// Decides, without Allegro, whether Allegro's load_datafile can take a datafile safely and
// whether it holds what the game needs.
#ifndef KORVATH_DATAFILECHECK_H
#define KORVATH_DATAFILECHECK_H

#include <string>

// Allegro's loader trusts every size it reads: a damaged file makes it free memory twice,
// call a missing loader, allocate gigabytes or read a pipe for ever. This check reads the
// file the way that loader will (whole-file and per-object compression included) and
// refuses anything the loader could not take, so load_datafile only ever sees good files.
class datafileCheck {
public:
    // Limits with a wide margin over the game's art (a 640x480 background, sounds of under
    // two seconds at 22050 Hz), small enough that a refused file costs nothing to read.
    static constexpr long maxFileBytes = 8L << 20;       // on disk, and all of it unpacked
    static constexpr long maxObjectBytes = 4L << 20;     // one object, unpacked
    static constexpr long maxObjects = 256;
    static constexpr int neededObjects = 29;             // 24 pictures, then 5 sounds
    static constexpr int pictureCount = 24;
    static constexpr int maxPictureSide = 1024;
    static constexpr int minSoundRate = 4000;
    static constexpr int maxSoundRate = 48000;
    static constexpr int maxSoundSeconds = 10;
    static constexpr int maxProperties = 64;             // what Allegro keeps for one object
    static constexpr long maxPropertyBytes = 4096;

    // What is wrong with the datafile at `path`, or an empty text when the game can load it.
    static std::string problem(const char* path);

    // Whether the file at `path` is still the one the last successful check passed (the
    // same file, size and change time), so a later load need not read it all again.
    static bool unchangedSinceCheck(const char* path);

    // The same for the bytes of a datafile already read; `path` only names it in the text.
    static std::string contentProblem(const std::string& file, const char* path);
};

#endif
