// What Enter would take on the launcher screen shown (an option, a button, an entry, a
// place of the name), as the status file names it for scripts.
#ifndef GAMEHOST_SCREENFOCUS_H
#define GAMEHOST_SCREENFOCUS_H

#include <string>

#include "gameOverFlow.h"
#include "howToPlay.h"
#include "pausePanel.h"
#include "quitQuestion.h"
#include "scoresPage.h"
#include "titleScreen.h"

class screenFocus {
public:
    // The screens a session shows; null for one it has not made.
    struct screens {
        const titleScreen* title = nullptr;
        const howToPlay* howTo = nullptr;
        const scoresPage* scores = nullptr;
        const pausePanel* pause = nullptr;
        const quitQuestion* question = nullptr;
        const gameOverFlow* over = nullptr;
    };

    // For the stage as playSession::stageName names it ("title", "howto", "scores",
    // "paused", "question", "over"); empty while a game runs.
    static std::string of(const std::string& stage, const screens& shown);
};

#endif
