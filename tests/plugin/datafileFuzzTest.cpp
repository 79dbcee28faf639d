// Damaged datafiles of every kind (cut short, bytes flipped, fields crafted, files that are
// not files): the game either refuses to start with a reason or runs, and never crashes,
// aborts or hangs on them. Every case is one file read once, so each ends by construction.
#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "plugin/korvathFixture.h"
#include "world/datafileCheck.h"
#include "world/scratchGame.h"
#include "world/tickProbe.h"

namespace {

using scratch::putLong;
using scratch::putWord;

// Allegro's LZSS, greedy: a reference wherever the next 3 to 18 bytes repeat bytes up to 64
// back (overlapping runs included), a literal elsewhere. Enough to drive every path of
// the game's reader.
std::string pack(const std::string& in) {
    const int ringSize = 4096, longest = 18;
    std::string out, group;
    int itemCount = 0;
    unsigned flags = 0;
    int r = ringSize - longest;
    auto flush = [&] {
        out += static_cast<char>(flags);
        out += group;
        group.clear();
        flags = 0;
        itemCount = 0;
    };
    size_t p = 0;
    while (p < in.size()) {
        size_t bestLength = 0, bestDistance = 0;
        for (size_t d = 1; d <= 64 && d <= p; ++d) {
            size_t n = 0;
            while (n < static_cast<size_t>(longest) && p + n < in.size() && in[p + n] == in[p + n - d]) ++n;
            if (n > bestLength) bestLength = n, bestDistance = d;
        }
        if (bestLength >= 3) {
            int from = (r - static_cast<int>(bestDistance)) & (ringSize - 1);
            group += static_cast<char>(from & 0xFF);
            group += static_cast<char>(((from >> 4) & 0xF0) | static_cast<int>(bestLength - 3));
            r = (r + static_cast<int>(bestLength)) & (ringSize - 1);
            p += bestLength;
        } else {
            flags |= 1u << itemCount;
            group += in[p++];
            r = (r + 1) & (ringSize - 1);
        }
        if (++itemCount == 8) flush();
    }
    if (itemCount > 0) flush();
    return out;
}

// A packed stream of `bytes` zeros (rounded up to a multiple of 144) in 9-byte groups of eight 18-byte references:
// about sixteen times smaller than what it unpacks to.
std::string zeroBomb(long bytes) {
    std::string group(1, '\0');
    for (int k = 0; k < 8; ++k) group += std::string("\x00\x0f", 2);
    std::string out;
    for (long made = 0; made < bytes; made += 8 * 18) out += group;
    return out;
}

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

std::string picturePayload(int bits, int w, int h, long pixelBytes) {
    std::string p;
    putWord(p, static_cast<unsigned>(bits) & 0xFFFF);
    putWord(p, static_cast<unsigned>(w) & 0xFFFF);
    putWord(p, static_cast<unsigned>(h) & 0xFFFF);
    for (long k = 0; k < pixelBytes; ++k) p += static_cast<char>((k * 7 + bits) & 0xFF);
    return p;
}
std::string picturePayload(int bits, int w, int h) {
    int bytes = bits == 8 ? 1 : bits == 15 || bits == 16 ? 2 : bits == -32 ? 4 : 3;
    return picturePayload(bits, w, h, static_cast<long>(w) * h * bytes);
}

std::string soundPayload(int bits, int rate, long frames, long dataBytes) {
    std::string p;
    putWord(p, static_cast<unsigned>(bits) & 0xFFFF);
    putWord(p, static_cast<unsigned>(rate) & 0xFFFF);
    putLong(p, static_cast<unsigned long>(frames) & 0xFFFFFFFFul);
    for (long k = 0; k < dataBytes; ++k) p += static_cast<char>(scratch::soundByte(bits, k));
    return p;
}
std::string soundPayload(int bits, int rate, long frames) {
    int sign = bits < 0 ? -1 : 1;
    return soundPayload(bits, rate, frames, frames * (sign * bits / 8) * (bits < 0 ? 2 : 1));
}

std::string property(const std::string& id, const std::string& value, int64_t sizeDelta = 0) {
    std::string p = "prop" + id;
    putLong(p, static_cast<unsigned long>(static_cast<int64_t>(value.size()) + sizeDelta) & 0xFFFFFFFFul);
    return p + value;
}

// One object as it stands in a list: properties, type, the two sizes, the chunk.
std::string objectBytes(const object& o, bool packAll) {
    bool packObject = o.packed || packAll || !o.packedChunk.empty();
    std::string chunk = !o.packedChunk.empty() ? o.packedChunk : packObject ? pack(o.payload) : o.payload;
    int64_t unpacked = static_cast<int64_t>(o.payload.size()) + o.unpackedDelta;
    std::string out = o.properties + o.type;
    putLong(out, static_cast<unsigned long>(static_cast<int64_t>(chunk.size()) + o.storedDelta) & 0xFFFFFFFFul);
    putLong(out, static_cast<unsigned long>(packObject ? -unpacked : unpacked) & 0xFFFFFFFFul);
    return out + chunk;
}

// A datafile nested in another: its object count (off by `countDelta`), then its objects.
std::string nestedPayload(const std::vector<object>& objects, int64_t countDelta = 0, bool packAll = false) {
    std::string p;
    putLong(p, static_cast<unsigned long>(static_cast<int64_t>(objects.size()) + countDelta) & 0xFFFFFFFFul);
    for (const object& o : objects) p += objectBytes(o, packAll);
    return p;
}

// `depth` datafiles, each inside the one before, the innermost holding one picture.
object nestedChain(int depth) {
    object inner{"", "BMP ", picturePayload(24, 2, 2)};
    for (int d = 0; d < depth; ++d) inner = {"", "FILE", nestedPayload({inner})};
    return inner;
}

// A font of Allegro's current layout, one character range per entry: a depth byte (1 for
// one bit a pixel), the first and last character, and glyphs of w x h with `glyphBytes`
// pixel bytes each (or as many as the depth takes).
struct fontRange {
    int depth;
    long first, last;
    int w, h;
    long glyphBytes = -1;
};
std::string fontPayload(const std::vector<fontRange>& ranges) {
    std::string p;
    putWord(p, 0);
    putWord(p, static_cast<unsigned>(ranges.size()));
    for (const fontRange& r : ranges) {
        p += static_cast<char>(r.depth);
        putLong(p, static_cast<unsigned long>(r.first) & 0xFFFFFFFFul);
        putLong(p, static_cast<unsigned long>(r.last) & 0xFFFFFFFFul);
        int bytesPerPixel = r.depth == 15 || r.depth == 16 ? 2 : r.depth == 24 || r.depth == 32 ? 3 : 1;
        long bytes = r.glyphBytes >= 0 ? r.glyphBytes
                     : r.depth == 1 || r.depth == 255 ? (r.w + 7) / 8 * r.h
                                    : static_cast<long>(r.w) * r.h * bytesPerPixel;
        for (long c = r.first; c <= r.last; ++c) {
            putWord(p, static_cast<unsigned>(r.w));
            putWord(p, static_cast<unsigned>(r.h));
            p += std::string(static_cast<size_t>(bytes), static_cast<char>(0x40 + c % 16));
        }
    }
    return p;
}

// An RLE sprite of `bits` with rows of one run of `solid` pixels then one of `skipped`,
// each row ended by its marker; `size` as stored (negative: the size the rows take).
std::string rlePayload(int bits, int w, int h, int solid, int skipped, long size = -1, bool ended = true) {
    int countBytes = bits == 8 ? 1 : bits == 15 || bits == 16 ? 2 : 4;
    int pixelBytes = bits == 8 ? 1 : bits == 15 || bits == 16 ? 2 : bits == -32 ? 4 : 3;
    unsigned long endOfRow = bits == 8 ? 0 : countBytes == 2 ? 0xF81F : 0x00FF00FF;
    auto count = [&](std::string& out, unsigned long v) {
        for (int k = 0; k < countBytes; ++k) out += static_cast<char>((v >> (8 * k)) & 0xFF);
    };
    std::string rows;
    for (int y = 0; y < h; ++y) {
        count(rows, static_cast<unsigned long>(solid));
        rows += std::string(static_cast<size_t>(solid * pixelBytes), '\x21');
        if (skipped > 0) count(rows, static_cast<unsigned long>(-skipped));
        if (ended) count(rows, endOfRow);
    }
    long items = static_cast<long>(h) * (2 + solid + (skipped > 0 ? 1 : 0));
    long memory = items * (countBytes == 1 ? 1 : countBytes == 2 ? 2 : 4);
    std::string p;
    putWord(p, static_cast<unsigned>(bits) & 0xFFFF);
    putWord(p, static_cast<unsigned>(w));
    putWord(p, static_cast<unsigned>(h));
    putLong(p, static_cast<unsigned long>(size < 0 ? memory : size) & 0xFFFFFFFFul);
    return p + rows;
}

// A MIDI tune: beat divisions, then 32 tracks of the lengths given (0 for the rest), each
// followed by `bytes[t]` bytes.
std::string midiPayload(const std::vector<long>& lengths, const std::vector<long>& bytes) {
    std::string p;
    putWord(p, 96);
    for (size_t t = 0; t < 32; ++t) {
        long length = t < lengths.size() ? lengths[t] : 0;
        putLong(p, static_cast<unsigned long>(length) & 0xFFFFFFFFul);
        p += std::string(static_cast<size_t>(t < bytes.size() ? bytes[t] : length > 0 ? length : 0), '\x90');
    }
    return p;
}

// A packed chunk whose first item refers to ring bytes nothing has written yet.
std::string unwrittenReference() {
    const int position = 4090;  // in the last 18 bytes of the ring
    return std::string(1, '\0') + static_cast<char>(position & 0xFF) + static_cast<char>((position >> 4) & 0xF0);
}

// The game's 29 objects (pictures of 16, 24 and 32 bits, sounds of every kind), each named
// as dat names them.
struct datafile {
    std::vector<object> objects;
    int64_t countDelta = 0;
    std::string trailer;  // bytes after the last object

    datafile() {
        static const int depths[3] = {16, 24, 32};
        for (int i = 0; i < 24; ++i)
            objects.push_back({property("NAME", "PICTURE_" + std::to_string(i)), "BMP ",
                               picturePayload(depths[i % 3], 3 + i % 5, 2 + i % 4)});
        for (int i = 0; i < 5; ++i) {
            const scratch::soundKind& k = scratch::testSounds[i];
            objects.push_back({property("NAME", "SOUND_" + std::to_string(i)), "SAMP",
                               soundPayload(k.stereo ? -k.bits : k.bits, k.freq, k.len)});
        }
    }

    std::string bytes(layout how) const {
        std::string body = "ALL.";
        putLong(body, static_cast<unsigned long>(static_cast<int64_t>(objects.size()) + countDelta) & 0xFFFFFFFFul);
        for (const object& o : objects) body += objectBytes(o, how == packedObjects);
        body += trailer;
        return how == packedWhole ? "slh!" + pack(body) : "slh." + body;
    }
};

// What became of one file: the reason the game gave for refusing it, or empty when it ran.
struct outcome {
    bool ran;
    std::string reason;
};

// Builds a game on what the scratch folder holds and checks that it is one of the two
// acceptable ends: a game that starts, or one that refuses with a one-line reason that fits
// the screen.
outcome playOn(const char* what) {
    savedOptions keep;
    int timersBefore = registeredTimers();
    outcome result{false, ""};
    {
        Korvath game;
        allegro_error[0] = '\0';
        if (game.world) {
            game.world->gameClock->setStopped(true);
            EXPECT_TRUE(game.Start()) << what;
            EXPECT_FALSE(game.Update()) << what;
            result.ran = true;
        } else {
            EXPECT_FALSE(game.Start()) << what;
            result.reason = allegro_error;
            EXPECT_FALSE(result.reason.empty()) << what << ": Start must say why it refuses";
            EXPECT_EQ(result.reason.find('\n'), std::string::npos) << what;
            EXPECT_LE(text_length(font, result.reason.c_str()), 640) << what << ": " << result.reason;
            EXPECT_EQ(registeredTimers(), timersBefore) << what;
        }
    }
    EXPECT_EQ(registeredTimers(), timersBefore) << what;
    return result;
}

// The same for `bytes` written as the datafile of `folder` (one folder serves many files).
outcome playOnBytes(const scratch::scratchFolder& folder, const std::string& bytes, const std::string& what) {
    folder.writeDatafile(bytes);
    return playOn(what.c_str());
}

const layout layouts[] = {plain, packedWhole, packedObjects};
const char* const layoutNames[] = {"plain", "packed whole", "packed objects"};

TEST(DatafileFuzzTest, EveryLayoutOfTheGoodFileRuns) {
    scratch::scratchFolder folder;
    for (layout how : layouts) {
        SCOPED_TRACE(layoutNames[how]);
        EXPECT_TRUE(playOnBytes(folder, datafile().bytes(how), layoutNames[how]).ran);
    }
}

TEST(DatafileFuzzTest, EveryCutIsRefusedAndSaysWhere) {
    scratch::scratchFolder folder;
    int cases = 0;
    for (layout how : layouts) {
        std::string whole = datafile().bytes(how);
        // Every byte of the head (magic, count, first header), then cuts spread over the rest.
        std::vector<size_t> cuts;
        for (size_t c = 0; c < 24; ++c) cuts.push_back(c);
        for (size_t c = 24; c < whole.size(); c += whole.size() / 45 + 1) cuts.push_back(c);
        cuts.push_back(whole.size() - 1);
        for (size_t cut : cuts) {
            std::string what = std::string(layoutNames[how]) + " cut at " + std::to_string(cut) + " of " +
                               std::to_string(whole.size());
            outcome o = playOnBytes(folder, whole.substr(0, cut), what);
            EXPECT_FALSE(o.ran) << what;
            if (how == plain && cut > 12) {
                EXPECT_NE(o.reason.find("ends inside"), std::string::npos) << what << ": " << o.reason;
            }
            ++cases;
        }
    }
    EXPECT_GT(cases, 180);
}

TEST(DatafileFuzzTest, ACutRightAfterTheObjectCountSaysSo) {
    scratch::scratchFolder folder;
    for (layout how : {plain, packedWhole}) {
        std::string whole = datafile().bytes(plain);
        std::string head = whole.substr(4, 8);  // "ALL." and the count of 29
        std::string file = how == plain ? "slh." + head : "slh!" + pack(head);
        outcome o = playOnBytes(folder, file, layoutNames[how]);
        EXPECT_NE(o.reason.find("ends after the object count"), std::string::npos) << o.reason;
        EXPECT_EQ(o.reason.find("29 needed"), std::string::npos) << o.reason;
    }
}

TEST(DatafileFuzzTest, FlippedBytesNeverCrashOrHang) {
    scratch::scratchFolder folder;
    std::mt19937 random(20261216);
    int ran = 0, refused = 0;
    for (layout how : layouts) {
        std::string good = datafile().bytes(how);
        for (int n = 0; n < 50; ++n) {
            std::string file = good;
            // One to three bytes, each changed by a non-zero mask.
            int flips = 1 + static_cast<int>(random() % 3);
            std::ostringstream what;
            what << layoutNames[how] << " flip";
            for (int k = 0; k < flips; ++k) {
                size_t at = random() % file.size();
                unsigned mask = 1 + random() % 255;
                file[at] = static_cast<char>(file[at] ^ mask);
                what << " " << at << "^" << mask;
            }
            outcome o = playOnBytes(folder, file, what.str());
            (o.ran ? ran : refused)++;
        }
    }
    // Both ends must be reached, or the flips test nothing.
    EXPECT_GT(ran, 10);
    EXPECT_GT(refused, 10);
}

// A crafted fault: what to change in the good file, and a word the reason must hold (empty
// when the file is good and the game must run).
struct craftedCase {
    const char* name;
    void (*craft)(datafile&);
    const char* reason;
    layout how;
};

std::ostream& operator<<(std::ostream& out, const craftedCase& c) { return out << c.name; }

class CraftedDatafileTest : public ::testing::TestWithParam<craftedCase> {};

TEST_P(CraftedDatafileTest, IsRefusedForWhatIsWrongOrRuns) {
    scratch::scratchFolder folder;
    const craftedCase& c = GetParam();
    datafile file;
    c.craft(file);
    outcome o = playOnBytes(folder, file.bytes(c.how), c.name);
    if (c.reason[0] == '\0') {
        EXPECT_TRUE(o.ran) << o.reason;
    } else {
        EXPECT_FALSE(o.ran);
        EXPECT_NE(o.reason.find(c.reason), std::string::npos) << "reason: " << o.reason;
    }
}

object& picture(datafile& f, int i) { return f.objects[static_cast<size_t>(i)]; }
object& sound(datafile& f, int i) { return f.objects[static_cast<size_t>(i)]; }

const craftedCase craftedCases[] = {
    // Pictures: bits per pixel, sizes, pixels against the size.
    {"bpp 7", [](datafile& f) { picture(f, 3).payload = picturePayload(7, 4, 4, 48); }, "7 bits per pixel", plain},
    {"bpp 0", [](datafile& f) { picture(f, 0).payload = picturePayload(0, 4, 4, 48); }, "0 bits per pixel", plain},
    {"bpp -32 is alpha", [](datafile& f) { picture(f, 5).payload = picturePayload(-32, 4, 4, 64); }, "", plain},
    {"bpp -32 without its alpha bytes", [](datafile& f) { picture(f, 5).payload = picturePayload(-32, 4, 4, 48); }, "pixels do not fit", plain},
    {"bpp -24", [](datafile& f) { picture(f, 5).payload = picturePayload(-24, 4, 4, 48); }, "-24 bits per pixel", plain},
    {"bpp -16", [](datafile& f) { picture(f, 5).payload = picturePayload(-16, 4, 4, 32); }, "-16 bits per pixel", packedObjects},
    {"bpp 12345", [](datafile& f) { picture(f, 5).payload = picturePayload(12345, 4, 4, 48); }, "bits per pixel", plain},
    {"bpp 8", [](datafile& f) { picture(f, 4).payload = picturePayload(8, 5, 5); }, "", plain},
    {"bpp 15", [](datafile& f) { picture(f, 4).payload = picturePayload(15, 5, 5); }, "", packedObjects},
    {"20000x20000", [](datafile& f) { picture(f, 0).payload = picturePayload(32, 20000, 20000, 30); }, "pixels do not fit", plain},
    {"65535x65535 packed", [](datafile& f) { picture(f, 0).payload = picturePayload(32, 65535, 65535, 300); }, "pixels do not fit", packedWhole},
    {"width 0", [](datafile& f) { picture(f, 1).payload = picturePayload(32, 0, 4); }, "0x4", plain},
    {"height 0", [](datafile& f) { picture(f, 1).payload = picturePayload(32, 4, 0); }, "4x0", plain},
    {"1025 wide is fine", [](datafile& f) { picture(f, 2).payload = picturePayload(16, 1025, 1); }, "", plain},
    {"1300x1000 is fine", [](datafile& f) { picture(f, 0).payload = picturePayload(24, 1300, 1000); }, "", packedObjects},
    {"1024x2 is fine", [](datafile& f) { picture(f, 2).payload = picturePayload(24, 1024, 2); }, "", plain},
    {"pixels short", [](datafile& f) { picture(f, 6).payload.pop_back(); }, "pixels do not fit", plain},
    {"pixels long", [](datafile& f) { picture(f, 6).payload += "x"; }, "", packedObjects},
    {"no picture header", [](datafile& f) { picture(f, 7).payload = "\x00\x20"; }, "has no size", plain},
    // Sounds: sample bits, lengths, rates, data against the length.
    {"12-bit sound", [](datafile& f) { sound(f, 24).payload = soundPayload(12, 22050, 10, 20); }, "12-bit", plain},
    {"0-bit sound", [](datafile& f) { sound(f, 25).payload = soundPayload(0, 22050, 10, 0); }, "0-bit", plain},
    {"negative length", [](datafile& f) { sound(f, 24).payload = soundPayload(16, 22050, -5, 0); }, "length of -5", plain},
    {"2^31 frames", [](datafile& f) { sound(f, 26).payload = soundPayload(16, 22050, 0x7FFFFFFF, 40); }, "data does not fit", plain},
    {"0 frames", [](datafile& f) { sound(f, 26).payload = soundPayload(8, 22050, 0, 0); }, "length of 0", plain},
    {"11 s at 4 kHz is fine", [](datafile& f) { sound(f, 27).payload = soundPayload(8, 4000, 44000); }, "", plain},
    {"12 s at 22050 Hz is fine", [](datafile& f) { sound(f, 24).payload = soundPayload(-16, 22050, 12 * 22050); }, "", packedObjects},
    {"10 s at 4 kHz is fine", [](datafile& f) { sound(f, 27).payload = soundPayload(8, 4000, 40000); }, "", packedWhole},
    {"rate 0", [](datafile& f) { sound(f, 28).payload = soundPayload(16, 0, 10); }, "rate of 0 Hz", plain},
    {"rate 65535 is fine", [](datafile& f) { sound(f, 28).payload = soundPayload(16, 65535, 10); }, "", plain},
    {"sound data short", [](datafile& f) { sound(f, 25).payload.pop_back(); }, "data does not fit", plain},
    {"sound data long", [](datafile& f) { sound(f, 25).payload += "xy"; }, "", packedObjects},
    {"no sound header", [](datafile& f) { sound(f, 25).payload = "\xff\xf0\x56"; }, "has no format", plain},
    {"16-bit stereo", [](datafile& f) { sound(f, 24).payload = soundPayload(-16, 44100, 100); }, "", plain},
    // The two sizes of a chunk.
    {"stored size +1", [](datafile& f) { picture(f, 8).storedDelta = 1; }, "two sizes disagree", plain},
    {"stored size -1", [](datafile& f) { sound(f, 27).storedDelta = -1; }, "two sizes disagree", plain},
    {"unpacked size +1", [](datafile& f) { picture(f, 8).unpackedDelta = 1; }, "two sizes disagree", plain},
    // Picture 8 takes the first bytes of picture 9's properties, leaving it without its type.
    {"both sizes +4", [](datafile& f) { picture(f, 8).unpackedDelta = picture(f, 8).storedDelta = 4; }, "object 9 is not a picture", plain},
    {"both sizes 2^31-1", [](datafile& f) {
         object& o = picture(f, 9);
         o.unpackedDelta = o.storedDelta = 0x7FFFFFFF - static_cast<int64_t>(o.payload.size());
     }, "too large", plain},
    {"both sizes past the end", [](datafile& f) {
         object& o = sound(f, 28);
         o.unpackedDelta = o.storedDelta = 1000;
     }, "ends inside sound 28", plain},
    {"packed stored +1", [](datafile& f) { picture(f, 10).storedDelta = 1; }, "two sizes disagree", packedObjects},
    {"packed stored -3", [](datafile& f) { picture(f, 10).storedDelta = -3; }, "two sizes disagree", packedObjects},
    {"packed unpacked +1", [](datafile& f) { picture(f, 10).unpackedDelta = 1; }, "picture 10", packedObjects},
    {"packed unpacked -1", [](datafile& f) { picture(f, 10).unpackedDelta = -1; }, "picture 10", packedObjects},
    {"packed unpacked 2^31", [](datafile& f) {
         object& o = sound(f, 24);
         o.unpackedDelta = 0x80000000LL - static_cast<int64_t>(o.payload.size());
     }, "too large", packedObjects},
    {"binary data that unpacks to over 128 MB", [](datafile& f) {
         for (int k = 0; k < 3; ++k) {
             object extra{"", "DATA", ""};
             extra.unpackedDelta = 144 * 330000;  // over 45 MB each: the third passes 128 MB
             extra.packedChunk = zeroBomb(extra.unpackedDelta);
             f.objects.push_back(extra);
         }
     }, "unpack to too much", plain},
    {"one packed object in a plain file", [](datafile& f) { sound(f, 26).packed = true; }, "", plain},
    // The object list: kinds, counts, extra objects.
    {"count 30 of 29", [](datafile& f) { f.countDelta = 1; }, "ends inside object 29", plain},
    {"count 28", [](datafile& f) { f.countDelta = -1; }, "28 objects, 29 needed", plain},
    {"count -1", [](datafile& f) { f.countDelta = -30; }, "0 objects, 29 needed", plain},
    {"count 2^31-1", [](datafile& f) { f.countDelta = 0x7FFFFFFF - 29; }, "too many", packedWhole},
    // Allegro stops reading after the last object counted.
    {"an uncounted object", [](datafile& f) { f.trailer = f.objects[0].type + std::string(16, 'x'); }, "", plain},
    {"a stray byte at the end", [](datafile& f) { f.trailer = "!"; }, "", packedWhole},
    {"the end marker as a type", [](datafile& f) { f.objects.push_back({"", std::string(4, '\xff'), "abc"}); }, "object 29", plain},
    {"a font of no ranges after the sounds", [](datafile& f) { f.objects.push_back({"", "FONT", std::string(10, '\0')}); }, "font has no ranges", plain},
    {"an empty nested datafile", [](datafile& f) { f.objects.push_back({"", "FILE", std::string(4, '\0')}); }, "", plain},
    {"a picture and binary data after the sounds", [](datafile& f) {
         f.objects.push_back({"", "BMP ", picturePayload(32, 9, 9)});
         f.objects.push_back({property("NAME", "EXTRA"), "DATA", "extra"});
     }, "", packedWhole},
    {"a broken picture after the sounds", [](datafile& f) {
         f.objects.push_back({"", "BMP ", picturePayload(7, 9, 9, 243)});
     }, "object 29: 7 bits", plain},
    {"a sound where a picture goes", [](datafile& f) { picture(f, 23) = sound(f, 24); }, "object 23 is not a picture", plain},
    {"a picture where a sound goes", [](datafile& f) { sound(f, 28) = picture(f, 0); }, "object 28 is not a sound", packedObjects},
    // Properties.
    {"property size -1", [](datafile& f) { picture(f, 0).properties = property("NAME", "A", -2); }, "bad property size", plain},
    {"property size 2^31-1", [](datafile& f) { picture(f, 0).properties = property("NAME", "A", 0x7FFFFFFE); }, "bad property size", plain},
    {"property past the end", [](datafile& f) {
         f.objects.resize(29);
         sound(f, 28) = {property("NAME", "", 3000), "SAMP", ""};
         sound(f, 28).properties.resize(20);
     }, "ends inside sound 28", plain},
    {"property not UTF-8", [](datafile& f) { picture(f, 12).properties = property("NAME", "\xc3(bad"); }, "not text", plain},
    // Allegro keeps the first 64 and frees the rest.
    {"many properties", [](datafile& f) {
         for (int k = 0; k < 65; ++k) picture(f, 13).properties += property("XPOS", "1");
     }, "", plain},
    {"several good properties", [](datafile& f) {
         picture(f, 13).properties += property("ORIG", "city.bmp") + property("DATE", "1-01-2026, 10:00") + property("NAME", "");
     }, "", packedWhole},
    // Objects after the sounds: Allegro loads them all, each with the loader of its kind.
    {"a picture of no pixels after the sounds", [](datafile& f) { f.objects.push_back({"", "BMP ", picturePayload(8, 0, 0)}); }, "", plain},
    {"compiled sprites after the sounds", [](datafile& f) {
         f.objects.push_back({"", "CMP ", picturePayload(-32, 3, 2, 24)});
         f.objects.push_back({"", "XCMP", picturePayload(16, 3, 2)});
     }, "", packedObjects},
    {"a compiled sprite of 12 bits", [](datafile& f) { f.objects.push_back({"", "XCMP", picturePayload(12, 3, 2, 12)}); }, "object 29: 12 bits per pixel", plain},
    {"kinds Allegro keeps as bytes", [](datafile& f) {
         f.objects.push_back({"", "PAL ", std::string(5, '\x3f')});
         f.objects.push_back({property("NAME", "GrabberInfo"), "info", "For internal use by the grabber"});
         f.objects.push_back({"", "FLIC", ""});
         f.objects.push_back({"", "WXYZ", std::string(40, '\xff')});
     }, "", plain},
    {"a sound of no frames and no rate after the sounds", [](datafile& f) { f.objects.push_back({"", "SAMP", soundPayload(8, 0, 0)}); }, "", plain},
    {"a 12-bit sound after the sounds", [](datafile& f) { f.objects.push_back({"", "SAMP", soundPayload(12, 8000, 4, 8)}); }, "object 29: 12-bit", plain},
    {"a sound after the sounds without its data", [](datafile& f) { f.objects.push_back({"", "SAMP", soundPayload(16, 8000, 100, 199)}); }, "object 29: data does not fit", plain},
    // Fonts.
    {"fonts of every glyph depth", [](datafile& f) {
         for (int depth : {1, 255, 0, 8, 15, 16, 24, 32})
             f.objects.push_back({"", "FONT", fontPayload({{depth, 32, 40, 5, 7}, {depth, 65, 66, 9, 2}})});
     }, "", packedObjects},
    {"a font range of no characters", [](datafile& f) { f.objects.push_back({"", "FONT", fontPayload({{144, 32, 31, 0, 0}})}); }, "", plain},
    {"a font range that runs backwards", [](datafile& f) { f.objects.push_back({"", "FONT", fontPayload({{8, 100, 50, 2, 2}})}); }, "object 29: backward font range", plain},
    {"a font range ending at the last int", [](datafile& f) {
         object font{"", "FONT", fontPayload({{8, 0x7FFFFFFE, 0x7FFFFFFE, 2, 2}})};
         font.payload.replace(9, 4, std::string("\x7f\xff\xff\xff", 4));  // the last character of the range
         f.objects.push_back(font);
     }, "object 29: backward font range", plain},
    {"a font range of two thousand million characters", [](datafile& f) {
         object font{"", "FONT", fontPayload({{8, 0, 0, 2, 2}})};
         font.payload.replace(9, 4, std::string("\x7f\xff\xff\xf0", 4));
         f.objects.push_back(font);
     }, "object 29: glyphs do not fit", plain},
    {"a font glyph larger than its bytes", [](datafile& f) { f.objects.push_back({"", "FONT", fontPayload({{8, 32, 33, 60000, 60000, 6}})}); }, "object 29: glyphs do not fit", plain},
    {"a one-bit font glyph short of a byte", [](datafile& f) { f.objects.push_back({"", "FONT", fontPayload({{1, 32, 32, 9, 3, 5}})}); }, "object 29: glyphs do not fit", plain},
    {"font glyphs of 7 bits", [](datafile& f) { f.objects.push_back({"", "FONT", fontPayload({{7, 32, 33, 2, 2, 4}})}); }, "font glyphs of depth 7", plain},
    {"a font of one-bit and colour glyphs", [](datafile& f) { f.objects.push_back({"", "FONT", fontPayload({{1, 32, 33, 8, 2}, {8, 65, 66, 2, 2}})}); }, "mixed font glyph kinds", plain},
    {"a font of glyphs of two depths", [](datafile& f) { f.objects.push_back({"", "FONT", fontPayload({{16, 32, 33, 2, 2}, {8, 65, 66, 2, 2}})}); }, "mixed font depths", plain},
    {"a font with no ranges word", [](datafile& f) { f.objects.push_back({"", "FONT", std::string(2, '\0')}); }, "object 29: font has no ranges", plain},
    {"an empty font chunk", [](datafile& f) { f.objects.push_back({"", "FONT", ""}); }, "object 29: font has no header", plain},
    {"an 8x6 font of Allegro 3", [](datafile& f) { f.objects.push_back({"", "FONT", std::string("\x00\x06", 2) + std::string(95 * 6, '\x18')}); }, "", packedWhole},
    {"an 8x6 font of Allegro 3 short of a glyph", [](datafile& f) { f.objects.push_back({"", "FONT", std::string("\x00\x06", 2) + std::string(94 * 6, '\x18')}); }, "glyphs do not fit", plain},
    {"a proportional font of Allegro 3", [](datafile& f) {
         std::string font("\xff\xff", 2);
         for (int c = 0; c < 95; ++c) font += std::string("\x00\x03\x00\x04", 4) + std::string(12, '\x07');
         f.objects.push_back({"", "FONT", font});
     }, "", plain},
    {"a proportional font of Allegro 3 with a glyph cut", [](datafile& f) {
         std::string font("\xff\xff", 2);
         for (int c = 0; c < 95; ++c) font += std::string("\x00\x03\x00\x04", 4) + std::string(12, '\x07');
         f.objects.push_back({"", "FONT", font + std::string("\x00\x05", 2)});
     }, "glyphs do not fit", plain},
    {"a font of over a million glyphs", [](datafile& f) {
         f.objects.push_back({"", "FONT", fontPayload({{8, 0, datafileCheck::maxPieces, 0, 0}})});
     }, "too many objects/glyphs", plain},
    // MIDI tunes.
    {"a MIDI tune", [](datafile& f) { f.objects.push_back({"", "MIDI", midiPayload({4, 0, 7}, {})}); }, "", packedObjects},
    {"a MIDI tune of no tracks, or a cut one", [](datafile& f) {
         f.objects.push_back({"", "MIDI", midiPayload({-5}, {})});
         f.objects.push_back({"", "MIDI", "\x00"});
         f.objects.push_back({"", "MIDI", midiPayload({3, 2}, {}).substr(0, 11)});
     }, "", plain},
    {"a MIDI track longer than the chunk", [](datafile& f) { f.objects.push_back({"", "MIDI", midiPayload({0, 0x7FFFFFFF}, {0, 10})}); }, "object 29: track 1 does not fit", plain},
    // RLE sprites.
    {"RLE sprites of every depth", [](datafile& f) {
         for (int bits : {8, 15, 16, 24, 32, -32}) f.objects.push_back({"", "RLE ", rlePayload(bits, 5, 3, 3, 2)});
     }, "", packedObjects},
    {"an RLE sprite with a row that does not end", [](datafile& f) { f.objects.push_back({"", "RLE ", rlePayload(32, 5, 1, 5, 0, -1, false)}); }, "object 29: sprite rows do not fit", plain},
    {"an RLE sprite short of rows", [](datafile& f) {
         object sprite{"", "RLE ", rlePayload(16, 5, 3, 4, 1)};
         sprite.payload[5] = 4;  // four rows high, three in the file
         f.objects.push_back(sprite);
     }, "object 29: sprite rows do not fit", plain},
    {"an RLE sprite whose rows need more than its size", [](datafile& f) { f.objects.push_back({"", "RLE ", rlePayload(24, 5, 2, 5, 0, 27)}); }, "object 29: wrong sprite size", plain},
    {"an RLE sprite of two thousand million bytes", [](datafile& f) { f.objects.push_back({"", "RLE ", rlePayload(8, 5, 2, 5, 0, 0x7FFFFF00)}); }, "object 29: wrong sprite size", plain},
    {"an RLE sprite with a row wider than the sprite", [](datafile& f) { f.objects.push_back({"", "RLE ", rlePayload(8, 5, 2, 4, 3)}); }, "object 29: row 0 too wide", plain},
    {"an RLE sprite of 7 bits", [](datafile& f) { f.objects.push_back({"", "RLE ", rlePayload(7, 5, 2, 5, 0)}); }, "object 29: 7 bits per pixel", plain},
    // Nested datafiles.
    {"a nested datafile of every kind", [](datafile& f) {
         std::vector<object> inner = {{property("NAME", "P"), "BMP ", picturePayload(-32, 3, 3)},
                                      {"", "SAMP", soundPayload(-16, 11025, 20)},
                                      {"", "FONT", fontPayload({{1, 32, 34, 6, 8}})},
                                      {"", "FILE", nestedPayload({{"", "DATA", "deep"}}, 0, true)}};
         f.objects.push_back({property("NAME", "SUB"), "FILE", nestedPayload(inner) + "skipped"});
         f.objects.push_back({"", "DATA", "after"});
     }, "", packedObjects},
    {"datafiles nested 16 deep", [](datafile& f) { f.objects.push_back(nestedChain(16)); }, "", plain},
    {"datafiles nested 17 deep", [](datafile& f) { f.objects.push_back(nestedChain(17)); }, "nested over 16 deep", packedWhole},
    {"a nested datafile of -1 objects", [](datafile& f) { f.objects.push_back({"", "FILE", nestedPayload({}, -1)}); }, "object 29: bad object count", plain},
    {"a nested datafile with no count", [](datafile& f) { f.objects.push_back({"", "FILE", "\0\0"}); }, "object 29: datafile has no count", plain},
    {"a nested datafile counting more objects than it holds", [](datafile& f) {
         f.objects.push_back({"", "FILE", nestedPayload({{"", "DATA", "x"}}, 1000000)});
     }, "object 29 ends inside object 29.1", plain},
    {"a broken picture in a nested datafile", [](datafile& f) {
         f.objects.push_back({"", "DATA", ""});
         f.objects.push_back({"", "FILE", nestedPayload({{"", "DATA", ""}, {"", "BMP ", picturePayload(7, 2, 2, 12)}})});
     }, "object 30.1: 7 bits per pixel", packedWhole},
    {"the end marker as a type in a nested datafile", [](datafile& f) {
         f.objects.push_back({"", "FILE", nestedPayload({{"", std::string(4, '\xff'), "abc"}})});
     }, "object 29.0: type with no loader", plain},
    // Packed data that refers to bytes the unpacking has not written: Allegro's ring holds
    // whatever its memory held there.
    {"a packed object reading unwritten bytes", [](datafile& f) {
         object o{"", "DATA", "abc"};
         o.packedChunk = unwrittenReference();
         f.objects.push_back(o);
     }, "object 29: bad packed data", plain},
    // The file's own header.
    {"no objects but bytes", [](datafile& f) { f.objects.clear(); f.trailer = "x"; }, "0 objects", plain},
};

std::string caseName(const ::testing::TestParamInfo<craftedCase>& info) {
    std::string name;
    for (char ch : std::string(info.param.name))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? std::string(1, ch)
                : ch == '+' ? std::string("plus")
                : ch == '-' ? std::string("minus")
                            : std::string("_");
    return name;
}

INSTANTIATE_TEST_SUITE_P(Fields, CraftedDatafileTest, ::testing::ValuesIn(craftedCases), caseName);

// Whole files that are not datafiles, or not files at all.
struct otherFileCase {
    const char* name;
    void (*make)();
    const char* reason;
};

void writeFile(const std::string& bytes) {
    std::ofstream out("games/korvath/korvath.dat", std::ios::binary);
    out << bytes;
}

const otherFileCase otherFiles[] = {
    {"missing", [] {}, "cannot read"},
    {"empty", [] { writeFile(""); }, "empty"},
    {"three bytes", [] { writeFile("slh"); }, "not an Allegro datafile"},
    {"no file magic", [] { writeFile("ALL.\0\0\0\x1d"); }, "not an Allegro datafile"},
    {"old datafile format", [] { writeFile(std::string("slh.all.\0\0\0\x1d", 12)); }, "not an Allegro datafile"},
    {"packed, no datafile magic", [] { writeFile("slh!" + pack("NOPE and more")); }, "not an Allegro datafile"},
    {"packed, nothing inside", [] { writeFile("slh!"); }, "not an Allegro datafile"},
    {"packed, over 128 MB inside", [] { writeFile("slh!" + zeroBomb(129L << 20)); }, "unpacks to over 128 MB"},
    {"a pipe", [] { ASSERT_EQ(mkfifo("games/korvath/korvath.dat", 0600), 0); }, "not a file"},
    {"a folder", [] { ASSERT_EQ(mkdir("games/korvath/korvath.dat", 0700), 0); }, "not a file"},
    {"a device", [] { ASSERT_EQ(symlink("/dev/zero", "games/korvath/korvath.dat"), 0); }, "not a file"},
};

TEST(DatafileFuzzTest, ThingsThatAreNotDatafilesAreRefused) {
    for (const otherFileCase& c : otherFiles) {
        SCOPED_TRACE(c.name);
        scratch::scratchFolder folder;
        c.make();
        outcome o = playOn(c.name);
        EXPECT_FALSE(o.ran);
        EXPECT_NE(o.reason.find(c.reason), std::string::npos) << o.reason;
    }
}

// The shipped file, packed by Allegro's own tool, cut and flipped: refused quickly by the
// check, never handed to Allegro's loader damaged.
TEST(DatafileFuzzTest, TheShippedFileCutOrFlippedInItsHead) {
    std::ifstream in(datafilePath, std::ios::binary);
    std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(shipped.size(), 1000u);
    scratch::scratchFolder folder;
    for (size_t cut : {size_t{3}, size_t{4}, size_t{9}, size_t{40}, shipped.size() / 3, shipped.size() - 1}) {
        std::string what = "shipped file cut at " + std::to_string(cut);
        EXPECT_FALSE(playOnBytes(folder, shipped.substr(0, cut), what).ran) << what;
    }
    // The first chunk header (the object count, the background's name and sizes) lies in
    // the first bytes of the packed stream.
    std::mt19937 random(7);
    for (int n = 0; n < 6; ++n) {
        std::string file = shipped;
        size_t at = 5 + random() % 40;
        file[at] = static_cast<char>(file[at] ^ (1 + random() % 255));
        playOnBytes(folder, file, "shipped file flipped at " + std::to_string(at));
    }
}

}  // namespace
