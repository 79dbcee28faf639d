// Game over: the table read when the game ends, the name typed into it and saved.
#include "gameOverFlow.h"

#include "programExit.h"

namespace {
const programExit host("gamehost");
}

void gameOverFlow::enter(const std::string& gameName, int finalScore, std::time_t ended) {
    score = finalScore;
    endedAt = ended;
    scores.reset(new scoreTable(scoreTable::defaultPath(gameName)));
    if (!scores->load()) {
        host.say(scores->warning);
        note.show(scores->warning);
    }
    panel.reset(new gameOverPanel(score, scores->entries()));
    if (scores->qualifies(score)) {
        int place = 0;
        for (const scoreEntry& e : scores->entries())
            if (e.score >= score) ++place;
        panel->setAsking(true);
        naming.reset(new nameEntry(place, settings ? settings->playerName() : std::string()));
    }
}

void gameOverFlow::leave() {
    naming.reset();
    panel.reset();
    scores.reset();
}

void gameOverFlow::keep(const std::string& name) {
    scores->insert(score, name, endedAt);
    bool saved = scores->save();
    // Saving merges what other launchers saved meanwhile, which can move the entry.
    panel->setPlace(scores->lastPlace());
    if (!saved) {
        host.say(scores->error);
        note.show(scores->error);
        panel->setSaveProblem(scores->error);
    }
    if (settings) {
        settings->setPlayerName(name);
        // The score's own trouble, if any, is on the panel already; the note says this one.
        if (!settings->save()) {
            host.say(settings->error);
            note.show(settings->errorToShow());
        }
    }
}

uiAction gameOverFlow::handle(const uiEvent& event) {
    if (!naming) return panel->handle(event);
    uiAction action = naming->handle(event);
    if (action == uiAction::keep) keep(naming->text());
    if (action == uiAction::keep || action == uiAction::skip) {
        naming.reset();
        panel->setAsking(false);
    }
    return uiAction::none;
}

void gameOverFlow::draw(BITMAP* target, int mouseX, int mouseY, inputDevice device) const {
    panel->draw(target, mouseX, mouseY, device);
    if (naming) naming->draw(target, mouseX, mouseY, device);
}

std::string gameOverFlow::focus() const {
    if (naming) return "name " + std::to_string(naming->cursor() + 1) + " " + naming->text();
    if (!panel) return std::string();
    return panel->titleChosen() ? "title" : "again";
}
