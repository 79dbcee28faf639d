// The panel over the last frame of a finished game: the final score, the high-score table
// with this game's place marked (or why it could not be saved), and "Play again" or "Title";
// or, where a run keeps no table (a replay, a game started without the title), the score
// alone with the run's own keys.
#include "gameOverPanel.h"

#include <algorithm>
#include <string>

#include "keyHints.h"
#include "scoreView.h"

void gameOverPanel::draw(BITMAP* target, int mouseX, int mouseY, inputDevice device) const {
    uiRect area = panel();
    uiStyle::panel(target, area);
    // The game's own game-over box has an inner red frame; so does this one.
    rect(target, area.x + 2, area.y + 2, area.right() - 2, area.bottom() - 2, uiStyle::rgb(target, 200, 0, 0));
    uiStyle::bigText(target, "GAME OVER", area.centreX(), area.y + 16, 3, uiStyle::rgb(target, 255, 64, 64));
    uiStyle::bigText(target, "SCORE " + std::to_string(score), area.centreX(), area.y + 56, 2, uiStyle::white(target));
    if (!entries) {
        if (!keys.empty()) textout_centre_ex(target, font, keys.c_str(), area.centreX(), area.y + 88, uiStyle::grey(target), -1);
        return;
    }
    if (!saveProblem.empty()) {
        // The row is this game's, in red: it is on the screen, not in the file.
        int red = uiStyle::rgb(target, 255, 64, 64);
        textout_centre_ex(target, font, "Your score could not be saved", area.centreX(), area.y + 84, red, -1);
        scoreView::drawTable(target, table(), *entries, place, red);
        uiRect below = problemArea();
        int y = below.y;
        for (const std::string& line : problemText(saveProblem)) {
            textout_centre_ex(target, font, line.c_str(), below.centreX(), y, uiStyle::white(target), -1);
            y += 10;
        }
    } else {
        const char* verdict = place >= 0 ? "A new high score!" : "High scores";
        textout_centre_ex(target, font, verdict, area.centreX(), area.y + 84, uiStyle::yellow(target), -1);
        scoreView::drawTable(target, table(), *entries, place);
    }
    if (asking) return;
    bool byKeys = device != inputDevice::mouse;
    uiStyle::button(target, againButton(), "Play again", againButton().contains(mouseX, mouseY) || (byKeys && !toTitle));
    uiStyle::button(target, titleButton(), "Title", titleButton().contains(mouseX, mouseY) || (byKeys && toTitle));
    std::string hint = keyHints::gameOver(device);
    textout_centre_ex(target, font, hint.c_str(), area.centreX(), area.y + 332, uiStyle::grey(target), -1);
}

std::vector<std::string> gameOverPanel::problemText(const std::string& why) {
    std::size_t width = static_cast<std::size_t>(368 / uiStyle::glyph);
    std::vector<std::string> lines = uiStyle::wrap(why, width);
    if (lines.size() > static_cast<std::size_t>(problemLines)) {
        // Cut short, and seen to be: the whole reason is on stderr too.
        lines.resize(problemLines);
        std::string& last = lines.back();
        last = last.substr(0, std::min(last.size(), width - 3)) + "...";
    }
    return lines;
}

uiAction gameOverPanel::handle(const uiEvent& event) {
    if (asking || !entries) return uiAction::none;
    if (event.type == uiEvent::kind::key) {
        switch (event.scancode) {
            case KEY_ENTER:
            case KEY_ENTER_PAD: return toTitle ? uiAction::title : uiAction::playAgain;
            case KEY_ESC: return uiAction::title;
            case KEY_LEFT: toTitle = false; return uiAction::none;
            case KEY_RIGHT: toTitle = true; return uiAction::none;
            case KEY_UP:
            case KEY_DOWN: toTitle = !toTitle; return uiAction::none;
            default: return uiAction::none;
        }
    }
    if (event.button != 1) return uiAction::none;
    if (againButton().contains(event.x, event.y)) return uiAction::playAgain;
    if (titleButton().contains(event.x, event.y)) return uiAction::title;
    return uiAction::none;
}
