// The world's pictures and sounds: which indices hold what, that they are faithful copies
// of the datafile in the current colour depth, every kind of sample copied whole, and
// their release.
#include <allegro.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstring>
#include <exception>
#include <stdexcept>
#include <set>
#include <ostream>
#include <string>

#include "play/timer.h"
#include "datafile/datafileIndex.h"
#include "world/gameWorld.h"
#include "world/pictureCheck.h"
#include "world/scratchGame.h"

namespace {

// The whole sound of a sample, in bytes, worked out from its kind.
long soundBytes(const SAMPLE* s) { return static_cast<long>(s->len) * (s->bits / 8) * (s->stereo ? 2 : 1); }

// Owns a loaded datafile. unload_datafile frees the objects together with the array, so a BITMAP
// or SAMPLE pointer taken from data[i].dat is good only while the loadedDatafile holding it is
// alive.
struct datafileDeleter {
    void operator()(DATAFILE* d) const {
        if (d) unload_datafile(d);
    }
};
using loadedDatafile = std::unique_ptr<DATAFILE, datafileDeleter>;

// Compares every copy with the object at the same position of `data`.
void expectFaithfulCopies(const gameWorld& world, DATAFILE* data) {
    // One index serves both sides: the position of an object in the datafile is also its key in
    // the world's tables. Pictures fill the positions from 0, and sounds follow from sound::first.
    for (int i = 0; i < picture::count; ++i) {
        SCOPED_TRACE("picture " + std::to_string(i));
        BITMAP* source = static_cast<BITMAP*>(data[i].dat);
        BITMAP* copy = world.getBitmap(i);
        // A missing copy ends the helper here, before the lines below dereference it. The ASSERT
        // returns only from this function, so the calling test carries on with its own later
        // checks.
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, source);
        // The depth is read at the time of the check, so the world must have been built under the
        // depth that is current now.
        EXPECT_EQ(bitmap_color_depth(copy), get_color_depth());
        // A sub-bitmap borrows its parent's pixels, so it would be left dangling once the parent
        // is destroyed.
        EXPECT_FALSE(is_sub_bitmap(copy));
        // Raw pixel values are compared, which means something only if both bitmaps have the same
        // depth. The datafile must therefore be loaded with Allegro's conversion on whenever its
        // pictures are stored in other depths.
        EXPECT_EQ(firstDifference(copy, source), "");
    }
    for (int i = sound::first; i < sound::first + sound::count; ++i) {
        SCOPED_TRACE("sound " + std::to_string(i));
        SAMPLE* source = static_cast<SAMPLE*>(data[i].dat);
        SAMPLE* copy = world.getSample(i);
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, source);
        EXPECT_NE(copy->data, source->data);
        EXPECT_EQ(copy->bits, source->bits);
        EXPECT_EQ(copy->stereo, source->stereo);
        EXPECT_EQ(copy->freq, source->freq);
        EXPECT_EQ(copy->len, source->len);
        // The length is in bytes, while `len` counts frames: 129 frames of 16-bit stereo make 129
        // x 2 x 2 = 516 bytes.
        EXPECT_EQ(std::memcmp(copy->data, source->data, soundBytes(source)), 0);
    }
}

// A world built on the shipped datafile in the run folder, its tick stopped.
class ShippedResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = new gameWorld();
        world->gameClock->setStopped(true);
    }
    // GoogleTest runs this even when an ASSERT ended the test body early, which is why the tests
    // can use the raw pointer without deleting it themselves.
    void TearDown() override { delete world; }
    gameWorld* world = nullptr;
};

// Whole key sets are compared, so a surplus entry fails the test just as a missing one does.
TEST_F(ShippedResourcesTest, PicturesLiveUnder0To23AndSoundsUnder24To28) {
    std::set<int> pictureKeys, soundKeys;
    for (const auto& entry : world->bitmaps) pictureKeys.insert(entry.first);
    for (const auto& entry : world->samples) soundKeys.insert(entry.first);
    std::set<int> wantedPictures, wantedSounds;
    for (int i = 0; i < picture::count; ++i) wantedPictures.insert(i);
    for (int i = sound::first; i < sound::first + sound::count; ++i) wantedSounds.insert(i);
    EXPECT_EQ(pictureKeys, wantedPictures);
    EXPECT_EQ(soundKeys, wantedSounds);

    // Pictures and sounds share one numbering but not one table, so asking for the wrong kind at a
    // valid index must give null and not an object of the other type.
    for (int i = 0; i < picture::count; ++i) {
        EXPECT_NE(world->getBitmap(i), nullptr) << i;
        EXPECT_EQ(world->getSample(i), nullptr) << i;
    }
    for (int i = sound::first; i < sound::first + sound::count; ++i) {
        EXPECT_NE(world->getSample(i), nullptr) << i;
        EXPECT_EQ(world->getBitmap(i), nullptr) << i;
    }
    // Just below the first index, just past the last one (24 + 5 = 29), and far outside.
    for (int outside : {-1, sound::first + sound::count, 1000}) {
        EXPECT_EQ(world->getBitmap(outside), nullptr) << outside;
        EXPECT_EQ(world->getSample(outside), nullptr) << outside;
    }
}

TEST_F(ShippedResourcesTest, CopiesMatchTheDatafileLoadedDirectly) {
    loadedDatafile data(load_datafile(datafilePath));
    ASSERT_NE(data, nullptr);
    expectFaithfulCopies(*world, data.get());
}

TEST_F(ShippedResourcesTest, EveryCopyIsAnObjectOfItsOwn) {
    std::set<const void*> seen;
    // insert() reports false in `second` when the pointer is already in the set, so two keys
    // sharing one object fail here, with the later key printed.
    for (const auto& entry : world->bitmaps) EXPECT_TRUE(seen.insert(entry.second).second) << entry.first;
    for (const auto& entry : world->samples) EXPECT_TRUE(seen.insert(entry.second).second) << entry.first;
    // 24 pictures and 5 sounds.
    EXPECT_EQ(seen.size(), 29u);
}

TEST_F(ShippedResourcesTest, ReleasingEmptiesBothTables) {
    world->releaseBitmaps();
    world->releaseSamples();
    EXPECT_TRUE(world->bitmaps.empty());
    EXPECT_TRUE(world->samples.empty());
    // A lookup in an emptied table must still answer null.
    EXPECT_EQ(world->getBitmap(0), nullptr);
    EXPECT_EQ(world->getSample(sound::first), nullptr);
    // The teardown releases again and must find nothing left to destroy.
}

// The datafile is loaded before the switch to 16 bits, so its pictures and the world's differ in
// depth. That is why only sizes are compared here and not pixels.
TEST(ShippedResourcesDepthTest, ASixteenBitScreenGetsSixteenBitCopiesOfTheSameSize) {
    loadedDatafile data(load_datafile(datafilePath));
    ASSERT_NE(data, nullptr);
    set_color_depth(16);
    // The depth has to be 16 only while the constructor makes its copies. It goes back to 32
    // straight afterwards, because it is a global setting that later tests also see.
    gameWorld* world = new gameWorld();
    set_color_depth(32);
    world->gameClock->setStopped(true);
    for (int i = 0; i < picture::count; ++i) {
        SCOPED_TRACE("picture " + std::to_string(i));
        BITMAP* source = static_cast<BITMAP*>(data.get()[i].dat);
        BITMAP* copy = world->getBitmap(i);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(bitmap_color_depth(copy), 16);
        EXPECT_EQ(copy->w, source->w);
        EXPECT_EQ(copy->h, source->h);
    }
    delete world;
}

// A world built on a datafile made by the test, in a scratch working folder: pictures
// of every size and of 16, 24 and 32 bits, and one sample of each kind.
class ScratchResourcesTest : public ::testing::Test {
protected:
    // Only the file is written here. The world is left to build(), so that a test can first change
    // the colour depth, the colour conversion or the file itself.
    void SetUp() override { folder.writeDatafile(scratch::gameDatafile().bytes()); }
    // The world goes first, while the scratch folder is still the working directory. The
    // conversion mode is global to Allegro, so it is put back here for the sake of the test that
    // turns it off, even if that test fails halfway.
    void TearDown() override {
        delete world;
        set_color_conversion(COLORCONV_TOTAL);
    }
    // Call this once per test: a second call would overwrite `world` without deleting the first
    // one.
    void build() {
        world = new gameWorld();
        world->gameClock->setStopped(true);
    }
    // As a member it is constructed before SetUp and destroyed after TearDown, so the working
    // directory is the scratch folder for the world's whole life.
    scratch::scratchFolder folder;
    gameWorld* world = nullptr;
};

TEST_F(ScratchResourcesTest, CopiesMatchTheDatafileLoadedDirectly) {
    build();
    loadedDatafile data(load_datafile(datafilePath));
    ASSERT_NE(data, nullptr);
    expectFaithfulCopies(*world, data.get());
    for (int i = 0; i < picture::count; ++i) {
        // Every test picture has a width of its own, so a copy stored under the wrong index shows
        // up. Picture 10, for example, is 4 + 10 = 14 wide and 3 + 50 % 7 = 4 high.
        EXPECT_EQ(world->getBitmap(i)->w, scratch::testPictureWidth(i)) << i;
        EXPECT_EQ(world->getBitmap(i)->h, scratch::testPictureHeight(i)) << i;
    }
}

TEST_F(ScratchResourcesTest, PicturesOfOtherDepthsAreConvertedByTheCopy) {
    // Without Allegro's own conversion at load time, the datafile's pictures keep their
    // 16, 24 or 32 bits, and only the game's copy brings them to the screen's depth.
    set_color_conversion(COLORCONV_NONE);
    // The mode must be set before this, since the constructor loads the datafile. The direct load
    // below then runs under the same mode and yields the same unconverted pictures.
    build();
    loadedDatafile data(load_datafile(datafilePath));
    ASSERT_NE(data, nullptr);
    std::set<int> sourceDepths;
    for (int i = 0; i < picture::count; ++i) {
        SCOPED_TRACE("picture " + std::to_string(i));
        BITMAP* source = static_cast<BITMAP*>(data.get()[i].dat);
        BITMAP* copy = world->getBitmap(i);
        int depth = bitmap_color_depth(source);
        sourceDepths.insert(depth);
        ASSERT_EQ(bitmap_color_depth(copy), 32);
        ASSERT_EQ(copy->w, source->w);
        ASSERT_EQ(copy->h, source->h);
        for (int y = 0; y < copy->h; ++y)
            for (int x = 0; x < copy->w; ++x) {
                // The two values are in different pixel formats, so they are compared channel by
                // channel, each decoded by its own bitmap's depth.
                int was = getpixel(source, x, y), now = getpixel(copy, x, y);
                ASSERT_EQ(getr32(now), getr_depth(depth, was)) << x << "," << y;
                ASSERT_EQ(getg32(now), getg_depth(depth, was)) << x << "," << y;
                ASSERT_EQ(getb32(now), getb_depth(depth, was)) << x << "," << y;
                // A 16-bit picture lost its low bits when the file was written, so it cannot match
                // the original colour. The first pixel of picture 0 has red 40, which is stored as
                // 40 >> 3 = 5 and reads back as 41.
                if (depth != 16) {
                    scratch::rgb c = scratch::pictureColour(i, x, y);
                    ASSERT_EQ(getr32(now), c.r);
                    ASSERT_EQ(getg32(now), c.g);
                    ASSERT_EQ(getb32(now), c.b);
                }
            }
    }
    // Guards the test itself: had the loader converted the pictures after all, only one depth
    // would be found here and the checks above would prove nothing.
    EXPECT_EQ(sourceDepths, (std::set<int>{16, 24, 32}));
}

TEST_F(ScratchResourcesTest, ASixteenBitScreenGetsSixteenBitCopies) {
    set_color_depth(16);
    build();
    set_color_depth(32);
    for (int i = 0; i < picture::count; ++i) {
        BITMAP* copy = world->getBitmap(i);
        EXPECT_EQ(bitmap_color_depth(copy), 16) << i;
        EXPECT_EQ(copy->w, scratch::testPictureWidth(i)) << i;
        EXPECT_EQ(copy->h, scratch::testPictureHeight(i)) << i;
        // Pixel (1, 2) exists in every test picture, as the smallest height is 3 and the smallest
        // width 4.
        scratch::rgb c = scratch::pictureColour(i, 1, 2);
        int px = getpixel(copy, 1, 2);
        // Only the bits that 5-6-5 keeps are compared. Picture 0 has red 83 at this pixel, and 83
        // >> 3 = 10 must survive the copy.
        EXPECT_EQ(getr16(px) >> 3, c.r >> 3) << i;
        EXPECT_EQ(getg16(px) >> 2, c.g >> 2) << i;
        EXPECT_EQ(getb16(px) >> 3, c.b >> 3) << i;
    }
}

TEST_F(ScratchResourcesTest, EveryKindOfSampleIsCopiedWhole) {
    build();
    loadedDatafile data(load_datafile(datafilePath));
    ASSERT_NE(data, nullptr);
    // 8-bit mono: len bytes; 8-bit stereo and 16-bit mono: 2 x len; 16-bit stereo: 4 x len.
    const long bytesPerFrame[5] = {1, 2, 2, 4, 2};
    for (int i = 0; i < sound::count; ++i) {
        const scratch::soundKind& kind = scratch::testSounds[i];
        SCOPED_TRACE("sound " + std::to_string(sound::first + i) + ": " + std::to_string(kind.bits) + " bits, " +
                     (kind.stereo ? "stereo" : "mono"));
        SAMPLE* copy = world->getSample(sound::first + i);
        SAMPLE* source = static_cast<SAMPLE*>(data.get()[sound::first + i].dat);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->bits, kind.bits);
        EXPECT_EQ(copy->stereo != 0, kind.stereo);
        EXPECT_EQ(copy->freq, kind.freq);
        EXPECT_EQ(static_cast<long>(copy->len), kind.len);
        long bytes = kind.len * bytesPerFrame[i];
        // Checks soundBytes() against the hand-written table, so that the byte loops below cannot
        // quietly run short. The fourth sound has 129 x 4 = 516 bytes.
        ASSERT_EQ(soundBytes(source), bytes);
        const unsigned char* got = static_cast<const unsigned char*>(copy->data);
        const unsigned char* want = static_cast<const unsigned char*>(source->data);
        for (long k = 0; k < bytes; ++k) ASSERT_EQ(got[k], want[k]) << "byte " << k << " of " << bytes;
        // For 16-bit sounds the comparison with the loaded source above is the only one made.
        if (kind.bits == 8) {  // stored as they are: the bytes the test wrote
            for (long k = 0; k < bytes; ++k) ASSERT_EQ(got[k], scratch::soundByte(sound::first + i, k)) << "byte " << k;
        }
    }
}

// One shape of sample for copySample(). `bytes` is written out by hand, so the expected size does
// not depend on the same arithmetic as the copy.
struct sampleKindCase {
    int bits;
    bool stereo;
    unsigned long len;
    long bytes;  // the whole sound
};

// GoogleTest prints a parameter through this operator; without it a failing case would be shown as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const sampleKindCase& c) {
    return out << c.bits << "-bit " << (c.stereo ? "stereo" : "mono") << ", " << c.len << " frames";
}

class SampleCopyTest : public ::testing::TestWithParam<sampleKindCase> {};

// copySample() is called without any world, and its result belongs to the caller, so both samples
// are destroyed at the end. Differing bytes are counted, not asserted one by one, which gives a
// single message and still reaches the clean-up.
TEST_P(SampleCopyTest, CopiesTheWholeSoundAndItsShape) {
    const sampleKindCase c = GetParam();
    SAMPLE* source = create_sample(c.bits, c.stereo, 22050, c.len);
    ASSERT_NE(source, nullptr);
    unsigned char* from = static_cast<unsigned char*>(source->data);
    for (long k = 0; k < c.bytes; ++k) from[k] = scratch::soundByte(c.bits + c.stereo, k);
    SAMPLE* copy = gameWorld::copySample(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source);
    EXPECT_NE(copy->data, source->data);
    EXPECT_EQ(copy->bits, c.bits);
    EXPECT_EQ(copy->stereo != 0, c.stereo);
    EXPECT_EQ(copy->freq, 22050);
    EXPECT_EQ(copy->len, c.len);
    const unsigned char* to = static_cast<const unsigned char*>(copy->data);
    long differing = 0;
    for (long k = 0; k < c.bytes; ++k)
        if (to[k] != from[k]) ++differing;
    EXPECT_EQ(differing, 0) << "of " << c.bytes << " bytes";
    destroy_sample(copy);
    destroy_sample(source);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SampleCopyTest,
                         ::testing::Values(sampleKindCase{8, false, 1000, 1000},   // len bytes
                                           sampleKindCase{8, true, 1000, 2000},    // 2 x len
                                           sampleKindCase{16, false, 1000, 2000},  // 2 x len
                                           sampleKindCase{16, true, 1000, 4000},   // 4 x len
                                           sampleKindCase{16, true, 1, 4}, sampleKindCase{8, false, 1, 1}));

TEST_F(ScratchResourcesTest, TheDatafileMayHoldMoreThanTheGameNeeds) {
    scratch::datafileBytes file = scratch::gameDatafile();
    // The extra objects land at positions 29 and 30, behind the last sound, so the positions the
    // game reads do not move.
    file.addBitmap(32, 9, 9, 77);
    file.addObject("DATA", "extra");
    folder.writeDatafile(file.bytes());
    build();
    EXPECT_EQ(world->bitmaps.size(), static_cast<std::size_t>(picture::count));
    EXPECT_EQ(world->samples.size(), static_cast<std::size_t>(sound::count));
    // Position 29 does hold a picture in this file, so null here shows that it was left out.
    EXPECT_EQ(world->getBitmap(sound::first + sound::count), nullptr);
}

TEST(ResourceProblemTest, TheShippedDatafileAndADeepScreenHaveNoProblem) {
    EXPECT_EQ(gameWorld::resourceProblem(), "");
}

TEST_F(ScratchResourcesTest, ADatafileDamagedAfterTheWorldWasBuiltIsNotLoaded) {
    build();
    // The tables are emptied first, so that the checks at the end tell whether a failed load left
    // anything in them.
    world->releaseBitmaps();
    world->releaseSamples();
    // The same layout with one picture of 7 bits per pixel, which Allegro's loader cannot take.
    std::string bytes = scratch::gameDatafile().bytes();
    // 8 bytes of signatures, 4 of object count and 12 of object header (type and two sizes) put
    // the bits word at offset 24. It is big-endian, so its low byte is at 25, and the 16 there
    // becomes 7.
    bytes[8 + 4 + 12 + 1] = 7;  // the low byte of picture 0's bits
    folder.writeDatafile(bytes);
    EXPECT_THROW(world->loadBitmaps(), std::runtime_error);
    // The sounds' own bytes are untouched, yet loading them must fail too: one bad object spoils
    // the whole datafile.
    EXPECT_THROW(world->loadSamples(), std::runtime_error);
    EXPECT_TRUE(world->bitmaps.empty());
    EXPECT_TRUE(world->samples.empty());
}

// No file can be opened while one of these lives: the limit on open files is brought down
// to the descriptors already open. The datafile then passes the game's look at it (stat
// needs no descriptor) and still does not load, as when a host has used up its files.
class noFreeDescriptors {
public:
    noFreeDescriptors() {
        getrlimit(RLIMIT_NOFILE, &before);
        int lowestFree = open("/dev/null", O_RDONLY);
        if (lowestFree < 0) return;
        close(lowestFree);
        rlimit none = before;
        none.rlim_cur = static_cast<rlim_t>(lowestFree);
        held = setrlimit(RLIMIT_NOFILE, &none) == 0;
    }
    ~noFreeDescriptors() {
        if (held) setrlimit(RLIMIT_NOFILE, &before);
    }
    bool inPlace() const { return held; }

private:
    rlimit before = {};
    bool held = false;
};

TEST_F(ScratchResourcesTest, ADatafileAllegroCannotLoadIsNamedInWhatIsThrown) {
    build();
    gameWorld* built = world;
    for (bool pictures : {true, false}) {
        SCOPED_TRACE(pictures ? "pictures" : "sounds");
        built->releaseBitmaps();
        built->releaseSamples();
        // Only the load runs without descriptors: what it threw is looked at afterwards,
        // since the sanitizers need a descriptor or two to look at an object.
        std::exception_ptr failure;
        {
            noFreeDescriptors exhausted;
            ASSERT_TRUE(exhausted.inPlace());
            try {
                if (pictures)
                    built->loadBitmaps();
                else
                    built->loadSamples();
            } catch (...) {
                failure = std::current_exception();
            }
        }
        std::string thrown = "nothing";
        try {
            if (failure) std::rethrow_exception(failure);
        } catch (const std::runtime_error& e) {
            thrown = e.what();
        } catch (const std::exception& e) {
            thrown = std::string("something else: ") + e.what();
        }
        EXPECT_EQ(thrown, std::string("cannot load the datafile ") + datafilePath);
        EXPECT_TRUE(built->bitmaps.empty());
        EXPECT_TRUE(built->samples.empty());
    }
}

}  // namespace
