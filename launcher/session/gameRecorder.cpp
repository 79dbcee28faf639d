// Every game from the title recorded, and kept while the bound allows or its entry stands.
#include "gameRecorder.h"

#include <unistd.h>

#include "optionEditor.h"
#include "replayPrefix.h"

bool gameRecorder::begin(hostedGame& hosted, IGame& game, unsigned seed) {
    writer.reset();
    error.clear();
    replayHeader header;
    header.gameName = gameName;
    header.gameVersion = game.GetVersion() ? game.GetVersion() : "";
    header.seed = seed;
    header.options = optionEditor(game.GetOptions()).chosen();
    if (!recordings.prepare()) {
        error = recordings.error;
        return false;
    }
    std::unique_ptr<replayWriter> opened(new replayWriter());
    if (!opened->open(recordings.playingPath(++games), header, true, replayWriter::keepExisting)) {
        error = "this game is not recorded: " + opened->error;
        return false;
    }
    writer = std::move(opened);
    hosted.record(writer.get());
    recorded = &hosted;
    return true;
}

bool gameRecorder::beginFrom(hostedGame& hosted, IGame& game, replayReader& old, long long at) {
    if (!begin(hosted, game, old.header.seed)) return false;
    replayPrefix::copy(old, at, *writer);
    return true;
}

std::string gameRecorder::end(long long updates, int score, std::time_t& ended) {
    if (!writer) return std::string();
    error.clear();
    recorded->record(nullptr);
    recorded = nullptr;
    std::unique_ptr<replayWriter> closing = std::move(writer);
    std::string written = closing->path();
    if (!closing->finish(updates, score)) {
        error = closing->error;
        // Half a recording is no use to anyone watching it.
        unlink(written.c_str());
        return std::string();
    }
    std::string kept = recordings.keep(written, ended, score);
    // Played and written, but not to be found from its entry: the player hears it.
    error = recordings.error;
    scoreTable table(scoreTable::defaultPath(gameName));
    // A table that does not read whole may hide entries whose recordings must stay: then
    // nothing is removed.
    if (table.load()) recordings.prune(table.entries(), kept);
    return kept;
}
