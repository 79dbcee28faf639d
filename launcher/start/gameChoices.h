// Sets a game's options in the order a run means them: a recording's choices first (they
// are the recorded game's), then the player's remembered ones, then this run's --set
// choices; each later one wins over the ones before.
#ifndef GAMEHOST_GAMECHOICES_H
#define GAMEHOST_GAMECHOICES_H

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "IGame.h"
#include "launchOptions.h"
#include "launcherSettings.h"
#include "optionEditor.h"
#include "replayHeader.h"

class gameChoices {
public:
    using choiceList = std::vector<std::pair<std::string, std::string>>;

    // `table` is the game's GetOptions() answer, or null.
    explicit gameChoices(gameOption* table) : table(table), editor(table) {}

    // Sets the choices of every layer the run has, in order: the recording's (null: none; a
    // choice it holds that the game lacks is a failure, named after `recordingFile`), the
    // ones `remembered` keeps for `game` (null: none; one that no longer fits is left as it
    // is, with a line in `warnings`), then the --set choices of `options` by caption (a usage
    // error). False with `failStatus` and `problem` at the first that does not fit.
    bool apply(const replayHeader* recording, const std::string& recordingFile, launcherSettings* remembered,
               const std::string& game, const launchOptions& options);
    // `choices` one after the other, as typed; false (a usage error) with `problem`.
    bool set(const choiceList& choices);

    // Every option with its current choice, in table order: what a recording keeps.
    choiceList chosen() const { return editor.chosen(); }
    void list(std::FILE* out, const std::string& gameTitle) const { editor.list(out, gameTitle); }

    int failStatus = 0;
    std::string problem;
    std::vector<std::string> warnings;

private:
    bool refuse(int status, const std::string& why);

    gameOption* table;
    optionEditor editor;
};

#endif
