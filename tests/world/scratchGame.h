// Hand-made Allegro datafiles and a throw-away game folder, for tests that need the game
// to read a datafile other than the shipped one (other colour depths, every kind of
// sample, damaged files).
#ifndef KORVATH_TEST_SCRATCHGAME_H
#define KORVATH_TEST_SCRATCHGAME_H

#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "datafile/datafileIndex.h"

namespace scratch {

// Big-endian words, as Allegro's pack_mputl / pack_mputw write them.
inline void putLong(std::string& out, unsigned long v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}
inline void putWord(std::string& out, unsigned v) {
    out += static_cast<char>((v >> 8) & 0xFF);
    out += static_cast<char>(v & 0xFF);
}

// The colour of pixel (x, y) of test picture `seed`: every picture and every pixel differs.
struct rgb {
    int r, g, b;
};
inline rgb pictureColour(int seed, int x, int y) {
    return {(x * 29 + y * 7 + seed * 13 + 40) & 0xFF, (x * 5 + y * 31 + seed * 57) & 0xFF,
            (x * 11 + y * 3 + seed * 101 + 90) & 0xFF};
}

// Byte k of the sound data of test sample `seed`; never the same run of bytes twice.
inline unsigned char soundByte(int seed, long k) {
    return static_cast<unsigned char>((k * 131 + seed * 17 + 7 + (k >> 8)) & 0xFF);
}

inline int testPictureWidth(int index) { return 4 + index; }
inline int testPictureHeight(int index) { return 3 + (index * 5) % 7; }

// Writes an uncompressed datafile ("slh." then "ALL.", the object count and the objects),
// with no properties: the game reads objects by position only.
class datafileBytes {
public:
    // A picture stored at 16 (5-6-5), 24 or 32 bits per pixel.
    void addBitmap(int bits, int w, int h, int seed) {
        std::string payload;
        putWord(payload, static_cast<unsigned>(bits));
        putWord(payload, static_cast<unsigned>(w));
        putWord(payload, static_cast<unsigned>(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                rgb c = pictureColour(seed, x, y);
                if (bits == 16) {
                    unsigned word = ((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3);
                    payload += static_cast<char>(word & 0xFF);  // little-endian pixels
                    payload += static_cast<char>(word >> 8);
                } else {
                    payload += static_cast<char>(c.r);
                    payload += static_cast<char>(c.g);
                    payload += static_cast<char>(c.b);
                }
            }
        addObject("BMP ", payload);
    }

    // A sample of `len` frames, 8 or 16 bits, mono or stereo.
    void addSample(int bits, bool stereo, int freq, long len, int seed) {
        std::string payload;
        putWord(payload, static_cast<unsigned>(stereo ? -bits : bits) & 0xFFFF);
        putWord(payload, static_cast<unsigned>(freq));
        putLong(payload, static_cast<unsigned long>(len));
        long bytes = len * (bits / 8) * (stereo ? 2 : 1);
        for (long k = 0; k < bytes; ++k) payload += static_cast<char>(soundByte(seed, k));
        addObject("SAMP", payload);
    }

    void addObject(const char (&type)[5], const std::string& payload) {
        objects += std::string(type, 4);
        putLong(objects, payload.size());  // size in the file
        putLong(objects, payload.size());  // size once unpacked: the same, nothing is packed
        objects += payload;
        ++count;
    }

    std::string bytes() const {
        std::string out = "slh.ALL.";
        putLong(out, static_cast<unsigned long>(count));
        return out + objects;
    }

private:
    std::string objects;
    int count = 0;
};

// The kinds of the five test sounds, in datafile order (positions 24 to 28).
struct soundKind {
    int bits;
    bool stereo;
    int freq;
    long len;
};
inline const soundKind testSounds[5] = {
    {8, false, 11025, 301}, {8, true, 22050, 150}, {16, false, 8000, 257}, {16, true, 44100, 129},
    {8, true, 11025, 1},
};

// A datafile the game can run on: `pictures` pictures (depths 16, 24 and 32 in turn, every
// one of its own size) followed by the first `sounds` of the test sounds.
inline datafileBytes gameDatafile(int pictures = 24, int sounds = 5) {
    static const int depths[3] = {16, 24, 32};
    datafileBytes file;
    for (int i = 0; i < pictures; ++i)
        file.addBitmap(depths[i % 3], testPictureWidth(i), testPictureHeight(i), i);
    for (int i = 0; i < sounds && i < 5; ++i) {
        const soundKind& k = testSounds[i];
        file.addSample(k.bits, k.stereo, k.freq, k.len, sound::first + i);
    }
    return file;
}

// A temporary folder with games/korvath/ inside, made the working directory for the
// lifetime of the object; the previous working directory and the folder are restored.
class scratchFolder {
public:
    scratchFolder() {
        char here[4096];
        if (getcwd(here, sizeof here)) previous = here;
        char pattern[] = "/tmp/korvathTestXXXXXX";
        if (mkdtemp(pattern)) root = pattern;
        EXPECT_FALSE(root.empty()) << "cannot make a scratch folder";
        mkdir((root + "/games").c_str(), 0700);
        mkdir((root + "/games/korvath").c_str(), 0700);
        EXPECT_EQ(chdir(root.c_str()), 0);
    }
    ~scratchFolder() {
        EXPECT_EQ(chdir(previous.c_str()), 0);
        std::remove((root + "/games/korvath/korvath.dat").c_str());
        rmdir((root + "/games/korvath").c_str());
        rmdir((root + "/games").c_str());
        rmdir(root.c_str());
    }
    scratchFolder(const scratchFolder&) = delete;
    scratchFolder& operator=(const scratchFolder&) = delete;

    // Writes `bytes` as games/korvath/korvath.dat.
    void writeDatafile(const std::string& bytes) const {
        std::FILE* out = std::fopen("games/korvath/korvath.dat", "wb");
        ASSERT_NE(out, nullptr);
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), out), bytes.size());
        std::fclose(out);
    }

private:
    std::string previous;
    std::string root;
};

}  // namespace scratch

#endif
