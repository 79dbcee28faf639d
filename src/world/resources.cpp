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

namespace {

// Reads and drops `bytes` bytes; false when the file ends first.
bool skipBytes(PACKFILE* f, long bytes) {
    char buffer[4096];
    while (bytes > 0) {
        long want = bytes < static_cast<long>(sizeof buffer) ? bytes : static_cast<long>(sizeof buffer);
        if (pack_fread(buffer, want, f) != want) return false;
        bytes -= want;
    }
    return true;
}

// Walks the datafile's object list without loading it: Allegro's own loader trusts the
// sizes it reads and can crash on a file that was cut short, so those must be checked
// first. Returns what is wrong, or an empty text.
std::string datafileLayoutProblem(const char* path) {
    const std::string damaged = std::string("damaged datafile ") + path + ": ";
    PACKFILE* f = pack_fopen(path, F_READ_PACKED);
    if (!f) return std::string("cannot read the datafile ") + path;

    std::string problem;
    long count = 0;
    if (pack_mgetl(f) != DAT_MAGIC) {
        problem = damaged + "not an Allegro datafile";
    } else {
        count = pack_mgetl(f);
        if (pack_feof(f) || count < bitmapCount + sampleCount)
            problem = damaged + std::to_string(count < 0 ? 0 : count) + " objects, " +
                      std::to_string(bitmapCount + sampleCount) + " needed";
    }
    for (long i = 0; i < count && problem.empty(); ++i) {
        long type = pack_mgetl(f);
        // Properties (names and the like) come first; the game does not use them.
        while (type == DAT_PROPERTY && !pack_feof(f)) {
            pack_mgetl(f);
            long size = pack_mgetl(f);
            if (size < 0 || !skipBytes(f, size)) break;
            type = pack_mgetl(f);
        }
        long stored = pack_mgetl(f);
        pack_mgetl(f);  // the unpacked size
        if (pack_feof(f) || !skipBytes(f, stored < 0 ? -stored : stored)) {
            problem = damaged + "the file ends inside object " + std::to_string(i);
        } else if (i < bitmapCount + sampleCount) {
            bool wantBitmap = i < bitmapCount;
            if (type != (wantBitmap ? DAT_BITMAP : DAT_SAMPLE))
                problem = damaged + "object " + std::to_string(i) + " is not a " + (wantBitmap ? "picture" : "sound");
        }
    }
    pack_fclose(f);
    return problem;
}

}  // namespace

std::string gameWorld::resourceProblem() {
    int depth = screen ? bitmap_color_depth(screen) : get_color_depth();
    if (depth == 8)
        return "Korvath needs a colour depth of 15 bits or more; the screen has 8";

    std::string problem = datafileLayoutProblem(datafilePath);
    if (!problem.empty()) return problem;

    // The walk found the right kinds in the right places; Allegro must now agree.
    DATAFILE* data = load_datafile(datafilePath);
    if (!data) return std::string("cannot load the datafile ") + datafilePath;
    for (int i = 0; i < bitmapCount + sampleCount && problem.empty(); ++i) {
        bool wantBitmap = i < bitmapCount;
        if (data[i].type != (wantBitmap ? DAT_BITMAP : DAT_SAMPLE) || !data[i].dat)
            problem = std::string("damaged datafile ") + datafilePath + ": object " + std::to_string(i) +
                      " is not a " + (wantBitmap ? "picture" : "sound");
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
