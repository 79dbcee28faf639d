// The high scores from the title, with the recorded entries to watch.
#include "scoresPage.h"

// Shows one game's saved scores and lets the player choose an entry that has a recording. open()
// must come first: it fills the table, the recordings and pick, which the other methods share.
// handle() passes pick to a short-lived scoreView, and chosenFile() then turns the chosen place
// into a recording's file.
bool scoresPage::open(const std::string& gameName) {
    game = gameName;
    warning.clear();
    table.reset(new scoreTable(scoreTable::defaultPath(gameName)));
    bool whole = table->load();
    if (!whole) warning = table->warning;
    recordings.reset(new gameRecordings(gameRecordings::folderFor(gameName)));
    int was = pick.chosen;
    pick.watchable = recordings->watchable(table->entries());
    // Back from watching, the same entry stays chosen.
    pick.chosen = pick.can(was) ? was : pick.first();
    return whole;
}

uiAction scoresPage::handle(const uiEvent& event) {
    if (!table) return uiAction::none;
    return scoreView(game, table->entries(), -1, &pick).handle(event);
}

void scoresPage::draw(BITMAP* target, int mouseX, int mouseY, inputDevice device) const {
    if (!table) return;
    // Drawing is const, so the view gets a copy of the choice and whatever it writes there is
    // dropped.
    scoreView::choice shown = pick;
    scoreView(game, table->entries(), -1, &shown).draw(target, mouseX, mouseY, device);
}

std::string scoresPage::chosenFile() {
    if (!table || !recordings) return std::string();
    // Looked up again at this moment, because the file may have gone since open() marked the
    // entry.
    std::string file = recordings->ofPlace(table->entries(), pick.chosen, game);
    if (file.empty()) warning = recordings->error;
    return file;
}

std::string scoresPage::focus() const {
    return pick.can(pick.chosen) ? "watch " + std::to_string(pick.chosen + 1) : "back";
}

// Entries 0 and 2 watchable with 2 chosen give "watchable 1 3" and "chosen 3".
std::string scoresPage::status() const {
    std::string places;
    for (std::size_t i = 0; i < pick.watchable.size(); ++i)
        if (pick.watchable[i]) places += " " + std::to_string(i + 1);
    return "watchable" + places + "\nchosen " + std::to_string(pick.can(pick.chosen) ? pick.chosen + 1 : 0) + "\n";
}
