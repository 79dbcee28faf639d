// Writes the frames the game drew, and their sound, into a video file through FFmpeg's
// libraries, in the process: one picture per game update at 60 frames a second (a GIF every
// second one), each stamped with its count, never with the wall clock.
#ifndef GAMEHOST_VIDEOENCODER_H
#define GAMEHOST_VIDEOENCODER_H

#include <allegro.h>

#include <cstdint>
#include <string>
#include <vector>

#include "soundTrack.h"
#include "videoFormat.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;

class videoEncoder {
public:
    static const int framesPerSecond = 60;

    videoEncoder() = default;
    videoEncoder(const videoEncoder&) = delete;
    videoEncoder& operator=(const videoEncoder&) = delete;
    // Lets go of everything; a file not finished stays as far as it was written (the
    // caller, which named it, takes it away).
    ~videoEncoder();

    // Starts the file `path` in `format`, for frames of width x height; with a sound track
    // unless the format has none. False with a one-line reason in `error`.
    bool open(const std::string& path, const videoFormat& format, int width, int height);

    // The next frame: a 32-bit bitmap of the size given to open().
    bool addFrame(BITMAP* frame);
    // The sound that goes with the frames so far (soundMixer's pairs); nothing for a
    // format without sound.
    bool addSound(const float* pairs, int count);

    // Empties the encoders and closes the file; false with `error` if any of it failed.
    bool finish();

    bool hasSound() const { return sound.isOpen(); }
    std::string error;

    // Sends `frame` (null: the end) to `codec` and writes every packet it gives back into
    // the file as `stream`'s; false with `error` said of `what`. Shared with the sound track.
    static bool encode(AVCodecContext* codec, AVFrame* frame, AVStream* stream, AVFormatContext* file,
                       AVPacket* packet, const char* what, std::string& error);
    // FFmpeg's error code as words.
    static std::string words(int code);

private:
    bool fail(const std::string& what, int code);
    bool openPicture(const videoFormat& format, int width, int height);
    void fillPalette(BITMAP* frame);

    AVFormatContext* file = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* picture = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    soundTrack sound;
    bool paletted = false;
    bool copied = false;      // the bitmap's own pixel layout goes in as it is
    bool headerWritten = false;
    bool finished = false;
    long long frames = 0;
    std::vector<uint8_t> gathered;  // a frame whose rows lie apart, put together
};

#endif
