// What Enter would take on the launcher screen shown, as the status file names it.
#include "screenFocus.h"

std::string screenFocus::of(const std::string& stage, const screens& shown) {
    if (stage == "title" && shown.title) return shown.title->focus();
    if (stage == "howto" && shown.howTo) return shown.howTo->focus();
    if (stage == "scores" && shown.scores) return shown.scores->focus();
    if (stage == "paused" && shown.pause) return shown.pause->quitting() ? "quit" : "go-on";
    if (stage == "question" && shown.question) return shown.question->yesChosen() ? "yes" : "no";
    if (stage == "over" && shown.over) return shown.over->focus();
    return std::string();
}
