// The recordings a run starts from: the replayed one, a high score's, the attract demo.
#include "runRecordings.h"

#include "gameRecordings.h"
#include "pathTools.h"
#include "replayOutcome.h"
#include "scoreTable.h"

// The checks run from fatal to tolerable: a file that will not load ends it whatever `anyway`
// says, and only then are other maths weighed. `problem` is written only on the way to false, so a
// caller reads it only then.
bool runRecordings::read(replayReader& replay, const std::string& file, bool anyway, std::string& problem,
                         std::string& notes) {
    notes.clear();
    if (!replay.load(file)) {
        problem = replay.error;
        return false;
    }
    // A recording cut short still plays, so this is a note. Each note ends in a newline because
    // two can follow one another; `problem` has none.
    if (replay.cutShort) notes = replay.cutNote + "\n";
    std::string otherMaths = replayOutcome::otherMaths(replay, file);
    if (otherMaths.empty()) return true;
    if (!anyway) {
        problem = otherMaths + " (--replay-anyway plays it all the same)";
        return false;
    }
    notes += otherMaths + "; playing it all the same\n";
    return true;
}

std::string runRecordings::watched(pluginLibrary& library, int place, std::string& problem, std::string& warning) {
    // A game is made only to be asked its name, so seed 0 serves; it is never started and is
    // deleted again before the recording is looked for.
    IGame* asked = library.createGame(0);
    if (!asked) {
        problem = library.error;
        return std::string();
    }
    // Copied into a string before destroyGame(), since the characters may live in the game. A null
    // name counts as an empty one.
    std::string name = asked->GetName() ? asked->GetName() : "";
    library.destroyGame();
    scoreTable table(scoreTable::defaultPath(name));
    warning = table.load() ? std::string() : table.warning;
    gameRecordings recordings(gameRecordings::folderFor(name));
    // Places count from 1 and the entries from 0: --watch 1 asks for entry 0. A table that only
    // gave a warning is searched all the same.
    std::string file = recordings.ofPlace(table.entries(), place - 1, name);
    if (file.empty()) problem = "cannot watch: " + recordings.error;
    return file;
}

replayHeader runRecordings::headerOf(IGame& game, unsigned seed,
                                    const std::vector<std::pair<std::string, std::string>>& choices) {
    replayHeader header;
    header.gameName = game.GetName() ? game.GetName() : "";
    header.gameVersion = game.GetVersion() ? game.GetVersion() : "";
    header.seed = seed;
    header.options = choices;
    return header;
}

std::string runRecordings::shippedDemo(const std::string& pluginPath) {
    std::string demo = pathTools::parentOf(pluginPath) + "/demo.rec";
    return pathTools::exists(demo) ? demo : std::string();
}

unsigned runRecordings::titleSeed(const std::string& demo, unsigned seed) {
    replayReader shown;
    // An empty name is never opened, and a demo that does not load falls back to `seed` without a
    // word.
    return !demo.empty() && shown.load(demo) ? shown.header.seed : seed;
}
