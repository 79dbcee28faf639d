// The launcher's settings file as the settings tests set it up: a scratch folder with the
// file's place in it, a file every case can start from, and the options a load chose.
#ifndef GAMEHOST_TESTS_SETTINGSFIXTURE_H
#define GAMEHOST_TESTS_SETTINGSFIXTURE_H

#include <cerrno>
#include <string>
#include <vector>

#include "IGame.h"
#include "uiTestSupport.h"

inline std::vector<int> currents(const std::vector<gameOption>& table) {
    std::vector<int> result;
    for (const gameOption& o : table)
        if (o.name) result.push_back(o.current);
    return result;
}

class settingsFile : public ::testing::Test {
protected:
    std::string file() const { return folder / "gamehost/gamehost.cfg"; }
    void write(const std::string& text) {
        ASSERT_EQ(mkdir((folder / "gamehost").c_str(), 0755) == 0 || errno == EEXIST, true);
        writeWhole(file(), text);
    }
    scratchFolder folder;
};

// A whole, valid file with a choice of the launcher's and two of a game's.
const char* const valid =
    "[gamehost]\nformat = 1\nscale = 2\n\n[Korvath]\nParticles = 400\nVolume = high\n";

#endif
