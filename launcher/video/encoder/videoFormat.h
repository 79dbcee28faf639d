// What a video file is made of, chosen by its name's extension: the container, the picture's
// codec and pixel layout, and the sound's codec (none for a GIF).
#ifndef GAMEHOST_VIDEOFORMAT_H
#define GAMEHOST_VIDEOFORMAT_H

#include <string>

class videoFormat {
public:
    // The format for `file` by its extension (any case): .mp4, .webm, .gif or .mkv. False
    // with a one-line reason naming the extensions known when there is none of them.
    bool choose(const std::string& file, std::string& error);

    // The extensions known, as "a, b, c", for messages and --help.
    static std::string known();

    std::string extension;   // ".mp4"
    std::string container;   // FFmpeg's muxer: "mp4", "webm", "gif", "matroska"
    std::string videoCodec;  // FFmpeg's encoder: "libx264", "libvpx-vp9", "gif", "ffv1"
    std::string audioCodec;  // "aac", "libopus", "flac"; empty: no sound track
    bool lossless = false;   // every frame decodes to the very pixels the game drew
    bool paletted = false;   // 256 colours a frame (GIF)
    // Every how many updates a frame is kept: 1, but 2 for a GIF, whose frames last whole
    // hundredths of a second, and which viewers slow down to a tenth of a second a frame
    // when a frame asks for less than two hundredths: 30 frames a second (3 and 4
    // hundredths in turn) is the nearest to the game's 60 that plays at the game's pace.
    int updatesPerFrame = 1;
};

#endif
