// What the launcher asks of the video encoder. The encoder and FFmpeg's libraries live in a
// module of their own (gamehost-video.so), loaded only when a video is made: linked into
// the launcher, those libraries cost every start more than the whole title does.
#ifndef GAMEHOST_FRAMEENCODER_H
#define GAMEHOST_FRAMEENCODER_H

#include <allegro.h>

#include <string>

#include "videoFormat.h"

class frameEncoder {
public:
    virtual ~frameEncoder() = default;

    // As videoEncoder's of the same names: starts the file, takes each frame and its sound,
    // ends the file. Each false with a one-line reason in error().
    virtual bool open(const std::string& path, const videoFormat& format, int width, int height) = 0;
    virtual bool addFrame(BITMAP* frame) = 0;
    virtual bool addSound(const float* pairs, int count) = 0;
    virtual bool finish() = 0;
    virtual bool hasSound() const = 0;
    virtual const std::string& error() const = 0;
};

// The module's one entry: a new encoder the caller owns, or null when out of memory.
extern "C" {
typedef frameEncoder* (*makeFrameEncoderFunction)();
}
#define GAMEHOST_MAKE_FRAME_ENCODER "gamehostMakeFrameEncoder"

#endif
