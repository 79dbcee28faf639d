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
    int bytes = bits == 8 ? 1 : bits == 15 || bits == 16 ? 2 : 3;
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
        for (const object& o : objects) {
            bool packObject = o.packed || how == packedObjects || !o.packedChunk.empty();
            std::string chunk = !o.packedChunk.empty() ? o.packedChunk : packObject ? pack(o.payload) : o.payload;
            int64_t unpacked = static_cast<int64_t>(o.payload.size()) + o.unpackedDelta;
            body += o.properties + o.type;
            putLong(body, static_cast<unsigned long>(static_cast<int64_t>(chunk.size()) + o.storedDelta) & 0xFFFFFFFFul);
            putLong(body, static_cast<unsigned long>(packObject ? -unpacked : unpacked) & 0xFFFFFFFFul);
            body += chunk;
        }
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
    {"bpp -32", [](datafile& f) { picture(f, 5).payload = picturePayload(-32, 4, 4, 64); }, "bits per pixel", plain},
    {"bpp 12345", [](datafile& f) { picture(f, 5).payload = picturePayload(12345, 4, 4, 48); }, "bits per pixel", plain},
    {"bpp 8", [](datafile& f) { picture(f, 4).payload = picturePayload(8, 5, 5); }, "", plain},
    {"bpp 15", [](datafile& f) { picture(f, 4).payload = picturePayload(15, 5, 5); }, "", packedObjects},
    {"20000x20000", [](datafile& f) { picture(f, 0).payload = picturePayload(32, 20000, 20000, 30); }, "20000x20000", plain},
    {"65535x65535 packed", [](datafile& f) { picture(f, 0).payload = picturePayload(32, 65535, 65535, 300); }, "65535x65535", packedWhole},
    {"width 0", [](datafile& f) { picture(f, 1).payload = picturePayload(32, 0, 4); }, "0x4", plain},
    {"height 0", [](datafile& f) { picture(f, 1).payload = picturePayload(32, 4, 0); }, "4x0", plain},
    {"1025 wide", [](datafile& f) { picture(f, 2).payload = picturePayload(16, 1025, 1); }, "1025x1", plain},
    {"1024x2 is fine", [](datafile& f) { picture(f, 2).payload = picturePayload(24, 1024, 2); }, "", plain},
    {"pixels short", [](datafile& f) { picture(f, 6).payload.pop_back(); }, "pixels do not fit", plain},
    {"pixels long", [](datafile& f) { picture(f, 6).payload += "x"; }, "pixels do not fit", packedObjects},
    {"no picture header", [](datafile& f) { picture(f, 7).payload = "\x00\x20"; }, "has no size", plain},
    // Sounds: sample bits, lengths, rates, data against the length.
    {"12-bit sound", [](datafile& f) { sound(f, 24).payload = soundPayload(12, 22050, 10, 20); }, "12-bit", plain},
    {"0-bit sound", [](datafile& f) { sound(f, 25).payload = soundPayload(0, 22050, 10, 0); }, "0-bit", plain},
    {"negative length", [](datafile& f) { sound(f, 24).payload = soundPayload(16, 22050, -5, 0); }, "length of -5", plain},
    {"2^31 frames", [](datafile& f) { sound(f, 26).payload = soundPayload(16, 22050, 0x7FFFFFFF, 40); }, "length of 2147483647", plain},
    {"0 frames", [](datafile& f) { sound(f, 26).payload = soundPayload(8, 22050, 0, 0); }, "length of 0", plain},
    {"11 s at 4 kHz", [](datafile& f) { sound(f, 27).payload = soundPayload(8, 4000, 44000); }, "length of 44000", plain},
    {"10 s at 4 kHz is fine", [](datafile& f) { sound(f, 27).payload = soundPayload(8, 4000, 40000); }, "", packedWhole},
    {"rate 0", [](datafile& f) { sound(f, 28).payload = soundPayload(16, 0, 10); }, "rate of 0 Hz", plain},
    {"rate 65535", [](datafile& f) { sound(f, 28).payload = soundPayload(16, 65535, 10); }, "rate of 65535 Hz", plain},
    {"sound data short", [](datafile& f) { sound(f, 25).payload.pop_back(); }, "data does not fit", plain},
    {"sound data long", [](datafile& f) { sound(f, 25).payload += "xy"; }, "data does not fit", packedObjects},
    {"no sound header", [](datafile& f) { sound(f, 25).payload = "\xff\xf0\x56"; }, "has no format", plain},
    {"16-bit stereo", [](datafile& f) { sound(f, 24).payload = soundPayload(-16, 44100, 100); }, "", plain},
    // The two sizes of a chunk.
    {"stored size +1", [](datafile& f) { picture(f, 8).storedDelta = 1; }, "two sizes disagree", plain},
    {"stored size -1", [](datafile& f) { sound(f, 27).storedDelta = -1; }, "two sizes disagree", plain},
    {"unpacked size +1", [](datafile& f) { picture(f, 8).unpackedDelta = 1; }, "two sizes disagree", plain},
    {"both sizes +4", [](datafile& f) { picture(f, 8).unpackedDelta = picture(f, 8).storedDelta = 4; }, "picture 8", plain},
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
    {"binary data that unpacks to over 8 MB", [](datafile& f) {
         for (int k = 0; k < 3; ++k) {
             object extra{"", "DATA", std::string(144 * 29000, '\0')};  // just under 4 MB each
             extra.packedChunk = zeroBomb(144 * 29000);
             f.objects.push_back(extra);
         }
     }, "unpack to too much", plain},
    {"one packed object in a plain file", [](datafile& f) { sound(f, 26).packed = true; }, "", plain},
    // The object list: kinds, counts, extra objects.
    {"count 30 of 29", [](datafile& f) { f.countDelta = 1; }, "ends inside object 29", plain},
    {"count 28", [](datafile& f) { f.countDelta = -1; }, "28 objects, 29 needed", plain},
    {"count -1", [](datafile& f) { f.countDelta = -30; }, "0 objects, 29 needed", plain},
    {"count 2^31-1", [](datafile& f) { f.countDelta = 0x7FFFFFFF - 29; }, "too many", packedWhole},
    {"an uncounted object", [](datafile& f) { f.trailer = f.objects[0].type + std::string(16, 'x'); }, "after the last object", plain},
    {"a stray byte at the end", [](datafile& f) { f.trailer = "!"; }, "after the last object", packedWhole},
    {"the end marker as a type", [](datafile& f) { f.objects.push_back({"", std::string(4, '\xff'), "abc"}); }, "object 29", plain},
    {"a font after the sounds", [](datafile& f) { f.objects.push_back({"", "FONT", std::string(10, '\0')}); }, "unknown kind", plain},
    {"a nested datafile", [](datafile& f) { f.objects.push_back({"", "FILE", std::string(4, '\0')}); }, "unknown kind", plain},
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
    {"many properties", [](datafile& f) {
         for (int k = 0; k < 65; ++k) picture(f, 13).properties += property("XPOS", "1");
     }, "too many properties", plain},
    {"several good properties", [](datafile& f) {
         picture(f, 13).properties += property("ORIG", "city.bmp") + property("DATE", "1-01-2026, 10:00") + property("NAME", "");
     }, "", packedWhole},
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
    {"packed, over 8 MB inside", [] { writeFile("slh!" + zeroBomb(9 << 20)); }, "unpacks to over 8 MB"},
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
