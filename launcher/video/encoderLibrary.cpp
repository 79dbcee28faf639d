// The video encoder's module, loaded the first time a video is made.
#include "encoderLibrary.h"

#include <dlfcn.h>

#include "gameLocation.h"

#ifndef KORVATH_ENCODER_FROM_PROGRAM
#error "KORVATH_ENCODER_FROM_PROGRAM must be defined by the build"
#endif

namespace {

const char* const moduleName = "gamehost-video.so";

// Loaded once and never closed: an encoder's code must outlive it, and the libraries it
// brings keep threads and globals of their own until the process ends.
makeFrameEncoderFunction entry = nullptr;

}  // namespace

std::string encoderLibrary::moduleFor(const std::string& programFolder) {
    if (!gameLocation::installed(programFolder)) return programFolder + "/" + moduleName;
    return programFolder + "/" + KORVATH_ENCODER_FROM_PROGRAM;
}

std::unique_ptr<frameEncoder> encoderLibrary::make(std::string& error) {
    if (!entry) {
        std::string folder = gameLocation::executableFolder();
        if (folder.empty()) {
            error = "cannot find the launcher's own folder for its video encoder";
            return nullptr;
        }
        std::string path = moduleFor(folder);
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            // dlerror names the file itself.
            error = std::string("cannot load the video encoder: ") + (why ? why : path.c_str());
            return nullptr;
        }
        entry = reinterpret_cast<makeFrameEncoderFunction>(dlsym(handle, GAMEHOST_MAKE_FRAME_ENCODER));
        if (!entry) {
            error = "the video encoder " + path + " has no " + GAMEHOST_MAKE_FRAME_ENCODER;
            dlclose(handle);
            return nullptr;
        }
    }
    std::unique_ptr<frameEncoder> made(entry());
    if (!made) error = "out of memory for the video encoder";
    return made;
}
