// What the launcher's screens take in (a key press or a mouse click, in the game's 640x480
// pixels) and what they answer with.
#ifndef GAMEHOST_UIEVENT_H
#define GAMEHOST_UIEVENT_H

// What a screen asks the launcher to do after an event.
enum class uiAction {
    none,         // nothing for the launcher to do (the screen may have changed itself)
    play,         // title: start the chosen game
    scores,       // title: show the high scores
    quit,         // title: leave the launcher; pause: the player asks to quit; question: yes
    gameChanged,  // title: another game was chosen; its options are now shown
    title,        // score view / game over / how to play: back to the title screen
    howTo,        // title: show how to play
    playAgain,    // game over: a fresh game with the same options
    launcherChoice,  // title: one of the launcher's own choices (pointer, flashing) changed
    resume,       // pause / question: back to the game
    keep,         // name entry: the name is done
    skip,         // name entry: no name, the score is not entered
    watch,        // score view: play back the chosen entry's recording
    controls      // title: show the Controls page
};

struct uiEvent {
    enum class kind { key, click };
    kind type = kind::key;
    int scancode = 0;  // Allegro's KEY_* code
    int ascii = 0;     // the character typed, 0 for none
    int x = 0, y = 0;  // a click's position in 640x480 game pixels
    int button = 1;    // Allegro's button bit: 1 left, 2 right, 4 middle

    // From readkey(): keyPress(k >> 8, k & 0xff).
    static uiEvent keyPress(int scancode, int ascii = 0) {
        uiEvent e;
        e.type = kind::key;
        e.scancode = scancode;
        e.ascii = ascii;
        return e;
    }
    static uiEvent mouseClick(int x, int y, int button = 1) {
        uiEvent e;
        e.type = kind::click;
        e.x = x;
        e.y = y;
        e.button = button;
        return e;
    }
    bool isKey(int code) const { return type == kind::key && scancode == code; }
};

#endif
