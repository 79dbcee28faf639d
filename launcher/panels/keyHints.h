// The lines each launcher screen shows about its keys, for the device the player uses: the
// mouse, the keyboard (the arrows, Enter and Esc reach everything) or a gamepad (the d-pad
// or stick, its accept and back buttons). Every such text is here, so that a screen and
// its neighbours name the same keys the same way.
#ifndef GAMEHOST_KEYHINTS_H
#define GAMEHOST_KEYHINTS_H

#include <string>

#include "inputDevice.h"

class keyHints {
public:
    // The gamepad buttons as the hints name them: the pad's accept arrives as Enter, back
    // as Esc, Start as P and Back/Select as Esc.
    static constexpr const char* padAccept = "A";
    static constexpr const char* padBack = "B";

    // The title's line under its options: `options` whether the game has any, `several`
    // whether there is another game to choose, `onButtons` whether the choice is on the
    // row of buttons (Play, High scores, Quit, How to play) rather than on an option.
    static std::string title(inputDevice device, bool options, bool several, bool onButtons);
    // The how-to pages, on the last page or not.
    static std::string howTo(inputDevice device, bool lastPage);
    // The high scores, with entries to watch or none.
    static std::string scores(inputDevice device, bool watchable);
    // The pause: the choice, then what P and Esc do.
    static std::string pauseChoice(inputDevice device);
    static std::string pauseKeys(inputDevice device);
    // The quit question, under its buttons.
    static std::string question(inputDevice device);
    // The game-over panel, under its buttons.
    static std::string gameOver(inputDevice device);
    // The name entry: the line above the field (with the place, "3rd place") and below it.
    static std::string nameAsk(inputDevice device, const std::string& place);
    static std::string nameKeys(inputDevice device);
};

#endif
