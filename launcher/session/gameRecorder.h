// Records every game played from the title into the game's data folder, so that a game that
// makes the high-score table can be watched again: the recording is written while the game
// runs and, when it ends, named after its end and score, which is what its entry keeps.
#ifndef GAMEHOST_GAMERECORDER_H
#define GAMEHOST_GAMERECORDER_H

#include <ctime>
#include <memory>
#include <string>

#include "IGame.h"
#include "gameRecordings.h"
#include "hostedGame.h"
#include "replayHeader.h"
#include "replayReader.h"
#include "replayWriter.h"

class gameRecorder {
public:
    explicit gameRecorder(const std::string& gameName)
        : gameName(gameName), recordings(gameRecordings::folderFor(gameName)) {}
    gameRecorder(const gameRecorder&) = delete;
    gameRecorder& operator=(const gameRecorder&) = delete;

    // Starts recording `hosted`, `game` just started from `seed` with the choices its option
    // table holds. False with `error` when it cannot be recorded; it is then played unrecorded.
    bool begin(hostedGame& hosted, IGame& game, unsigned seed);
    // The player takes `hosted`, a replay of `old` at update `at`, over: its recording holds
    // the old one's input before `at` and records the player's from there, so it replays
    // exactly. False with `error` when it cannot be recorded.
    bool beginFrom(hostedGame& hosted, IGame& game, replayReader& old, long long at);

    // The game ended (over, or left) after `updates` with `score`, at `ended`: its recording
    // is finished and named, and the oldest of the games no entry keeps are removed beyond
    // the bound. `ended` becomes the time the recording is named after, which a table entry
    // of the game must carry (see gameRecordings::keep). Answers the recording, empty when
    // there is none; `error` says why, and also why a recording that could not be named
    // stays under the name it was written with.
    std::string end(long long updates, int score, std::time_t& ended);

    bool recording() const { return writer != nullptr; }
    std::string error;

private:
    std::string gameName;
    gameRecordings recordings;
    std::unique_ptr<replayWriter> writer;
    hostedGame* recorded = nullptr;
    unsigned games = 0;
};

#endif
