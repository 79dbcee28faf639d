// Datafiles built field by field for the fuzz tests, and what the game made of each: the
// good file every case starts from, its three layouts, and the crafted-field case table.
#ifndef KORVATH_TEST_DATAFILEFUZZFIXTURE_H
#define KORVATH_TEST_DATAFILEFUZZFIXTURE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "world/scratchGame.h"

namespace datafileFuzz {

// Allegro's LZSS, greedy: a reference wherever the next 3 to 18 bytes repeat bytes up to 64
// back (overlapping runs included), a literal elsewhere. Enough to drive every path of
// the game's reader.
std::string pack(const std::string& in);

// A packed stream of `bytes` zeros (rounded up to a multiple of 144) in 9-byte groups of eight 18-byte references:
// about sixteen times smaller than what it unpacks to.
std::string zeroBomb(long bytes);

// One object as written in the file, every field settable: its properties, its type, the
// two sizes of its chunk and the chunk itself.
struct object {
    std::string properties;
    std::string type;
    std::string payload;
    bool packed = false;
    int64_t storedDelta = 0;   // added to the size in the file
    int64_t unpackedDelta = 0; // added to the size once unpacked (before the sign of packing)
    std::string packedChunk{}; // when set, the chunk as packed, unpacking to `payload`'s size
};

enum layout { plain, packedWhole, packedObjects };

// A picture's chunk: depth, width, height, then `pixelBytes` bytes of pixels (or as many
// as the depth takes).
std::string picturePayload(int bits, int w, int h, long pixelBytes);
std::string picturePayload(int bits, int w, int h);
// A sound's chunk: bits (negative for stereo), rate, frames, then `dataBytes` bytes of
// samples (or as many as the frames take).
std::string soundPayload(int bits, int rate, long frames, long dataBytes);
std::string soundPayload(int bits, int rate, long frames);
// A property of `value`, its size field off by `sizeDelta`.
std::string property(const std::string& id, const std::string& value, int64_t sizeDelta = 0);

// One object as it stands in a list: properties, type, the two sizes, the chunk.
std::string objectBytes(const object& o, bool packAll);

// The game's 29 objects (pictures of 16, 24 and 32 bits, sounds of every kind), each named
// as dat names them.
struct datafile {
    std::vector<object> objects;
    int64_t countDelta = 0;
    std::string trailer;  // bytes after the last object

    datafile();
    std::string bytes(layout how) const;
};

// What became of one file: the reason the game gave for refusing it, or empty when it ran.
struct outcome {
    bool ran;
    std::string reason;
};

// Builds a game on what the scratch folder holds and checks that it is one of the two
// acceptable ends: a game that starts, or one that refuses with a one-line reason that fits
// the screen.
outcome playOn(const char* what);

// The same for `bytes` written as the datafile of `folder` (one folder serves many files).
outcome playOnBytes(const scratch::scratchFolder& folder, const std::string& bytes, const std::string& what);

// A crafted fault: what to change in the good file, and a word the reason must hold (empty
// when the file is good and the game must run).
struct craftedCase {
    const char* name;
    void (*craft)(datafile&);
    const char* reason;
    layout how;
};

std::ostream& operator<<(std::ostream& out, const craftedCase& c);

class CraftedDatafileTest : public ::testing::TestWithParam<craftedCase> {};

// A test name made of a case's name: letters and digits kept, + and - spelt out.
std::string caseName(const ::testing::TestParamInfo<craftedCase>& info);

}  // namespace datafileFuzz

#endif
