// The frame suite's scenes drawn both ways at 32 bits: every frame the game draws with its
// own translucent blend has exactly the pixels Allegro's own calls give the same frame.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <memory>

#include "benchmarks/frameScenes.h"
#include "benchmarks/randomState.h"
#include "plugin/Korvath.h"
#include "play/timer.h"
#include "support/settings.h"
#include "support/translucentSprite.h"
#include "world/gameWorld.h"

// A scene is named by its name in the test's messages.
void PrintTo(const frameScenes::scene& s, std::ostream* os) { *os << s.name; }

namespace {

struct bitmapDeleter {
    void operator()(BITMAP* b) const { destroy_bitmap(b); }
};
using bitmapPtr = std::unique_ptr<BITMAP, bitmapDeleter>;

// The translucent sprites Allegro drew for the game: counted through a drawing table whose
// entry passes each one on to Allegro's own.
long allegroSprites = 0;
GFX_VTABLE plainTable;
void countedTransSprite(BITMAP* b, BITMAP* s, int x, int y) {
    ++allegroSprites;
    plainTable.draw_trans_rgba_sprite(b, s, x, y);
}

int particleChoice(unsigned particles) {
    const unsigned values[] = {10, 20, 30, 50, 80, 120, 200, 400, 600, 1000, 2000};
    for (int i = 0; i < 11; ++i)
        if (values[i] == particles) return i;
    return 10;
}

class scenePixels : public ::testing::TestWithParam<frameScenes::scene> {};

TEST_P(scenePixels, everyFrameDrawsAllegrosPixels) {
    const frameScenes::scene& s = GetParam();
    ASSERT_EQ(get_color_depth(), 32) << "the game draws at 32 bits here";
    optionTable[0].current = particleChoice(s.particles);
    optionTable[1].current = 0;
    randomState rng(s.seed);
    mouse_x = 320;
    mouse_y = 200;
    mouse_b = 0;
    std::unique_ptr<Korvath> game(new Korvath());
    ASSERT_TRUE(game->Start()) << game->problem;
    gameWorld& w = *game->world;
    w.gameClock->setStopped(true);
    s.setup(w);

    bitmapPtr ground(create_bitmap_ex(32, 640, 480)), own(create_bitmap_ex(32, 640, 480)),
        allegros(create_bitmap_ex(32, 640, 480));
    clear_to_color(ground.get(), makecol32(0, 0, 0));
    plainTable = *allegros->vtable;
    GFX_VTABLE counting = plainTable;
    counting.draw_trans_rgba_sprite = countedTransSprite;
    ASSERT_TRUE(translucentSprite::blendsItself(own.get(), own.get()));

    allegroSprites = 0;
    frameScenes::hand h{s.seed * 2654435761u + 1};
    int differing = 0, firstDiffering = -1;
    for (int f = 0; f < s.frames; ++f) {
        s.input(w, f, h);
        game->Update();
        const randomState::snapshot beforeDraw = rng.save();
        blit(ground.get(), own.get(), 0, 0, 0, 0, 640, 480);
        game->Draw(own.get());
        rng.restore(beforeDraw);
        blit(ground.get(), allegros.get(), 0, 0, 0, 0, 640, 480);
        allegros->vtable = &counting;
        game->Draw(allegros.get());
        allegros->vtable = &plainTable;
        w.gameClock->setStopped(true);
        for (int y = 0; y < 480; ++y)
            if (std::memcmp(own->line[y], allegros->line[y], 640 * 4) != 0) {
                if (firstDiffering < 0) firstDiffering = f;
                ++differing;
                break;
            }
    }
    allegros->vtable = &plainTable;
    game.reset();
    EXPECT_EQ(differing, 0) << s.name << ": the first differs at frame " << firstDiffering;
    // The scenes are there for their translucent blasts: a scene that drew none proves nothing.
    EXPECT_GT(allegroSprites, s.frames) << s.name;
}

INSTANTIATE_TEST_SUITE_P(frameSuite, scenePixels, ::testing::ValuesIn(frameScenes::all()),
                         [](const ::testing::TestParamInfo<frameScenes::scene>& i) { return i.param.name; });

}  // namespace
