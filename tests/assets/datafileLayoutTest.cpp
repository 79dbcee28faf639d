// The datafile holds the game's 24 pictures and 5 sounds at the positions and in the
// sizes that the scene's fixed layout depends on.
#include <cstdio>

#include "shippedDatafile.h"
#include "datafile/datafileIndex.h"

namespace {

const int pictureCount = picture::count;
const int soundCount = sound::count;

}  // namespace

class datafileLayout : public shippedDatafile {};

TEST_F(datafileLayout, holdsPicturesThenSoundsThenTheEndMarker) {
    for (int i = 0; i < pictureCount; ++i) {
        EXPECT_EQ(data[i].type, DAT_BITMAP) << "position " << i;
        EXPECT_NE(data[i].dat, nullptr) << "position " << i;
    }
    for (int i = pictureCount; i < pictureCount + soundCount; ++i) {
        EXPECT_EQ(data[i].type, DAT_SAMPLE) << "position " << i;
        EXPECT_NE(data[i].dat, nullptr) << "position " << i;
    }
    EXPECT_EQ(data[pictureCount + soundCount].type, DAT_END);
}

TEST_F(datafileLayout, picturesAreStoredInThirtyTwoBits) {
    for (int i = 0; i < pictureCount; ++i) EXPECT_EQ(bitmap_color_depth(picture(i)), 32) << "picture " << i;
}

TEST_F(datafileLayout, staysSmall) {
    std::FILE* file = std::fopen("games/korvath/korvath.dat", "rb");
    ASSERT_NE(file, nullptr);
    std::fseek(file, 0, SEEK_END);
    long bytes = std::ftell(file);
    std::fclose(file);
    EXPECT_LT(bytes, 600 * 1024);
}

// Sizes that the game's object positions were laid out for.
struct expectedSize {
    int index;
    const char* role;
    int width, height;
};

class pictureSize : public shippedDatafile, public ::testing::WithParamInterface<expectedSize> {};

TEST_P(pictureSize, matchesTheLayout) {
    const expectedSize& e = GetParam();
    BITMAP* bmp = picture(e.index);
    EXPECT_EQ(bmp->w, e.width) << e.role;
    EXPECT_EQ(bmp->h, e.height) << e.role;
}

INSTANTIATE_TEST_SUITE_P(fixedObjects, pictureSize,
                         ::testing::Values(expectedSize{picture::background, "background", 640, 480},
                                           expectedSize{picture::launchBase, "launch base", 48, 48},
                                           expectedSize{picture::launchBaseWrecked, "wrecked launch base", 48, 48},
                                           expectedSize{picture::turret, "turret", 20, 20},
                                           expectedSize{picture::siloDoorShut, "shut silo door", 46, 33},
                                           expectedSize{picture::moam, "MOAM", 28, 32},
                                           expectedSize{picture::blast, "blast particle", 10, 10},
                                           expectedSize{picture::smoke, "smoke particle", 6, 6}));

TEST_F(datafileLayout, citiesFitBetweenTheirNeighboursAndOnTheGround) {
    // Cities stand 32 pixels apart from y 430; the heads-up bar starts at 460.
    for (int index : {picture::cityA, picture::cityB, picture::cityARubble, picture::cityBRubble}) {
        EXPECT_LE(picture(index)->w, 32) << "picture " << index;
        EXPECT_LE(430 + picture(index)->h, 460) << "picture " << index;
    }
    // A destroyed city keeps its intact twin's size, since the object takes the intact one's.
    EXPECT_EQ(picture(picture::cityARubble)->w, picture(picture::cityA)->w);
    EXPECT_EQ(picture(picture::cityARubble)->h, picture(picture::cityA)->h);
    EXPECT_EQ(picture(picture::cityBRubble)->w, picture(picture::cityB)->w);
    EXPECT_EQ(picture(picture::cityBRubble)->h, picture(picture::cityB)->h);
}

TEST_F(datafileLayout, launchBasesSitOnTheirBlocksAndCarryTheTurretAtTheirCentre) {
    // Base at (-1, 365), block under it from y 413, turret at (13, 360) turning about its centre.
    BITMAP* base = picture(picture::launchBase);
    BITMAP* turret = picture(picture::turret);
    EXPECT_EQ(365 + base->h, 413);
    EXPECT_EQ(13 + turret->w / 2, -1 + base->w / 2);
    EXPECT_LE(360 + turret->h / 2, 365 + base->h / 4);
}

TEST_F(datafileLayout, siloDoorFramesShareOneSizeAndReachTheHeadsUpBar) {
    const int frames[] = {picture::siloDoorShut, picture::siloDoor1, picture::siloDoor2,
                          picture::siloDoor3,    picture::siloDoor4, picture::siloDoorOpen};
    for (int index : frames) {
        EXPECT_EQ(picture(index)->w, picture(picture::siloDoorShut)->w) << "frame " << index;
        EXPECT_EQ(picture(index)->h, picture(picture::siloDoorShut)->h) << "frame " << index;
    }
    // The silo stands at (297, 427); the MOAM waits at x 305 inside it.
    EXPECT_EQ(427 + picture(picture::siloDoorShut)->h, 460);
    EXPECT_LE(305 + picture(picture::moam)->w, 297 + picture(picture::siloDoorShut)->w);
}

TEST_F(datafileLayout, missilesAreSmallAndFitTheHeadsUpBarAsStockIcons) {
    // The stock icon is drawn at y 462 inside the bar's frame, which ends at 479.
    EXPECT_LE(462 + picture(picture::playerMissile)->h, 479);
    for (int index :
         {picture::playerMissile, picture::enemyMissileA, picture::enemyMissileB, picture::enemyMissileC}) {
        EXPECT_LE(picture(index)->w, 10) << "picture " << index;
        EXPECT_GT(picture(index)->h, picture(index)->w) << "picture " << index << " should be upright";
    }
}
