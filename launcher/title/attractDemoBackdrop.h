// What plays behind the title screen: the attract demo shipped beside the game, or, for a
// game without one (or one whose demo will not play), a plain backdrop.
#ifndef GAMEHOST_ATTRACTDEMOBACKDROP_H
#define GAMEHOST_ATTRACTDEMOBACKDROP_H

#include <allegro.h>

#include <memory>
#include <string>

#include "attractDemo.h"

class attractDemoBackdrop {
public:
    // The demo of `shown.recording`; an empty name: none, only the backdrop.
    void prepare(const attractDemo::setup& shown);

    // Starts the demo over; one that cannot start is said once and not tried again.
    void start();
    // Begins behind the title with `first`, the library's game, made from `madeFrom` and not
    // started. The game checks its own files as it starts, so its first start decides whether
    // the launcher goes on: false with the game's one-line `refusal` when it does not start.
    // Made from the demo's seed it becomes the demo's game, and the title makes no other;
    // else it is started, ended and deleted, and the demo made.
    bool open(IGame* first, unsigned madeFrom, std::string& refusal);
    // Ends the demo game: one game at a time, and the player's is made next.
    void stop();
    // `updates` updates of the demo, started over when it reaches its end.
    void step(int updates);
    // The demo's frame, or the plain backdrop.
    void draw(BITMAP* target);
    // The demo's update count for the status file; "none" when it does not play.
    std::string status() const;

private:
    // Makes `game` the demo's game; false when it is not (`refused` when it was but did not start).
    bool adopt(IGame* game, unsigned madeFrom, bool& refused);

    attractDemo::setup shown;
    std::unique_ptr<attractDemo> demo;
};

#endif
