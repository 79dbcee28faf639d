// Helpers for the play and screen tests: a world already in combat with the launcher held
// back, ways to place objects by hand, the state of the game-time tick, and pixel checks
// for frames drawn into memory bitmaps.
#ifndef KORVATH_TEST_PLAYHELPERS_H
#define KORVATH_TEST_PLAYHELPERS_H

#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "objects/building.h"
#include "objects/enemyMissle.h"
#include "objects/explosionGroup.h"
#include "objects/missleBase.h"
#include "objects/moam.h"
#include "objects/moamBase.h"
#include "objects/particle.h"
#include "objects/playerMissle.h"
#include "objects/turret.h"
#include "play/objectTypes.h"
#include "play/timer.h"
#include "screens/window.h"
#include "support/worldFixture.h"

namespace playTest {

// True while the game-time tick is registered with Allegro's timer, so tests can see
// the clock start and stop without waiting for a real tick.
inline bool clockRunning() {
    for (int i = 0; i < MAX_TIMERS; ++i)
        if (_timer_queue[i].proc == clockTick) return true;
    return false;
}

// Deletes every object of a list and empties it.
inline void clearList(std::vector<object*>& list) {
    for (object* o : list) delete o;
    list.clear();
}

// A plain collidable rectangle with no behaviour.
class box : public object {
public:
    box(double px, double py, double w, double h) {
        x = px;
        y = py;
        width = w;
        height = h;
    }
    void draw(BITMAP*) override {}
    void update() override {}
    void destroy() override {}
    void command(int) override {}
};

struct bitmapDeleter {
    void operator()(BITMAP* b) const { destroy_bitmap(b); }
};
using bitmapPtr = std::unique_ptr<BITMAP, bitmapDeleter>;

// A 640x480 frame cleared to black: the play screen copies no background without a
// graphics mode, so everything in it was drawn by the code under test.
inline bitmapPtr blackFrame() {
    BITMAP* b = create_bitmap(640, 480);
    clear_to_color(b, makecol(0, 0, 0));
    return bitmapPtr(b);
}

enum class align { left, centre, right };

// The pixel box a line of text occupies when drawn at (x, y) with the given alignment.
struct textBox {
    int x0, y0, x1, y1;  // inclusive
};

inline textBox boxOf(const std::string& text, int x, int y, align how) {
    int len = text_length(font, text.c_str());
    int left = x;
    if (how == align::centre) left = x - len / 2;
    if (how == align::right) left = x - len;
    return {left, y, left + len - 1, y + text_height(font) - 1};
}

inline void drawText(BITMAP* target, const std::string& text, int x, int y, int colour, align how) {
    if (how == align::left) textout_ex(target, font, text.c_str(), x, y, colour, -1);
    if (how == align::centre) textout_centre_ex(target, font, text.c_str(), x, y, colour, -1);
    if (how == align::right) textout_right_ex(target, font, text.c_str(), x, y, colour, -1);
}

// Number of pixels in the inclusive box that differ between the two bitmaps.
inline int differingPixels(BITMAP* a, BITMAP* b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (getpixel(a, x, y) != getpixel(b, x, y)) ++n;
    return n;
}

// Number of pixels in the inclusive box that are not `colour`.
inline int pixelsOtherThan(BITMAP* b, int colour, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (getpixel(b, x, y) != colour) ++n;
    return n;
}

// Checks that `frame` shows exactly `text` in `colour` at (x, y) over a black ground:
// the text's box, one pixel wider all round, must match the same text drawn on black
// into a scratch frame. `underlay`, if given, is drawn into the scratch frame first
// (for text printed over a sprite).
template <typename Underlay>
::testing::AssertionResult showsText(BITMAP* frame, const std::string& text, int x, int y, int colour,
                                     align how, Underlay underlay) {
    bitmapPtr expected = blackFrame();
    underlay(expected.get());
    drawText(expected.get(), text, x, y, colour, how);
    textBox b = boxOf(text, x, y, how);
    int diff = differingPixels(frame, expected.get(), b.x0 - 1, b.y0 - 1, b.x1 + 1, b.y1 + 1);
    if (diff == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << text << "\" at (" << x << ", " << y << "): " << diff
                                         << " pixels differ";
}

inline ::testing::AssertionResult showsText(BITMAP* frame, const std::string& text, int x, int y, int colour,
                                            align how) {
    return showsText(frame, text, x, y, colour, how, [](BITMAP*) {});
}

// Checks that the rows y .. y+7 between x0 and x1 are entirely black.
inline ::testing::AssertionResult blankLine(BITMAP* frame, int y, int x0 = 160, int x1 = 480) {
    int n = pixelsOtherThan(frame, makecol(0, 0, 0), x0, y, x1, y + 7);
    if (n == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << n << " drawn pixels on the line at y " << y;
}

// A world in combat: the intro is over and the launcher is held back so that only what a
// test places takes part.
class PlayFixture : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        skipIntro();
        holdLauncher();
    }

    void holdLauncher() {
        world->launchDelay = 1 << 30;
        world->launchTimer = 0;
    }

    void update(int times = 1) {
        for (int i = 0; i < times; ++i) world->playUpdate();
    }

    // Points earned so far, whether still pending or already in the score.
    int credited() const { return world->pendingPoints + world->score; }

    // An enemy missile at (x, y) heading for (tx, ty); with the default top speed of 0 it
    // stays where it is put.
    enemyMissle* addEnemy(double x, double y, double tx = -1, double ty = 480, double top = 0.0,
                          double accel = 0.0) {
        if (tx < 0) tx = x;
        object* o = world->createObject(typeEnemyMissle, x, y, angleTo(x, y, tx, ty), top, accel,
                                        static_cast<int>(tx), static_cast<int>(ty));
        world->enemyMissles.push_back(o);
        return dynamic_cast<enemyMissle*>(o);
    }

    // A player missile at (x, y) heading for (tx, ty), by default far above the screen.
    playerMissle* addPlayerMissile(double x, double y, double tx = -1, double ty = -2000) {
        if (tx < 0) tx = x;
        object* o = world->createObject(typePlayerMissle, x, y, 0, world->playerTopSpeed, world->playerAccel,
                                        static_cast<int>(tx), static_cast<int>(ty));
        world->playerMissles.push_back(o);
        return dynamic_cast<playerMissle*>(o);
    }

    explosionGroup* addBlast(int type, double x, double y, int radius = 25) {
        object* o = world->createObject(type, x, y, 0, 0.5, 0.2, radius, 0);
        world->effects.push_back(o);
        return dynamic_cast<explosionGroup*>(o);
    }

    // The explosion groups of `type` and `radius` now in the effects list.
    std::vector<explosionGroup*> blasts(int type, double radius) const {
        std::vector<explosionGroup*> found;
        for (object* o : world->effects) {
            auto* g = dynamic_cast<explosionGroup*>(o);
            if (g && g->type == type && g->radius == radius) found.push_back(g);
        }
        return found;
    }

    moam* bomb() const { return dynamic_cast<moam*>(world->moamObj); }
    moamBase* silo() const { return dynamic_cast<moamBase*>(world->moamBaseObj); }

    // Gives the player `count` MOAMs, the first one climbing from the silo.
    void giveMoams(int count) {
        delete world->moamObj;
        world->moamObj = world->createObject(typeMoam, 297, 455, 0, 0, 0, 0, 0);
        world->moamCount = count;
    }

    // Lets the MOAM climb to its pad on its own.
    void climbToPad() {
        for (int i = 0; i < 5000 && !bomb()->ready; ++i) bomb()->update();
        ASSERT_TRUE(bomb()->ready);
    }

    // Opens the silo door the way a middle click does.
    void openSilo() {
        click(200, 200, 4);
        update();  // the release
        ASSERT_TRUE(silo()->open);
    }

    // A player missile that stays where it is put: it never speeds up, so it never arrives.
    playerMissle* addParkedPlayerMissile(double x, double y) {
        playerMissle* m = addPlayerMissile(x, y);
        m->topSpeed = 0.0;
        return m;
    }

    // Centre of an object, as mouse coordinates.
    static int centreX(const object* o) { return static_cast<int>(o->x + o->width / 2); }
    static int centreY(const object* o) { return static_cast<int>(o->y + o->height / 2); }

    int countSounds(int index, int frequency) const {
        int n = 0;
        for (const auto& s : sounds)
            if (s.first == index && s.second == frequency) ++n;
        return n;
    }
};

}  // namespace playTest

#endif
