// What a lab worker says back about each game it played, as bytes on its pipe, and those
// bytes read back in the lab: the game's recording when the lab may want it, its wave
// figures, and its result row last; or a line that says why the worker gives up.
#ifndef KORVATH_LAB_LABANSWER_H
#define KORVATH_LAB_LABANSWER_H

#include <cstddef>
#include <string>

#include "gameResult.h"
#include "waveTable.h"

class labAnswer {
public:
    struct game {
        gameResult result;
        waveTable waves;
        bool recorded = false;
        std::string recording;
    };

    // The bytes of one game's answer; the recording goes with it only when given.
    static std::string write(const gameResult& result, const waveTable& waves, const std::string* recording);
    // The bytes of a worker's last word when it cannot go on.
    static std::string failure(const std::string& why);

    // Bytes from the worker, as they come.
    void take(const char* bytes, std::size_t count);

    enum step { needMore, gameRead, failed };
    // The next whole answer in what was taken: `gameRead` with it in `out`; `needMore` until
    // it is all there; `failed` with `problem` for the worker's last word or for bytes that
    // are not an answer.
    step next(game& out, std::string& problem);

private:
    bool nextLine(std::string& line);

    std::string pending;
    std::size_t at = 0;          // where in `pending` the next unread byte is
    std::size_t expecting = 0;   // bytes of a recording still to come
    bool inRecording = false;
    game building;
    bool haveWaves = false;
};

#endif
