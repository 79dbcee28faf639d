// The status file the launcher rewrites every frame for scripts: what the session shows,
// one fact a line, replaced whole so that a script never reads half of it.
#ifndef GAMEHOST_SESSIONSTATUS_H
#define GAMEHOST_SESSIONSTATUS_H

#include <string>
#include <utility>
#include <vector>

#include "inputDevice.h"
#include "mouseState.h"

class sessionStatus {
public:
    // What the session shows this frame, as the file says it.
    struct facts {
        const char* stage = "";
        long long updates = 0;  // 0 and score 0 while no game is made
        long long score = 0;
        mouseState mouse;  // what the game was given in the last frame
        int scale = 1;
        bool fullScreen = false;
        std::string note;
        bool noSoundDevice = false;
        bool muted = false;
        std::string title;    // the title's message, on the title screen only
        std::string picture;  // the game's last picture's update and digest; empty: none
        std::string demo;
        std::string attract;
        std::string scores;  // the high scores' own lines, on their page only
        std::vector<std::pair<std::string, std::string>> options;
        std::string focus;  // what Enter would take on the screen shown; empty while playing
        inputDevice device = inputDevice::keyboard;  // what the player used last
    };

    // The file's text for these facts.
    static std::string text(const facts& now);
    // Replaces `path` with it; a status file that cannot be written is never worth stopping for.
    static void write(const std::string& path, const facts& now);
};

#endif
