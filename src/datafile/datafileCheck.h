// Decides, without Allegro, whether Allegro's load_datafile can take a datafile safely and
// whether it holds what the game needs.
#ifndef KORVATH_DATAFILECHECK_H
#define KORVATH_DATAFILECHECK_H

#include <string>

#include "datafile/datafileIndex.h"

// Allegro's loader trusts every size it reads: a damaged file makes it free memory twice,
// call a missing loader, allocate gigabytes or read a pipe for ever. This check reads the
// file the way that loader will (whole-file and per-object compression, nested datafiles
// and every kind of object Allegro has a loader for) and refuses anything the loader could
// not take, so load_datafile only ever sees good files.
//
// The game uses its first 29 objects: 24 pictures, then 5 sounds. Whatever follows them is
// loaded by Allegro and left unused, so it only has to be safe to load. No limit here comes
// from the game's own art: every size read must be backed by bytes in the file, and the
// caps below only bound what one file may cost in all.
class datafileCheck {
public:
    static constexpr long maxFileBytes = 64L << 20;      // on disk
    static constexpr long maxUnpackedBytes = 128L << 20; // all packed data once unpacked
    // Objects, properties, font glyphs and tracks: each one is an allocation of Allegro's,
    // some far larger than the bytes that ask for it.
    static constexpr long maxPieces = 1L << 20;
    static constexpr int maxNesting = 16;                // datafiles inside datafiles
    static constexpr int neededObjects = picture::count + sound::count;  // pictures, then sounds
    static constexpr int pictureCount = picture::count;

    // What is wrong with the datafile at `path`, or an empty text when the game can load it.
    static std::string problem(const char* path);

    // Whether the file at `path` is still the one the last successful check passed (the
    // same file, size and change time), so a later load need not read it all again.
    static bool unchangedSinceCheck(const char* path);

    // Whether the game's picture `index` (0 to 23) of the file the last successful check
    // passed is stored with an alpha channel (a depth of -32).
    static bool pictureHasAlpha(int index);

    // The same for the bytes of a datafile already read; `path` only names it in the text.
    static std::string contentProblem(const std::string& file, const char* path);
};

#endif
