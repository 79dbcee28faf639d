// Datafiles with one field crafted wrong in the game's own 29 objects, their chunk sizes,
// the object list or the properties: the game refuses each for what is wrong, or runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "plugin/datafileFuzzFixture.h"
#include "world/scratchGame.h"

namespace {

using namespace datafileFuzz;

// Runs one row of craftedCases: its craft function changes a fresh datafile, the result is turned
// into bytes in the row's packing, and the game is played on those bytes in a scratch folder.
TEST_P(CraftedDatafileTest, IsRefusedForWhatIsWrongOrRuns) {
    scratch::scratchFolder folder;
    const craftedCase& c = GetParam();
    datafile file;
    c.craft(file);
    outcome o = playOnBytes(folder, file.bytes(c.how), c.name);
    // An empty reason marks a file the game must accept, and then o.reason is printed if it did
    // not run.
    if (c.reason[0] == '\0') {
        EXPECT_TRUE(o.ran) << o.reason;
    } else {
        EXPECT_FALSE(o.ran);
        // Only a part of the message has to match, so a row names the fault it expects without
        // fixing the whole wording. This also catches a file refused for some other fault.
        EXPECT_NE(o.reason.find(c.reason), std::string::npos) << "reason: " << o.reason;
    }
}

// The index counts from the start of the object list for both helpers: pictures are 0 to 23 and
// sounds 24 to 28. Neither checks the kind or the range. The reference points into f.objects, so
// take it after any change to the length of that list.
object& picture(datafile& f, int i) { return f.objects[static_cast<size_t>(i)]; }
object& sound(datafile& f, int i) { return f.objects[static_cast<size_t>(i)]; }

// Each row holds a name, the change to make, a part of the expected reason (empty if the game must
// run) and the packing. Deltas are added to the true value when the file is written: a countDelta
// of -30 turns 29 objects into a count of -1. Sizes are chosen around integer limits too: 20000 x
// 20000 pixels at 4 bytes are 1,600,000,000 bytes, which fits in 32 bits, while 65535 x 65535 at 4
// bytes are 17,179,344,900, which does not.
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
         // Subtracting the payload's length makes both written sizes exactly 0x7FFFFFFF; a 48-byte
         // payload, for instance, gets a delta of 2147483599. The two deltas must be equal, or the
         // row would meet the check for disagreeing sizes instead.
         o.unpackedDelta = o.storedDelta = 0x7FFFFFFF - static_cast<int64_t>(o.payload.size());
     }, "too large", plain},
    {"both sizes past the end", [](datafile& f) {
         object& o = sound(f, 28);
         // Sound 28 is the last object, so no later bytes can fill the extra 1000 and the file
         // ends inside it. Picture 8 with both sizes raised by 4 fails differently, because it can
         // take bytes from picture 9.
         o.unpackedDelta = o.storedDelta = 1000;
     }, "ends inside sound 28", plain},
    {"packed stored +1", [](datafile& f) { picture(f, 10).storedDelta = 1; }, "two sizes disagree", packedObjects},
    {"packed stored -3", [](datafile& f) { picture(f, 10).storedDelta = -3; }, "two sizes disagree", packedObjects},
    {"packed unpacked +1", [](datafile& f) { picture(f, 10).unpackedDelta = 1; }, "picture 10", packedObjects},
    {"packed unpacked -1", [](datafile& f) { picture(f, 10).unpackedDelta = -1; }, "picture 10", packedObjects},
    {"packed unpacked 2^31", [](datafile& f) {
         object& o = sound(f, 24);
         // The written unpacked size becomes 2147483648, one more than a signed 32-bit integer can
         // hold. The stored size is left alone, as it describes the packed bytes.
         o.unpackedDelta = 0x80000000LL - static_cast<int64_t>(o.payload.size());
     }, "too large", packedObjects},
    {"binary data that unpacks to over 128 MB", [](datafile& f) {
         // Each object claims 144 * 330000 = 47,520,000 bytes. Two make 95,040,000 and stay below
         // 128 MB (134,217,728), while three make 142,560,000, so it is the total that is refused
         // and not a single object.
         for (int k = 0; k < 3; ++k) {
             object extra{"", "DATA", ""};
             // The payload is empty, so the delta is the whole unpacked size, and zeroBomb gets
             // the same number to keep the packed data in step with it.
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
         // These become objects 29 and 30. Well-formed objects beyond the 29 needed do not stop
         // the game.
         f.objects.push_back({"", "BMP ", picturePayload(32, 9, 9)});
         f.objects.push_back({property("NAME", "EXTRA"), "DATA", "extra"});
     }, "", packedWhole},
    {"a broken picture after the sounds", [](datafile& f) {
         // Objects after the sounds are checked as well, although the game needs only 29. The 243
         // is 9 x 9 x 3 bytes of pixels, so the depth of 7 is what gets reported.
         f.objects.push_back({"", "BMP ", picturePayload(7, 9, 9, 243)});
     }, "object 29: 7 bits", plain},
    {"a sound where a picture goes", [](datafile& f) { picture(f, 23) = sound(f, 24); }, "object 23 is not a picture", plain},
    {"a picture where a sound goes", [](datafile& f) { sound(f, 28) = picture(f, 0); }, "object 28 is not a sound", packedObjects},
    // Properties.
    {"property size -1", [](datafile& f) { picture(f, 0).properties = property("NAME", "A", -2); }, "bad property size", plain},
    {"property size 2^31-1", [](datafile& f) { picture(f, 0).properties = property("NAME", "A", 0x7FFFFFFE); }, "bad property size", plain},
    {"property past the end", [](datafile& f) {
         // Sound 28 must be the last object, or the bytes of a later one could stand in for the
         // missing property value.
         f.objects.resize(29);
         sound(f, 28) = {property("NAME", "", 3000), "SAMP", ""};
         // The property claims 3000 bytes, but the properties are only 20 bytes long and little
         // follows them, so reading the value runs off the end of the file.
         sound(f, 28).properties.resize(20);
     }, "ends inside sound 28", plain},
    {"property not UTF-8", [](datafile& f) { picture(f, 12).properties = property("NAME", "\xc3(bad"); }, "not text", plain},
    // Allegro keeps the first 64 and frees the rest.
    {"many properties", [](datafile& f) {
         // 65 is the smallest number that passes the limit of 64 whatever properties the picture
         // already had, since these are added to them.
         for (int k = 0; k < 65; ++k) picture(f, 13).properties += property("XPOS", "1");
     }, "", plain},
    {"several good properties", [](datafile& f) {
         // The empty NAME is a property of size 0, which must be accepted, unlike the size of -1
         // in the row above.
         picture(f, 13).properties += property("ORIG", "city.bmp") + property("DATE", "1-01-2026, 10:00") + property("NAME", "");
     }, "", packedWhole},
    // The file's own header.
    {"no objects but bytes", [](datafile& f) { f.objects.clear(); f.trailer = "x"; }, "0 objects", plain},
};

// Every row becomes a test of its own, named by caseName. GoogleTest needs these names to be
// unique, so rows that differ only in a sign, such as "stored size +1" and "stored size -1", must
// still get different names.
INSTANTIATE_TEST_SUITE_P(Fields, CraftedDatafileTest, ::testing::ValuesIn(craftedCases), caseName);

}  // namespace
