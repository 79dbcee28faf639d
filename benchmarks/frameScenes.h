// The scenes of the frame suite: the moments of play that cost the most (whole waves, heavy
// shooting, the MOAM's flash, crowds of missiles, the effects cap, the shop), each made from
// a seed, its setup and the player's hand frame by frame.
#ifndef KORVATH_FRAMESCENES_H
#define KORVATH_FRAMESCENES_H

#include <functional>
#include <string>
#include <vector>

#include "world/gameWorld.h"

class frameScenes {
public:
    // The player's hand: a generator of its own, so input never touches rand().
    struct hand {
        unsigned state;
        int next(int n) {
            state = state * 1103515245u + 12345u;
            return static_cast<int>((state >> 8) % static_cast<unsigned>(n));
        }
    };

    struct scene {
        std::string name;
        unsigned seed;
        unsigned particles;
        int frames;
        std::function<void(gameWorld&)> setup;
        // Sets the mouse (and game time) before frame `f`.
        std::function<void(gameWorld&, int f, hand&)> input;
        bool countFaults;  // from the second wave on (the first one warms up the pools)
    };

    // Every scene, in the order the suite runs them.
    static std::vector<scene> all();
};

#endif
