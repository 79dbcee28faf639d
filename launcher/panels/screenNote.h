// A short note over the top of the frame for a while (where a snapshot went, a setting that
// could not be saved), counted in frames so that it behaves the same at any speed.
#ifndef GAMEHOST_SCREENNOTE_H
#define GAMEHOST_SCREENNOTE_H

#include <allegro.h>

#include <string>
#include <vector>

#include "uiStyle.h"

class screenNote {
public:
    // About three seconds at 60 frames a second.
    static constexpr int defaultFrames = 180;

    // Shows `text` for the next `frames` frames, replacing any note shown now; an empty
    // text has nothing to say and leaves the note as it is.
    void show(const std::string& text, int frames = defaultFrames);

    // Draws the note, if one is showing, and counts the frame. The note keeps left of
    // `rightEdge` (the title's corner button stays in sight), centred in what is left; a
    // note longer than a line goes on over up to `mostLines` lines, a long path cut where
    // the line ends.
    void draw(BITMAP* target, int rightEdge = uiStyle::screenW);
    static constexpr int mostLines = 3;

    bool showing() const { return left > 0; }
    const std::string& text() const { return note; }
    // The strip the note takes, across the top of the screen, and its lines.
    uiRect area(int rightEdge = uiStyle::screenW) const;
    std::vector<std::string> lines(int rightEdge = uiStyle::screenW) const;

private:
    std::string note;
    int left = 0;
};

#endif
