// The panel over the last frame of a finished game: the final score, the high-score table
// with this game's place marked, and "Play again" or "Title".
#include "gameOverPanel.h"

#include <string>

#include "scoreView.h"

void gameOverPanel::draw(BITMAP* target, int mouseX, int mouseY) const {
    uiRect area = panel();
    uiStyle::panel(target, area);
    // The game's own game-over box has an inner red frame; so does this one.
    rect(target, area.x + 2, area.y + 2, area.right() - 2, area.bottom() - 2, uiStyle::rgb(target, 200, 0, 0));
    uiStyle::bigText(target, "GAME OVER", area.centreX(), area.y + 16, 3, uiStyle::rgb(target, 255, 64, 64));
    uiStyle::bigText(target, "SCORE " + std::to_string(score), area.centreX(), area.y + 56, 2, uiStyle::white(target));
    const char* verdict = place >= 0 ? "A new high score!" : "High scores";
    textout_centre_ex(target, font, verdict, area.centreX(), area.y + 84, uiStyle::yellow(target), -1);
    scoreView::drawTable(target, table(), entries, place);
    if (asking) return;
    uiStyle::button(target, againButton(), "Play again", againButton().contains(mouseX, mouseY));
    uiStyle::button(target, titleButton(), "Title", titleButton().contains(mouseX, mouseY));
    textout_centre_ex(target, font, "Enter: play again   Esc: title", area.centreX(), area.y + 332,
                      uiStyle::grey(target), -1);
}

uiAction gameOverPanel::handle(const uiEvent& event) const {
    if (asking) return uiAction::none;
    if (event.type == uiEvent::kind::key) {
        if (event.scancode == KEY_ENTER || event.scancode == KEY_ENTER_PAD) return uiAction::playAgain;
        if (event.scancode == KEY_ESC) return uiAction::title;
        return uiAction::none;
    }
    if (event.button != 1) return uiAction::none;
    if (againButton().contains(event.x, event.y)) return uiAction::playAgain;
    if (titleButton().contains(event.x, event.y)) return uiAction::title;
    return uiAction::none;
}
