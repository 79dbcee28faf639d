// Walks the bytes of a whole datafile as Allegro's load_datafile will read them and says
// what in it that loader could not take safely or the game could not use.
#ifndef KORVATH_DATAFILEWALKER_H
#define KORVATH_DATAFILEWALKER_H

#include <string>

#include "datafile/datafileCheck.h"
#include "datafile/fieldReader.h"

// One walker walks one file: it adds up what the whole file costs Allegro (bytes unpacked,
// allocations) against datafileCheck's caps, so the totals of one file must not carry over
// into the next.
class datafileWalker {
public:
    // What is wrong with `file`, the bytes of a whole datafile (packed as a whole or not),
    // or an empty text; `path` only names it in the text.
    std::string problem(const std::string& file, const char* path);

    // After a walk that passed: whether the game's picture `index` (0 to 23) is stored with
    // an alpha channel.
    bool pictureHasAlpha(int index) const;

private:
    // The unpacked body: "ALL.", the count, the objects.
    std::string bodyProblem(const std::string& body);
    // `count` objects of a list; `owner` names what holds the list ("the file" or a nested
    // datafile's object), `list` prefixes the numbers of a nested list's objects.
    std::string listProblem(fieldReader& in, long count, const std::string& owner, const std::string& list,
                            int depth);
    // A datafile inside a datafile, `depth` levels down from the file.
    std::string nestedProblem(const std::string& name, const std::string& innerList, fieldReader in, int depth);

    long unpackedTotal = 0;  // bytes unpacked so far, the whole-file stream included
    long pieces = 0;         // objects, properties, glyphs and tracks: Allegro's allocations
    bool pictureAlpha[datafileCheck::pictureCount] = {};
};

#endif
