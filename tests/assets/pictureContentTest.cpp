// What the game's drawing relies on inside the pictures: sprites framed by the mask
// colour, cursors aiming with their top-left pixel, upright missiles and a door that opens.
#include <vector>

#include "shippedDatafile.h"
#include "datafile/datafileIndex.h"

namespace {

int maskPixels(BITMAP* bmp) {
    int count = 0;
    for (int y = 0; y < bmp->h; ++y)
        for (int x = 0; x < bmp->w; ++x) count += getpixel(bmp, x, y) == bitmap_mask_color(bmp);
    return count;
}

bool samePixels(BITMAP* a, BITMAP* b) {
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (getpixel(a, x, y) != getpixel(b, x, y)) return false;
    return true;
}

}  // namespace

class pictureContent : public shippedDatafile {};

// Every picture drawn with draw_sprite, rotate_sprite or draw_trans_sprite needs the mask
// around its shape, or it would stamp a box onto the scene.
class spriteMask : public shippedDatafile, public ::testing::WithParamInterface<int> {};

TEST_P(spriteMask, skyShowsAboveTheShape) {
    BITMAP* bmp = picture(GetParam());
    EXPECT_TRUE(isMask(bmp, 0, 0));
    EXPECT_TRUE(isMask(bmp, bmp->w - 1, 0));
    int shape = bmp->w * bmp->h - maskPixels(bmp);
    EXPECT_GT(shape, bmp->w * bmp->h / 8) << "too little is drawn";
}

INSTANTIATE_TEST_SUITE_P(standingAndFlyingSprites, spriteMask,
                         ::testing::Values(picture::cityA, picture::cityB, picture::playerMissile,
                                           picture::enemyMissileA, picture::enemyMissileB,
                                           picture::enemyMissileC, picture::moam, picture::launchBase,
                                           picture::turret, picture::cityARubble, picture::cityBRubble,
                                           picture::launchBaseWrecked, picture::blast, picture::smoke));

TEST_F(pictureContent, particlesAreRoundBlobsOnTheMask) {
    // Thousands of these are blended into blasts and smoke; square corners would show.
    for (int index : {picture::blast, picture::smoke}) {
        BITMAP* bmp = picture(index);
        EXPECT_TRUE(isMask(bmp, 0, 0)) << "particle " << index;
        EXPECT_TRUE(isMask(bmp, bmp->w - 1, 0)) << "particle " << index;
        EXPECT_TRUE(isMask(bmp, 0, bmp->h - 1)) << "particle " << index;
        EXPECT_TRUE(isMask(bmp, bmp->w - 1, bmp->h - 1)) << "particle " << index;
        EXPECT_FALSE(isMask(bmp, bmp->w / 2, bmp->h / 2)) << "particle " << index;
        EXPECT_FALSE(isMask(bmp, 0, bmp->h / 2)) << "particle " << index << " should fill its width";
    }
}

TEST_F(pictureContent, cursorsAimWithTheirTopLeftPixel) {
    for (int index : {picture::targetCursor, picture::pointer}) {
        BITMAP* cursor = picture(index);
        EXPECT_FALSE(isMask(cursor, 0, 0)) << "cursor " << index;
        // The rest of the shape hangs down and to the right of the hot spot.
        EXPECT_TRUE(isMask(cursor, cursor->w - 1, cursor->h - 1)) << "cursor " << index;
    }
}

TEST_F(pictureContent, missilesAndTheTurretPointUp) {
    // rotate_sprite turns a sprite that points up; the tip is the lone centre of the top row.
    for (int index : {picture::playerMissile, picture::enemyMissileA, picture::enemyMissileB, picture::enemyMissileC,
                      picture::moam, picture::turret}) {
        BITMAP* bmp = picture(index);
        int first = -1, last = -1;
        for (int x = 0; x < bmp->w; ++x)
            if (!isMask(bmp, x, 0)) {
                if (first < 0) first = x;
                last = x;
            }
        ASSERT_GE(first, 0) << "picture " << index << " has an empty top row";
        EXPECT_LE(last - first + 1, bmp->w / 2 + 1) << "picture " << index << " is blunt at the top";
        EXPECT_NEAR((first + last) / 2.0, (bmp->w - 1) / 2.0, 1.0) << "picture " << index << " tip off centre";
    }
}

TEST_F(pictureContent, turretHubIsCentredSoItTurnsInPlace) {
    BITMAP* turret = picture(picture::turret);
    EXPECT_FALSE(isMask(turret, turret->w / 2, turret->h / 2));
    EXPECT_FALSE(isMask(turret, turret->w / 2 - 1, turret->h / 2 - 1));
    // Nothing below the hub: the barrel is the only part away from the centre.
    for (int x = 0; x < turret->w; ++x) EXPECT_TRUE(isMask(turret, x, turret->h - 1)) << "column " << x;
}

TEST_F(pictureContent, siloDoorOpensFrameByFrame) {
    // From shut to open, each frame shows more of the shaft through the mask.
    const std::vector<int> frames = {picture::siloDoorShut, picture::siloDoor1, picture::siloDoor2,
                                     picture::siloDoor3,    picture::siloDoor4, picture::siloDoorOpen};
    for (size_t i = 1; i < frames.size(); ++i)
        EXPECT_GT(maskPixels(picture(frames[i])), maskPixels(picture(frames[i - 1])))
            << "frame " << frames[i] << " after " << frames[i - 1];
    // Shut, the door covers the middle of the opening; open, the MOAM shows there.
    BITMAP* shut = picture(picture::siloDoorShut);
    BITMAP* open = picture(picture::siloDoorOpen);
    EXPECT_FALSE(isMask(shut, shut->w / 2, shut->h / 2));
    EXPECT_TRUE(isMask(open, open->w / 2, open->h / 2));
}

TEST_F(pictureContent, wreckedLooksDifferFromIntactOnes) {
    EXPECT_FALSE(samePixels(picture(picture::cityA), picture(picture::cityARubble)));
    EXPECT_FALSE(samePixels(picture(picture::cityB), picture(picture::cityBRubble)));
    EXPECT_FALSE(samePixels(picture(picture::launchBase), picture(picture::launchBaseWrecked)));
    EXPECT_FALSE(samePixels(picture(picture::cityA), picture(picture::cityB)))
        << "neighbouring cities should alternate looks";
    // A ruin is lower than the building it replaces: more of its picture is mask.
    EXPECT_GT(maskPixels(picture(picture::cityARubble)), maskPixels(picture(picture::cityA)));
    EXPECT_GT(maskPixels(picture(picture::cityBRubble)), maskPixels(picture(picture::cityB)));
    EXPECT_GT(maskPixels(picture(picture::launchBaseWrecked)), maskPixels(picture(picture::launchBase)));
}

TEST_F(pictureContent, enemyMissilesHaveThreeLooks) {
    EXPECT_FALSE(samePixels(picture(picture::enemyMissileA), picture(picture::enemyMissileB)));
    EXPECT_FALSE(samePixels(picture(picture::enemyMissileB), picture(picture::enemyMissileC)));
    EXPECT_FALSE(samePixels(picture(picture::enemyMissileA), picture(picture::enemyMissileC)));
    EXPECT_FALSE(samePixels(picture(picture::playerMissile), picture(picture::enemyMissileA))) << "the player's missile should stand apart";
}

TEST_F(pictureContent, backgroundHasGroundUnderTheSkyAndPedestalsUnderTheBases) {
    BITMAP* bg = picture(picture::background);
    auto brightness = [&](int x, int y) {
        int c = getpixel(bg, x, y);
        return getr32(c) + getg32(c) + getb32(c);
    };
    // Open sky overhead is dark; the concrete under each base is lit.
    EXPECT_LT(brightness(320, 20), 120);
    EXPECT_GT(brightness(20, 414), brightness(20, 300));
    EXPECT_GT(brightness(620, 414), brightness(620, 300));
}
