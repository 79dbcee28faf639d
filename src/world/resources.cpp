// The game's pictures and sounds: checked, copied out of the datafile, looked up by
// index, played, and released.
#include <cstring>
#include <string>

#include "world/gameWorld.h"
#include "world/settings.h"

const char* const datafilePath = "games/korvath/korvath.dat";

namespace {

const int bitmapCount = 24;
const int sampleCount = 5;
const int firstSample = bitmapCount;

}  // namespace

SAMPLE* gameWorld::copySample(const SAMPLE* source) {
    SAMPLE* copy = create_sample(source->bits, source->stereo, source->freq, source->len);
    // len counts sample frames: 16-bit data takes two bytes a value, stereo two values a frame.
    size_t bytes = source->len;
    if (source->bits != 8) bytes *= 2;
    if (source->stereo) bytes *= 2;
    std::memcpy(copy->data, source->data, bytes);
    return copy;
}

std::string gameWorld::resourceProblem() {
    int depth = screen ? bitmap_color_depth(screen) : get_color_depth();
    if (depth == 8)
        return "Korvath needs a colour depth of 15 bits or more; the screen has 8";

    DATAFILE* data = load_datafile(datafilePath);
    if (!data) return std::string("cannot read the datafile ") + datafilePath;

    int count = 0;
    while (data[count].type != DAT_END) ++count;
    std::string problem;
    if (count < bitmapCount + sampleCount) {
        problem = std::string("damaged datafile ") + datafilePath + ": " + std::to_string(count) +
                  " objects, " + std::to_string(bitmapCount + sampleCount) + " needed";
    } else {
        for (int i = 0; i < bitmapCount + sampleCount && problem.empty(); ++i) {
            bool wantBitmap = i < bitmapCount;
            if (data[i].type != (wantBitmap ? DAT_BITMAP : DAT_SAMPLE) || !data[i].dat)
                problem = std::string("damaged datafile ") + datafilePath + ": object " + std::to_string(i) +
                          " is not a " + (wantBitmap ? "picture" : "sound");
        }
    }
    unload_datafile(data);
    return problem;
}

void gameWorld::loadBitmaps() {
    DATAFILE* data = load_datafile(datafilePath);
    for (int i = 0; i < bitmapCount; ++i) {
        BITMAP* source = static_cast<BITMAP*>(data[i].dat);
        BITMAP* copy = create_bitmap(source->w, source->h);
        // blit converts between colour depths while copying.
        blit(source, copy, 0, 0, 0, 0, copy->w, copy->h);
        bitmaps[i] = copy;
    }
    unload_datafile(data);
}

void gameWorld::loadSamples() {
    DATAFILE* data = load_datafile(datafilePath);
    for (int i = firstSample; i < firstSample + sampleCount; ++i) {
        samples[i] = copySample(static_cast<SAMPLE*>(data[i].dat));
    }
    unload_datafile(data);
}

BITMAP* gameWorld::getBitmap(int index) const {
    auto found = bitmaps.find(index);
    return found == bitmaps.end() ? nullptr : found->second;
}

SAMPLE* gameWorld::getSample(int index) const {
    auto found = samples.find(index);
    return found == samples.end() ? nullptr : found->second;
}

void gameWorld::playSound(int index, int frequency) {
    if (soundListener) soundListener(index, frequency);
    SAMPLE* s = getSample(index);
    if (s) play_sample(s, soundVolume, 127, frequency, 0);
}

void gameWorld::releaseBitmaps() {
    for (auto& entry : bitmaps) destroy_bitmap(entry.second);
    bitmaps.clear();
}

void gameWorld::releaseSamples() {
    for (auto& entry : samples) destroy_sample(entry.second);
    samples.clear();
}
