// The game's pictures and sounds: checked, copied out of the datafile, looked up by
// index, played, and released.
#include <cstring>
#include <memory>
#include <stdexcept>
#include <new>
#include <string>

#include "datafile/datafileCheck.h"
#include "datafile/datafileIndex.h"
#include "world/gameWorld.h"
#include "support/settings.h"

const char* const datafilePath = "games/korvath/korvath.dat";

SAMPLE* gameWorld::copySample(const SAMPLE* source) {
    SAMPLE* copy = create_sample(source->bits, source->stereo, source->freq, source->len);
    if (!copy) throw std::bad_alloc();
    // len counts sample frames: 16-bit data takes two bytes a value, stereo two values a frame.
    size_t bytes = source->len;
    if (source->bits != 8) bytes *= 2;
    if (source->stereo) bytes *= 2;
    std::memcpy(copy->data, source->data, bytes);
    return copy;
}

namespace {

struct datafileDeleter {
    void operator()(DATAFILE* d) const { unload_datafile(d); }
};
using loadedDatafile = std::unique_ptr<DATAFILE, datafileDeleter>;

// The load resourceProblem() made to see that Allegro agrees with the check. Unpacking the
// datafile is most of what starting a game costs, so the pictures and then the sounds are
// taken from this load instead of loads of their own, as long as the file is still the one
// it came from. A plain pointer: nothing to construct or destroy when the plug-in is loaded
// or unloaded.
DATAFILE* verifiedData = nullptr;

void dropVerifiedLoad() {
    if (verifiedData) unload_datafile(verifiedData);
    verifiedData = nullptr;
}

// Allegro turns a picture stored with alpha into the screen's depth as it loads it and
// drops the alpha on the way, unless told to keep it: kept, the picture stays at 32 bits
// with its alpha, which the game then turns into its transparent colour (alphaToMask).
DATAFILE* loadKeepingAlpha() {
    const int conversion = get_color_conversion();
    set_color_conversion(conversion &
                         ~(COLORCONV_32A_TO_8 | COLORCONV_32A_TO_15 | COLORCONV_32A_TO_16 | COLORCONV_32A_TO_24));
    DATAFILE* data = load_datafile(datafilePath);
    set_color_conversion(conversion);
    return data;
}

// The game draws its pictures masked: what a picture's alpha makes more than half
// transparent becomes the mask colour (magenta, which every depth's conversion keeps as
// that depth's mask colour), the rest opaque.
void alphaToMask(BITMAP* picture) {
    const int mask = bitmap_mask_color(picture);
    for (int y = 0; y < picture->h; ++y)
        for (int x = 0; x < picture->w; ++x) {
            int c = _getpixel32(picture, x, y);
            _putpixel32(picture, x, y, geta32(c) < 128 ? mask : makecol32(getr32(c), getg32(c), getb32(c)));
        }
}

}  // namespace

std::string gameWorld::resourceProblem() {
    int depth = screen ? bitmap_color_depth(screen) : get_color_depth();
    if (depth == 8)
        return "Korvath needs a colour depth of 15 bits or more; the screen has 8";

    // Allegro's loader must never see a file it cannot take: it crashes or stalls on them.
    std::string problem = datafileCheck::problem(datafilePath);
    if (!problem.empty()) return problem;

    // The check found the right kinds in the right places; Allegro must now agree, on the
    // same file (one swapped in meanwhile, a pipe say, is not opened).
    if (!datafileCheck::unchangedSinceCheck(datafilePath))
        return std::string("the datafile ") + datafilePath + " changed while it was read";
    dropVerifiedLoad();
    loadedDatafile data(loadKeepingAlpha());
    if (!data) return std::string("cannot load the datafile ") + datafilePath;
    for (int i = 0; i < picture::count + sound::count && problem.empty(); ++i) {
        bool wantBitmap = i < picture::count;
        if (data.get()[i].type != (wantBitmap ? DAT_BITMAP : DAT_SAMPLE) || !data.get()[i].dat)
            problem = std::string("damaged datafile ") + datafilePath + ": object " + std::to_string(i) +
                      " is not a " + (wantBitmap ? "picture" : "sound");
    }
    // A good load is kept for the pictures of the game that is about to be built.
    if (problem.empty()) verifiedData = data.release();
    return problem;
}

namespace {

// The load resourceProblem() verified, if the datafile is still the file it was made from
// (a file changed since is loaded, and checked, afresh); null otherwise. The caller owns it.
loadedDatafile takeVerifiedLoad() {
    loadedDatafile data(verifiedData);
    verifiedData = nullptr;
    if (data && !datafileCheck::unchangedSinceCheck(datafilePath)) data.reset();
    return data;
}

// The datafile as Allegro loads it, unloaded again however the caller leaves. A file that
// is not the one last checked (changed since, or never checked) is checked first.
loadedDatafile loadCheckedDatafile() {
    if (!datafileCheck::unchangedSinceCheck(datafilePath)) {
        std::string problem = datafileCheck::problem(datafilePath);
        if (!problem.empty()) throw std::runtime_error(problem);
    }
    DATAFILE* data = loadKeepingAlpha();
    // Said as the check says a datafile that will not load, so the host's line names the file.
    if (!data) throw std::runtime_error(std::string("cannot load the datafile ") + datafilePath);
    return loadedDatafile(data);
}

}  // namespace

void gameWorld::loadBitmaps() {
    loadedDatafile data = takeVerifiedLoad();
    if (!data) data = loadCheckedDatafile();
    for (int i = 0; i < picture::count; ++i) {
        BITMAP* source = static_cast<BITMAP*>(data.get()[i].dat);
        // The load is of the file the check last passed, which knows the pictures with alpha.
        if (datafileCheck::pictureHasAlpha(i) && bitmap_color_depth(source) == 32) alphaToMask(source);
        // The map's entry is made first: once the copy exists nothing may fail before the
        // map owns it, or a failure would leave the picture behind.
        BITMAP*& slot = bitmaps[i];
        if (bitmap_color_depth(source) == get_color_depth() && !is_sub_bitmap(source)) {
            // Loaded in the depth a copy would have: the picture itself is taken over (the
            // unload skips an emptied entry), which spares a copy and its fresh memory.
            slot = source;
            data.get()[i].dat = nullptr;
            continue;
        }
        slot = create_bitmap(source->w, source->h);
        if (!slot) {
            bitmaps.erase(i);
            throw std::bad_alloc();
        }
        // blit converts between colour depths while copying.
        blit(source, slot, 0, 0, 0, 0, slot->w, slot->h);
    }
    // The sounds come out of the same load: it is kept for loadSamples(), which follows
    // (the pictures taken over are emptied entries, which its unload skips).
    verifiedData = data.release();
}

void gameWorld::loadSamples() {
    loadedDatafile data = takeVerifiedLoad();
    if (!data) data = loadCheckedDatafile();
    for (int i = sound::first; i < sound::first + sound::count; ++i) {
        SAMPLE*& slot = samples[i];  // made before the copy, as for the pictures
        try {
            slot = copySample(static_cast<SAMPLE*>(data.get()[i].dat));
        } catch (...) {
            samples.erase(i);
            throw;
        }
    }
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
    SAMPLE* s = getSample(index);
    if (s) play_sample(s, soundVolume, 127, frequency, 0);
}

void gameWorld::releaseBitmaps() {
    // A world that failed before it took its pictures leaves no verified load behind.
    dropVerifiedLoad();
    for (auto& entry : bitmaps) destroy_bitmap(entry.second);
    bitmaps.clear();
}

void gameWorld::releaseSamples() {
    for (auto& entry : samples) destroy_sample(entry.second);
    samples.clear();
}
