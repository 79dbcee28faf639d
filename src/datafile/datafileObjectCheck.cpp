// Checks each kind of object Allegro's datafile loader can load: that every size it reads
// is backed by bytes in the chunk, and that the game's own pictures and sounds are usable.
#include "datafile/datafileObjectCheck.h"

#include <cstdint>

#include "datafile/datafileCheck.h"

namespace {

std::string text(long long n) { return std::to_string(n); }

// Bytes per stored pixel of a picture of `bits` (a negative depth is 32 bits with alpha),
// or 0 for a depth Allegro cannot load: its loader then fails half-way and frees the
// objects already loaded twice.
int pictureBytesPerPixel(long bits) {
    switch (bits) {
        case 8: return 1;
        case 15:
        case 16: return 2;
        case 24:
        case 32: return 3;
        case -32: return 4;
        default: return 0;
    }
}

}  // namespace

std::string datafileObjectCheck::tooManyPieces(const std::string& name) {
    return name + ": too many objects/glyphs";
}

// A picture (also the layout of both kinds of compiled sprite): depth, width, height, then
// the pixels. Pictures the game shows must have at least one pixel; any picture's pixels
// must be in the file, which is what justifies the memory Allegro gives it.
std::string datafileObjectCheck::pictureProblem(const std::string& name, fieldReader in, bool gamePicture,
                                                bool& alpha) {
    if (!in.has(6)) return name + " has no size";
    long bits = static_cast<int16_t>(in.word());
    long w = in.word(), h = in.word();
    int bytesPerPixel = pictureBytesPerPixel(bits);
    if (bytesPerPixel == 0) return name + ": " + text(bits) + " bits per pixel";
    if (gamePicture && (w < 1 || h < 1)) return name + " is " + text(w) + "x" + text(h);
    if (static_cast<long long>(in.left()) < static_cast<long long>(w) * h * bytesPerPixel)
        return name + ": pixels do not fit";
    alpha = bits < 0;
    return "";
}

// A sound: 8 or 16 bits (negative for stereo), a rate, a length in frames, the data. The
// game's own sounds must be playable: a rate and at least one frame.
std::string datafileObjectCheck::soundProblem(const std::string& name, fieldReader in, bool gameSound) {
    if (!in.has(8)) return name + " has no format";
    long bits = static_cast<int16_t>(in.word());
    bool stereo = bits < 0;
    if (stereo) bits = -bits;
    long rate = in.word();
    long frames = in.longWord();
    if (bits != 8 && bits != 16) return name + ": " + text(bits) + "-bit samples";
    if (gameSound && rate == 0) return name + ": rate of 0 Hz";
    if (frames < 0 || (gameSound && frames == 0)) return name + ": length of " + text(frames);
    if (static_cast<long long>(in.left()) < static_cast<long long>(frames) * (bits / 8) * (stereo ? 2 : 1))
        return name + ": data does not fit";
    return "";
}

// A font as Allegro's font loader reads it. A first word of 0 starts the current layout:
// ranges of characters, each with a depth byte (1 or 255: one bit a pixel; 0 or 8: 8 bits;
// 15, 16, 24 or 32: true colour, stored as 2, 2, 3 and 3 bytes), its first and last
// character and a width, height and pixels for every character. Any other first word is
// the height of a font of Allegro 3's: 8-pixel-wide glyphs of that many bytes when it is
// positive, glyphs of their own sizes at 8 bits when it is negative. Allegro trusts every
// count in them: no ranges leaves a font it crashes on when freeing it, a range whose end
// comes before its start or a glyph it cannot make fails half-way (and frees twice), a
// range of two thousand million characters runs for minutes.
std::string datafileObjectCheck::fontProblem(const std::string& name, fieldReader in, long& pieces) {
    const std::string cut = name + ": glyphs do not fit";
    if (!in.has(2)) return name + ": font has no header";
    long height = static_cast<int16_t>(in.word());
    if (height != 0) {
        // Allegro 3's fonts held 95 glyphs; Allegro makes 224 of them, reads past the end of
        // the chunk coming back empty. The 95 must be there to justify the memory.
        const long oldGlyphs = 95, madeGlyphs = 224;
        pieces += madeGlyphs;
        if (pieces > datafileCheck::maxPieces) return tooManyPieces(name);
        if (height > 0) return in.has(static_cast<size_t>(oldGlyphs * height)) ? "" : cut;
        // Glyphs of their own sizes: Allegro reads as many as it makes, so every glyph the
        // file starts must be whole; where the file ends, Allegro's reads come back empty.
        for (long g = 0; g < madeGlyphs && in.left() > 0; ++g) {
            if (!in.has(4)) return cut;
            long w = in.word(), h = in.word();
            if (static_cast<long long>(in.left()) < static_cast<long long>(w) * h) return cut;
            in.pos += static_cast<size_t>(w * h);
        }
        return "";
    }
    if (!in.has(2)) return name + ": font has no ranges";
    long ranges = in.word();
    if (ranges == 0) return name + ": font has no ranges";
    int kind = -1;         // 1 for one-bit glyphs, 0 for colour, for every range alike
    long glyphDepth = -1;  // the depth byte of the ranges that have glyphs
    for (long r = 0; r < ranges; ++r) {
        if (!in.has(9)) return cut;
        long depth = in.byte();
        long long first = in.longWord(), last = in.longWord();
        bool mono = depth == 1 || depth == 255;
        if (kind >= 0 && kind != (mono ? 1 : 0)) return name + ": mixed font glyph kinds";
        kind = mono ? 1 : 0;
        // Allegro keeps one past the last character in an int.
        if (last < first - 1 || last >= INT32_MAX) return name + ": backward font range";
        long long glyphs = last - first + 1;
        if (glyphs == 0) continue;  // dat writes empty ranges of any depth byte
        if (glyphs > static_cast<long long>(in.left() / 4)) return cut;
        int bytesPerPixel = mono ? 0 : depth == 0 || depth == 8 ? 1 : depth == 15 || depth == 16 ? 2
                                       : depth == 24 || depth == 32                     ? 3
                                                                                        : -1;
        if (bytesPerPixel < 0) return name + ": font glyphs of depth " + text(depth);
        if (glyphDepth >= 0 && glyphDepth != depth) return name + ": mixed font depths";
        glyphDepth = depth;
        pieces += static_cast<long>(glyphs);
        if (pieces > datafileCheck::maxPieces) return tooManyPieces(name);
        for (long long g = 0; g < glyphs; ++g) {
            if (!in.has(4)) return cut;
            long long w = in.word(), h = in.word();
            long long bytes = mono ? (w + 7) / 8 * h : w * h * bytesPerPixel;
            if (static_cast<long long>(in.left()) < bytes) return cut;
            in.pos += static_cast<size_t>(bytes);
        }
    }
    return "";
}

// A MIDI tune: its beat divisions, then 32 tracks, each a length and that many bytes.
// Allegro allocates each track's length before reading it; lengths past the end of the
// chunk come back from its reads as -1, which it skips.
std::string datafileObjectCheck::midiProblem(const std::string& name, fieldReader in, long& pieces) {
    if (!in.has(2)) return "";
    in.pos += 2;
    for (int track = 0; track < 32 && in.has(4); ++track) {
        long length = in.longWord();
        if (length <= 0) continue;
        if (static_cast<long>(in.left()) < length) return name + ": track " + text(track) + " does not fit";
        in.pos += static_cast<size_t>(length);
        if (++pieces > datafileCheck::maxPieces) return tooManyPieces(name);
    }
    return "";
}

// An RLE sprite: depth, width, height, the size of its runs in memory, then per row runs
// of pixels and of skipped pixels and an end-of-row marker. Allegro allocates the size it
// reads and then copies the rows into it as it meets them, for as many rows as the sprite
// is high, without looking at the size again: rows that do not end, or that take more
// room than the size, run past its memory. In the file a count takes 1, 2 or 4 bytes (8,
// 15 or 16, and 24 or 32 bits) and a pixel 1, 2, 3 or 4 (-32: with alpha); in memory
// every count and pixel takes 1, 2 or 4 bytes.
std::string datafileObjectCheck::rleProblem(const std::string& name, fieldReader in) {
    if (!in.has(10)) return name + " has no size";
    long bits = static_cast<int16_t>(in.word());
    long w = in.word(), h = in.word();
    long long size = in.longWord();
    int countBytes, pixelBytes;
    uint32_t endOfRow;
    switch (bits) {
        case 8: countBytes = 1, pixelBytes = 1, endOfRow = 0; break;
        case 15:
        case 16: countBytes = 2, pixelBytes = 2, endOfRow = 0xF81F; break;
        case 24:
        case 32: countBytes = 4, pixelBytes = 3, endOfRow = 0x00FF00FF; break;
        case -32: countBytes = 4, pixelBytes = 4, endOfRow = 0x00FF00FF; break;
        default: return name + ": " + text(bits) + " bits per pixel";
    }
    const std::string cut = name + ": sprite rows do not fit";
    const int signShift = 32 - 8 * countBytes;
    long long items = 0;  // counts, pixels and markers, as Allegro lays them out in memory
    for (long y = 0; y < h; ++y) {
        long x = 0;
        for (;;) {
            if (!in.has(static_cast<size_t>(countBytes))) return cut;
            uint32_t raw = in.littleEndian(countBytes);
            ++items;
            if (raw == endOfRow) break;
            long count = static_cast<int32_t>(raw << signShift) >> signShift;
            if (count < -w || count > w || (x += count < 0 ? -count : count) > w)
                return name + ": row " + text(y) + " too wide";
            if (count > 0) {
                if (!in.has(static_cast<size_t>(count * pixelBytes))) return cut;
                in.pos += static_cast<size_t>(count * pixelBytes);
                items += count;
            }
        }
    }
    const long long needed = items * (countBytes == 1 ? 1 : countBytes == 2 ? 2 : 4);
    // More room than the rows take is only justified by bytes that are in the file.
    if (size < needed || size > needed + static_cast<long long>(in.size))
        return name + ": wrong sprite size";
    return "";
}
