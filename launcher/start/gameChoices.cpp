// The game's options as the run means them, set before the game starts.
#include "gameChoices.h"

#include "programExit.h"

// Always returns false, so a caller can note the exit status and the reason and leave in one
// return statement.
bool gameChoices::refuse(int status, const std::string& why) {
    failStatus = status;
    problem = why;
    return false;
}

bool gameChoices::apply(const replayHeader* recording, const std::string& recordingFile,
                        launcherSettings* remembered, const std::string& game, const launchOptions& options) {
    if (recording)
        for (const auto& choice : recording->options)
            if (!editor.choose(choice.first, choice.second))
                return refuse(programExit::failure, recordingFile + ": " + editor.error);
    if (remembered) remembered->apply(game, table, warnings);
    std::string why;
    // Captions are checked before set() runs, since the editor also takes the index form a
    // recording carries, which is not meant for --set.
    if (!options.choicesByCaption(table, why)) return refuse(programExit::usage, why);
    return set(options.choices);
}

bool gameChoices::set(const choiceList& choices) {
    // Stops at the first choice that does not fit; the ones before it are not undone here. An
    // empty list succeeds.
    for (const auto& choice : choices)
        if (!editor.choose(choice.first, choice.second)) return refuse(programExit::usage, editor.error);
    return true;
}
