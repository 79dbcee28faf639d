// The entry of the video encoder's module (gamehost-video.so): a videoEncoder behind the
// frameEncoder the launcher knows, so that only this module links FFmpeg's libraries.
#include <new>

#include "frameEncoder.h"
#include "videoEncoder.h"

namespace {

class moduleEncoder : public frameEncoder {
public:
    bool open(const std::string& path, const videoFormat& format, int width, int height) override {
        return encoder.open(path, format, width, height);
    }
    bool addFrame(BITMAP* frame) override { return encoder.addFrame(frame); }
    bool addSound(const float* pairs, int count) override { return encoder.addSound(pairs, count); }
    bool finish() override { return encoder.finish(); }
    bool hasSound() const override { return encoder.hasSound(); }
    const std::string& error() const override { return encoder.error; }

private:
    videoEncoder encoder;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) frameEncoder* gamehostMakeFrameEncoder() {
    return new (std::nothrow) moduleEncoder();
}
