// Datafiles with crafted objects after the game's 29, of every kind Allegro has a loader
// for (pictures, compiled and RLE sprites, sounds, fonts, MIDI tunes, nested datafiles):
// the game refuses each one Allegro could not load safely, and runs with the others.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "plugin/datafileFuzzFixture.h"
#include "world/scratchGame.h"
#include "datafile/datafileCheck.h"

namespace {

using namespace datafileFuzz;
using scratch::putLong;
using scratch::putWord;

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

const craftedCase loadableKindCases[] = {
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
};

// Named as the cases of the game's own objects are: one table of crafted fields, in two files.
INSTANTIATE_TEST_SUITE_P(Fields, CraftedDatafileTest, ::testing::ValuesIn(loadableKindCases), caseName);

}  // namespace
