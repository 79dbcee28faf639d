// The sound track of a video file: the mixer's 800 pairs a frame cut into the blocks the
// audio encoder takes, in the sample layout it takes, stamped by the samples counted.
#ifndef GAMEHOST_SOUNDTRACK_H
#define GAMEHOST_SOUNDTRACK_H

#include <string>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;

class soundTrack {
public:
    soundTrack() = default;
    soundTrack(const soundTrack&) = delete;
    soundTrack& operator=(const soundTrack&) = delete;
    ~soundTrack();

    // Adds a stereo track at `rate` samples a second, encoded by `codecName`, to `file`
    // (before its header is written). False with a one-line `error`.
    bool open(AVFormatContext* file, const std::string& codecName, int rate, std::string& error);
    bool isOpen() const { return codec != nullptr; }

    // Left-right pairs, from -1 to 1; whole encoder blocks are encoded as they fill.
    bool add(const float* pairs, int count, std::string& error);
    // Encodes what is left and empties the encoder.
    bool finish(std::string& error);

private:
    bool encodeBlock(int pairs, std::string& error);

    AVFormatContext* file = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* block = nullptr;
    AVPacket* packet = nullptr;
    int blockPairs = 0;
    std::vector<float> waiting;  // pairs not yet encoded
    long long written = 0;       // pairs encoded so far: the next block's time stamp
};

#endif
