// The video encoder's module (gamehost-video.so, with FFmpeg's libraries), loaded the first
// time a video is made and kept until the launcher ends: a start that makes no video never
// maps those libraries.
#ifndef GAMEHOST_ENCODERLIBRARY_H
#define GAMEHOST_ENCODERLIBRARY_H

#include <memory>
#include <string>

#include "frameEncoder.h"

class encoderLibrary {
public:
    // The module for the program in `programFolder`: beside it in a build's run/ folder,
    // where the install put it otherwise (relative to the program, as the plug-in is).
    static std::string moduleFor(const std::string& programFolder);

    // A new encoder from the module of the running program, loaded now if it is not yet.
    // Null with a one-line reason in `error` if the module cannot be loaded or made none.
    static std::unique_ptr<frameEncoder> make(std::string& error);
};

#endif
