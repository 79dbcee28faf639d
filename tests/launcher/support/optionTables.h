// A game's option table as the tests hand it to the launcher's screens and settings: the
// shape of Korvath's, rebuilt fresh (at its defaults) for every test.
#ifndef GAMEHOST_TESTS_OPTIONTABLES_H
#define GAMEHOST_TESTS_OPTIONTABLES_H

#include <vector>

#include "IGame.h"

inline std::vector<gameOption> sampleOptions() {
    return {
        {"Particles", "Particles", "10|20|30|50|80|120|200|400|600|1000|2000", 10},
        {"Volume", "Volume", "OFF|LOW|MID|HIGH", 2},
        {"Bonus", "Points per bonus dollar", "500|1000|1500|2000|2500|3000", 2},
        {nullptr, nullptr, nullptr, 0},
    };
}

#endif
