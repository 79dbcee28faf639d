// What the title shows while nobody touches it, turn by turn (attractCycle): the title
// itself, the demo in full view with "DEMO" over it, the high-score table over the demo.
#ifndef GAMEHOST_ATTRACTSHOW_H
#define GAMEHOST_ATTRACTSHOW_H

#include <allegro.h>

#include <memory>
#include <string>

#include "attractCycle.h"
#include "scoreTable.h"
#include "titleDemo.h"

class attractShow {
public:
    // The game whose high scores it shows.
    void setGame(const std::string& name) { gameName = name; }

    // The title's stretch from its start.
    void restart() { cycle.restart(); }
    // A key or a click: false when it only brought the title back and must not act.
    bool touched() { return cycle.touched(); }
    // `updates` more updates left alone; the table is read afresh each time round, since
    // another launcher may have added a score.
    void advance(int updates);
    // Whether the demo or the table shows instead of the title.
    bool showing() const { return cycle.now() != attractCycle::phase::title; }
    void draw(BITMAP* target, titleDemo& backdrop) const;
    const char* status() const { return attractCycle::name(cycle.now()); }

private:
    std::string gameName;
    attractCycle cycle;
    std::unique_ptr<scoreTable> scores;
};

#endif
