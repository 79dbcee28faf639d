// The bytes of BMP, TGA and WAV files as a host author's paint and sound programs write
// them, for the tests that pack such files into a datafile with Allegro's dat tool.
#ifndef KORVATH_TEST_MEDIAFILES_H
#define KORVATH_TEST_MEDIAFILES_H

#include <cstdint>
#include <functional>
#include <string>

#include "world/scratchGame.h"

namespace mediaFiles {

// Little-endian fields, as BMP, TGA and WAV files hold them.
inline void putLittle(std::string& out, unsigned long v, int bytes) {
    for (int k = 0; k < bytes; ++k) out += static_cast<char>((v >> (8 * k)) & 0xFF);
}

struct rgba {
    int r, g, b, a;
};
using paint = std::function<rgba(int x, int y)>;

// A 24-bit BMP, rows bottom-up and padded to four bytes.
inline std::string bmpFile(int w, int h, const paint& colour) {
    const unsigned long row = (static_cast<unsigned long>(w) * 3 + 3) & ~3ul;
    std::string pixels;
    for (int y = h - 1; y >= 0; --y) {
        std::string line;
        for (int x = 0; x < w; ++x) {
            rgba c = colour(x, y);
            line += static_cast<char>(c.b);
            line += static_cast<char>(c.g);
            line += static_cast<char>(c.r);
        }
        line.resize(row, '\0');
        pixels += line;
    }
    std::string file = "BM";
    putLittle(file, 54 + pixels.size(), 4);
    putLittle(file, 0, 4);
    putLittle(file, 54, 4);
    putLittle(file, 40, 4);
    putLittle(file, static_cast<unsigned long>(w), 4);
    putLittle(file, static_cast<unsigned long>(h), 4);
    putLittle(file, 1, 2);
    putLittle(file, 24, 2);
    putLittle(file, 0, 4);
    putLittle(file, pixels.size(), 4);
    putLittle(file, 2835, 4);
    putLittle(file, 2835, 4);
    putLittle(file, 0, 4);
    putLittle(file, 0, 4);
    return file + pixels;
}

// An uncompressed 32-bit TGA with 8 bits of alpha, rows bottom-up.
inline std::string tgaFile(int w, int h, const paint& colour) {
    std::string file(2, '\0');
    file += '\x02';                 // true colour, not compressed
    file += std::string(9, '\0');   // no colour map; origin 0, 0
    putLittle(file, static_cast<unsigned long>(w), 2);
    putLittle(file, static_cast<unsigned long>(h), 2);
    file += '\x20';  // 32 bits a pixel
    file += '\x08';  // 8 of them alpha
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            rgba c = colour(x, y);
            file += static_cast<char>(c.b);
            file += static_cast<char>(c.g);
            file += static_cast<char>(c.r);
            file += static_cast<char>(c.a);
        }
    return file;
}

// A sound as the tests make it: its kind and length, and the value of each of its samples
// (8-bit values unsigned, 16-bit ones signed, as WAV files keep them).
struct soundMade {
    int bits;
    bool stereo;
    int rate;
    long frames;
    int seed;

    long values() const { return frames * (stereo ? 2 : 1); }
    int value(long k) const {
        int v = scratch::soundByte(seed, k);
        return bits == 8 ? v : static_cast<int16_t>((v << 8) | scratch::soundByte(seed + 1, k));
    }
};

inline std::string wavFile(const soundMade& s) {
    const int channels = s.stereo ? 2 : 1, bytes = s.bits / 8;
    std::string data;
    for (long k = 0; k < s.values(); ++k) putLittle(data, static_cast<unsigned long>(s.value(k)) & 0xFFFF, bytes);
    std::string file = "RIFF";
    putLittle(file, 36 + data.size(), 4);
    file += "WAVEfmt ";
    putLittle(file, 16, 4);
    putLittle(file, 1, 2);  // PCM
    putLittle(file, static_cast<unsigned long>(channels), 2);
    putLittle(file, static_cast<unsigned long>(s.rate), 4);
    putLittle(file, static_cast<unsigned long>(s.rate * channels * bytes), 4);
    putLittle(file, static_cast<unsigned long>(channels * bytes), 2);
    putLittle(file, static_cast<unsigned long>(s.bits), 2);
    file += "data";
    putLittle(file, data.size(), 4);
    return file + data;
}

// A font picture as dat grabs one: glyph cells framed by the colour of the top-left pixel.
inline std::string fontPicture() {
    const int glyphs = 3, w = 5, h = 7;
    return bmpFile(1 + glyphs * (w + 1), h + 2, [](int x, int y) -> rgba {
        if (y == 0 || y == h + 1 || x % (w + 1) == 0) return {255, 255, 0, 255};
        return (x + y) % 2 ? rgba{255, 255, 255, 255} : rgba{0, 0, 0, 255};
    });
}

}  // namespace mediaFiles

#endif
