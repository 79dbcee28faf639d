// The launcher's title screen: the games found with their icons and descriptions, the
// chosen game's options with their captions between < > arrows, and Play, High scores and
// Quit; drawn over the dimmed attract demo, driven by key presses and clicks.
#ifndef GAMEHOST_TITLESCREEN_H
#define GAMEHOST_TITLESCREEN_H

#include <allegro.h>

#include <string>
#include <vector>

#include "IGame.h"
#include "inputDevice.h"
#include "uiEvent.h"
#include "uiStyle.h"

// One game as the title screen shows it. The pictures and the option table belong to the
// caller and must outlive the screen; the screen changes `options[i].current` in place.
struct gameCard {
    std::string name, version, author, description;
    BITMAP* icon = nullptr;         // 32x32, from GetIconFile; may be null
    BITMAP* emblem = nullptr;       // the game's title picture; may be null
    gameOption* options = nullptr;  // GetOptions(); may be null
    bool howTo = false;             // the game has a "How to play" page
};

class titleScreen {
public:
    static constexpr int maxGameRows = 3;
    static constexpr std::size_t descriptionWidth = 62;  // characters per line
    // As many lines as the description has, while one option line still fits below it.
    static constexpr int descriptionLines = 12;

    explicit titleScreen(const std::vector<gameCard>& games);

    // Draws the screen into `target` (640x480 coordinates) over whatever is there: the
    // caller dims the demo frame first with uiStyle::dim. The button under the mouse shows
    // the hover frame ((-1, -1) for none); with the keys or a pad in use, so does the
    // chosen one.
    void draw(BITMAP* target, int mouseX = -1, int mouseY = -1, inputDevice device = inputDevice::keyboard) const;

    // Up/Down choose an option line, Left/Right (or a click on an arrow or the caption)
    // change it, cycling through its choices; Enter or Play plays, H or High scores shows
    // the scores, Esc or Quit quits; Tab / Page Down and Page Up or a click on a game row
    // choose another game (gameChanged). Down past the last option reaches the row of
    // buttons (Play, High scores, Quit, How to play), where Left/Right choose one and
    // Enter presses it; Up goes back to the options.
    uiAction handle(const uiEvent& event);

    // The row of buttons, in the order Left/Right go through them.
    // After the row under the options come the Controls page and the two launcher choices,
    // so that a pad reaches them as the mouse does.
    enum class button { play, scores, quit, howTo, controls, keepPointer, flashing };
    // Whether the choice is on the row of buttons (always, for a game without options).
    bool onButtons() const { return selected >= optionCount(); }
    button chosenButton() const;
    // For the status file: "option NAME", or the chosen button's "play", "scores", "quit",
    // "howto", "controls", "keeppointer", "flashing".
    std::string focus() const;

    int chosenGame() const { return chosen; }
    void chooseGame(int index);
    const gameCard& game() const { return games[static_cast<std::size_t>(chosen)]; }
    int optionCount() const;
    int selectedLine() const { return selected; }
    // The caption shown for option `line` of the chosen game ("?" for an index out of range).
    std::string caption(int line) const;

    // The line under the panels that says which keys do what.
    std::string keyHint(inputDevice device = inputDevice::keyboard) const;
    int keyHintY() const { return 408; }

    // Where things are drawn: empty rectangles (w == 0) for what is not on screen.
    uiRect gamesPanel() const;
    uiRect gameRow(int index) const;
    uiRect optionsPanel() const;
    uiRect optionRow(int line) const;
    uiRect leftArrow(int line) const;
    uiRect rightArrow(int line) const;
    uiRect captionArea(int line) const;
    uiRect playButton() const { return uiRect(80, 428, 136, 32); }
    uiRect scoresButton() const { return uiRect(252, 428, 136, 32); }
    uiRect quitButton() const { return uiRect(424, 428, 136, 32); }
    // In the corner the emblem leaves free; only for a game with a page.
    uiRect howToButton() const { return uiRect(488, 8, 144, 24); }
    uiRect controlsButton() const { return uiRect(8, 8, 144, 24); }

    // The launcher's own choices, on a line of their own below the game's options: K or a
    // click keeps the pointer in the window while a game is played, R or a click reduces
    // flashing; each answers uiAction::launcherChoice.
    bool keepPointer = false;
    bool reduceFlashing = false;
    uiRect keepPointerButton() const { return uiRect(40, launcherLineY, 272, 20); }
    uiRect flashingButton() const { return uiRect(328, launcherLineY, 272, 20); }
    std::string keepPointerLabel() const;
    std::string flashingLabel() const;
    static constexpr int launcherLineY = 366;

    // A short line shown above the buttons (a warning, where a snapshot went); empty: none.
    std::string message;

private:
    std::vector<std::string> description() const;
    int descriptionRoom() const;
    int visibleGameRows() const;
    int firstGameRow() const;
    int visibleOptionRows() const;
    int firstOptionRow() const;
    void change(int line, int step);
    void drawGames(BITMAP* target) const;
    void drawOptions(BITMAP* target, int mouseX, int mouseY) const;
    std::vector<button> buttons() const;
    uiAction press(button which);

    std::vector<gameCard> games;
    int chosen = 0;
    int selected = 0;
    int buttonAt = 0;  // the chosen one of buttons()
};

#endif
