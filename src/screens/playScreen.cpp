// The play screen: background, every object, the heads-up bar with its counters and
// buttons, and the centred phase messages.
#include <cstdlib>

#include "objects/moam.h"
#include "objects/moamBase.h"
#include "objects/object.h"
#include "play/timer.h"
#include "screens/window.h"
#include "support/gameRandom.h"
#include "datafile/datafileIndex.h"
#include "world/gameWorld.h"

void gameWorld::drawPlayScreen(BITMAP* target) {
    // Three rand() calls for every particle drawn: straight from the library's state.
    gameRandom::session randomNumbers;
    // SCREEN_W and SCREEN_H are 0 without a graphics mode; nothing is copied then.
    blit(background, target, 0, 0, 0, 0, SCREEN_W, SCREEN_H);

    // The MOAM is drawn before its silo, so the silo covers it while it rises.
    if (moamCount > 0) moamObj->draw(target);
    moamBaseObj->draw(target);
    for (const std::vector<object*>* list : {&enemyMissles, &playerMissles, &cities, &missleBases, &turrets, &effects}) {
        const std::size_t n = list->size();
        for (std::size_t i = 0; i < n; ++i) {
            // Thousands of smoke puffs: ask for the objects a few places ahead, so the walk
            // does not wait on memory at every step.
            if (i + 6 < n) prefetchObject((*list)[i + 6]);
            (*list)[i]->draw(target);
        }
    }

    int white = makecol(255, 255, 255);
    int red = makecol(255, 0, 0);
    int green = makecol(0, 255, 0);
    int blue = makecol(0, 0, 255);

    rectfill(target, 1, 461, 638, 478, makecol(0, 0, 0));
    rect(target, 0, 460, 639, 479, white);
    BITMAP* missileIcon = getBitmap(picture::playerMissile);
    draw_sprite(target, missileIcon, 2, 462);
    textprintf_ex(target, font, 10, 465, white, -1, "%d", leftMissiles);
    textprintf_centre_ex(target, font, 60, 462, white, -1, "Money");
    textprintf_centre_ex(target, font, 60, 471, white, -1, "$%d", money);
    textprintf_centre_ex(target, font, 210, 462, white, -1, "Score");
    textprintf_centre_ex(target, font, 210, 471, white, -1, "%d", score);
    textprintf_centre_ex(target, font, 445, 462, white, -1, "Wave");
    textprintf_centre_ex(target, font, 445, 471, white, -1, "%d", wave);
    textprintf_centre_ex(target, font, 540, 462, white, -1, "Game Time");
    gameClock->drawClock(3, 522, 471, white, target, "");
    draw_sprite(target, missileIcon, 630, 462);
    textprintf_right_ex(target, font, 628, 465, white, -1, "%d", rightMissiles);

    shopButton->draw(target);
    baseButton->draw(target);
    if (static_cast<moamBase*>(moamBaseObj)->open && moamCount > 0 && static_cast<moam*>(moamObj)->ready)
        launchButton->draw(target);

    if (lowAimWarning && !waveIntro) textout_centre_ex(target, font, "WARNING!", 320, 220, red, -1);

    if (waveIntro) {
        int s = phaseClock->elapsed();
        if (s == 0 || s == 2 || s == 4)
            textout_centre_ex(target, font, "READY!", 320, 220, red, -1);
        else if (s == 6 || s == 7)
            textout_centre_ex(target, font, "GO!", 320, 220, green, -1);
    }

    if (waveCleared) {
        int s = phaseClock->elapsed();
        if (s == 0 || s == 1) {
            // A fresh random colour every frame makes the headline flicker.
            int b = gameRandom::next() % 255;
            int g = gameRandom::next() % 255;
            int r = gameRandom::next() % 255;
            textout_centre_ex(target, font, "WAVE CLEARED!", 320, 180, makecol(r, g, b), -1);
        } else if (s >= 2 && s <= 7) {
            textout_centre_ex(target, font, "WAVE CLEARED!", 320, 180, blue, -1);
            textprintf_centre_ex(target, font, 320, 220, white, -1, "TOTAL CITIES SAVED: %d", citiesSaved);
            if (s >= 5)
                textprintf_centre_ex(target, font, 320, 260, white, -1, "TOTAL MISSLES RETAINED: %d", missilesRetained);
        } else if (s == 8 || s == 9) {
            textprintf_centre_ex(target, font, 320, 220, white, -1, "WAVE %d START", wave + 1);
        } else if (s == 10) {
            textout_centre_ex(target, font, "READY!", 320, 220, red, -1);
        } else if (s == 12 || s == 13) {
            textout_centre_ex(target, font, "GO!", 320, 220, green, -1);
        }
    }
}
