// The player's game in a play session: made from the session's seeds one after another,
// started with the title's choices, recorded into the game's data folder from its first
// update to its end, and ended; one at a time.
#ifndef GAMEHOST_PLAYERGAME_H
#define GAMEHOST_PLAYERGAME_H

#include <ctime>
#include <memory>
#include <string>

#include "IGame.h"
#include "gameRecorder.h"
#include "updateClock.h"
#include "hostMouse.h"
#include "hostedGame.h"
#include "pluginLibrary.h"

class playerGame {
public:
    struct setup {
        pluginLibrary* library = nullptr;
        updateClock* clock = nullptr;
        hostMouse* mouse = nullptr;
        std::string pluginPath;  // the game's SetFolder
        unsigned seed = 0;       // the first game's; each next one counts on from it
    };

    playerGame(const setup& how, const std::string& gameName) : how(how), recorder(gameName) {}
    playerGame(const playerGame&) = delete;
    playerGame& operator=(const playerGame&) = delete;
    ~playerGame() { end(std::time(nullptr)); }

    // Makes and starts the next game with the choices the option table `choices` holds now.
    // False with `error` when it cannot be made or refuses to start. A game that cannot be
    // recorded is played all the same, with `recordingProblem` set.
    bool start(gameOption* choices);
    // The game ended by itself at `ended`: its recording is finished; the game stays for
    // its last frame until end(). Answers the time its table entry is dated with, which
    // finds the recording.
    std::time_t over(std::time_t ended) {
        finishRecording(ended);
        return ended;
    }
    // Ends and deletes the game (left at `ended`, if it was not over), its recording finished.
    void end(std::time_t ended);

    // The game in play; null between games.
    hostedGame* hosted() const { return game.get(); }

    std::string error;
    std::string recordingProblem;  // set by start(), over() or end(); shown, never fatal

private:
    void finishRecording(std::time_t& ended);

    setup how;
    gameRecorder recorder;
    std::unique_ptr<hostedGame> game;
    unsigned made = 0;
};

#endif
