// "Reduce flashing": a frame that would brighten the whole picture by more than a step is
// shown mixed with the picture before it, just bright enough to rise by the step.
#include "flashLimiter.h"

#include <cstdint>

namespace {

// Rec. 709 luminance weights, in ten-thousandths.
const int redWeight = 2126, greenWeight = 7152, blueWeight = 722;

// A little under the step, so that rounding each pixel never carries a frame past it.
const double aimBelow = 0.9;

}  // namespace

flashLimiter::~flashLimiter() {
    if (previous) destroy_bitmap(previous);
    if (mixed) destroy_bitmap(mixed);
}

void flashLimiter::setOn(bool on) {
    limiting = on;
    // The first frame after the choice changes has nothing to be compared with.
    started = false;
}

double flashLimiter::meanBrightness(BITMAP* picture) {
    if (!picture || picture->w <= 0 || picture->h <= 0) return 0;
    const int depth = bitmap_color_depth(picture);
    long long sum = 0;
    for (int y = 0; y < picture->h; ++y) {
        long long row = 0;
        if (depth == 32) {
            const std::uint32_t* pixel = reinterpret_cast<const std::uint32_t*>(picture->line[y]);
            for (int x = 0; x < picture->w; ++x) {
                int c = static_cast<int>(pixel[x]);
                row += redWeight * getr32(c) + greenWeight * getg32(c) + blueWeight * getb32(c);
            }
        } else {
            for (int x = 0; x < picture->w; ++x) {
                int c = getpixel(picture, x, y);
                row += redWeight * getr_depth(depth, c) + greenWeight * getg_depth(depth, c) +
                       blueWeight * getb_depth(depth, c);
            }
        }
        sum += row;
    }
    return static_cast<double>(sum) / 10000.0 / (static_cast<double>(picture->w) * picture->h);
}

bool flashLimiter::fits(BITMAP* frame) const {
    return previous && previous->w == frame->w && previous->h == frame->h &&
           bitmap_color_depth(previous) == bitmap_color_depth(frame);
}

void flashLimiter::remember(BITMAP* picture) {
    if (!limiting || picture == previous) return;
    if (!fits(picture)) {
        if (previous) destroy_bitmap(previous);
        previous = create_bitmap_ex(bitmap_color_depth(picture), picture->w, picture->h);
        if (!previous) return;
    }
    blit(picture, previous, 0, 0, 0, 0, picture->w, picture->h);
}

// Each channel of `into` is `from` moved `share` of the way to `to`: the mean brightness,
// being a weighted sum of the channels, moves the same share of the way. In 32 bits the
// channels move; in fewer, that share of the pixels does.
void flashLimiter::blend(BITMAP* from, BITMAP* to, double share, unsigned salt, BITMAP* into) {
    const int depth = bitmap_color_depth(to);
    const int weight = static_cast<int>(share * 65536.0);
    auto mix = [weight](int a, int b) { return a + (((b - a) * weight) >> 16); };
    for (int y = 0; y < to->h; ++y) {
        if (depth == 32) {
            const std::uint32_t* a = reinterpret_cast<const std::uint32_t*>(from->line[y]);
            const std::uint32_t* b = reinterpret_cast<const std::uint32_t*>(to->line[y]);
            std::uint32_t* out = reinterpret_cast<std::uint32_t*>(into->line[y]);
            for (int x = 0; x < to->w; ++x) {
                int ca = static_cast<int>(a[x]), cb = static_cast<int>(b[x]);
                out[x] = static_cast<std::uint32_t>(makecol32(mix(getr32(ca), getr32(cb)), mix(getg32(ca), getg32(cb)),
                                                              mix(getb32(ca), getb32(cb))));
            }
            continue;
        }
        // With fewer bits a channel cannot move by a small share at all: a share of the
        // pixels, spread evenly and others each time (`salt`), takes the new picture and
        // the others keep the old one.
        for (int x = 0; x < to->w; ++x) {
            unsigned spread = (static_cast<unsigned>(x) * 2654435761u) ^ (static_cast<unsigned>(y) * 40503u * 2246822519u);
            spread = ((spread + salt * 3266489917u) ^ (spread >> 15)) * 668265263u;
            spread = (spread ^ (spread >> 13)) & 0xffffu;
            bool taken = spread < static_cast<unsigned>(share * 65536.0);
            putpixel(into, x, y, getpixel(taken ? to : from, x, y));
        }
    }
}

BITMAP* flashLimiter::shown(BITMAP* frame) {
    if (!frame || (!limiting && !measuring)) return frame;
    double wanted = meanBrightness(frame);
    BITMAP* result = frame;
    double now = wanted;
    if (limiting && started && fits(frame) && wanted - last > largestStep) {
        if (!mixed || mixed->w != frame->w || mixed->h != frame->h ||
            bitmap_color_depth(mixed) != bitmap_color_depth(frame)) {
            if (mixed) destroy_bitmap(mixed);
            mixed = create_bitmap_ex(bitmap_color_depth(frame), frame->w, frame->h);
        }
        if (mixed) {
            // In fewer bits a channel rounds by more than the step allows: a smaller share
            // then, and at worst the picture before once more.
            double share = largestStep * aimBelow / (wanted - last);
            now = last;
            result = previous;
            for (int attempt = 0; attempt < 4; ++attempt) {
                blend(previous, frame, share, ++mixes, mixed);
                double got = meanBrightness(mixed);
                if (got - last <= largestStep) {
                    result = mixed;
                    now = got;
                    break;
                }
                share *= largestStep * aimBelow / (got - last);
            }
        }
    }
    if (started && now - last > rise) rise = now - last;
    last = now;
    started = true;
    remember(result);
    return result;
}
