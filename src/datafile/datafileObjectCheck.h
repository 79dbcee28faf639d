// Checks one object of a datafile, of any kind Allegro has a loader for, against the bytes
// of its chunk.
#ifndef KORVATH_DATAFILEOBJECTCHECK_H
#define KORVATH_DATAFILEOBJECTCHECK_H

#include <string>

#include "datafile/fieldReader.h"

// Each check reads the chunk as that kind's loader in Allegro will and says what in it the
// loader could not take, or gives an empty text. `name` names the object in the text; the
// reader covers the chunk alone (already unpacked), so nothing is read past it. `pieces`
// counts Allegro's allocations over the whole file (objects, properties, glyphs, tracks).
class datafileObjectCheck {
public:
    // A picture, or either kind of compiled sprite, which share its layout. `gamePicture`
    // for one the game shows; `alpha` tells whether it is stored with an alpha channel.
    static std::string pictureProblem(const std::string& name, fieldReader in, bool gamePicture, bool& alpha);
    // A sample; `gameSound` for one the game plays.
    static std::string soundProblem(const std::string& name, fieldReader in, bool gameSound);
    static std::string fontProblem(const std::string& name, fieldReader in, long& pieces);
    static std::string midiProblem(const std::string& name, fieldReader in, long& pieces);
    static std::string rleProblem(const std::string& name, fieldReader in);

    // What is said when the file asks for more allocations than datafileCheck::maxPieces.
    static std::string tooManyPieces(const std::string& name);
};

#endif
