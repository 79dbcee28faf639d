// Base mode: the shop where bonus money buys upgrades, repairs and MOAMs.
#include "objects/object.h"
#include "play/objectTypes.h"
#include "play/timer.h"
#include "screens/window.h"
#include "support/gameRandom.h"
#include "datafile/datafileIndex.h"
#include "world/gameWorld.h"

namespace {

// The grey doubles as the disabled flag: updateBaseMode paints a button with it and later compares
// the button's colour against it to refuse the click, so both must come from this one function.
int disabledGrey() { return makecol(150, 150, 150); }

// Upgrade limits: the bars hold 15 segments from the starting values.
const double accelLimit = 0.21;
// The radius bar counts from 25 in steps of 1.0, so 40 - 25 gives the 15 segments that fill its
// frame.
const double radiusLimit = 40.0;

// One segment of an upgrade bar: green, then yellow, then red near the top.
int segmentColour(int i) {
    // Indexes start at 0, so a full bar of 15 shows eleven green segments (0 to 10), three yellow
    // (11 to 13) and one red (14).
    if (i <= 10) return makecol(0, 255, 0);
    if (i <= 13) return makecol(255, 255, 0);
    return makecol(255, 0, 0);
}

}  // namespace

// Runs in place of playUpdate while baseMode is set. Button colours are refreshed on every update,
// before the click test, so the purchases below are judged against the current money; a click then
// passes through the close button, the purchase buttons and the repair targets in turn.
void gameWorld::updateBaseMode() {
    gameRandom::session randomNumbers;
    sampleMouse();

    int grey = disabledGrey();
    int blue = makecol(0, 0, 255);
    if (money == 0) {
        for (int i = 2; i <= 7; ++i) shopWindows[i]->colour = grey;
    } else {
        shopWindows[2]->colour = playerAccel < accelLimit ? blue : grey;
        if (playerAccel >= accelLimit) shopWindows[2]->text = "MAX";
        shopWindows[3]->colour = playerBlastRadius < radiusLimit ? blue : grey;
        if (playerBlastRadius >= radiusLimit) shopWindows[3]->text = "MAX";
        for (int i = 4; i <= 7; ++i) shopWindows[i]->colour = blue;
    }

    if (!leftClicked && !rightClicked) return;

    // The close button is never greyed, so the shop can be left with no money. Clearing repairMode
    // here also makes the repair section below return early.
    if (isMouseOver(*shopWindows[1])) {
        baseMode = false;
        gameClock->setStopped(false);
        repairMode = false;
        playSound(sound::button, 1000);
    }

    for (int i = 2; i <= 7; ++i) {
        window* button = shopWindows[i];
        if (!isMouseOver(*button) || button->colour == grey) continue;
        switch (i) {
            case 2: playerAccel += 0.01; break;
            case 3: playerBlastRadius += 1.0; break;
            case 4:
                // A capacity purchase also refills that side: with 4 missiles left of 30, the
                // count becomes 35 of 35.
                leftCapacity += 5;
                leftMissiles = leftCapacity;
                break;
            case 5:
                rightCapacity += 5;
                rightMissiles = rightCapacity;
                break;
            case 6: repairMode = !repairMode; break;
            case 7:
                // One object serves the whole stock: it is created when the count leaves 0, and
                // later purchases only raise the count.
                if (moamCount == 0) moamObj = createObject(typeMoam, 297, 455, 0, 0, 0, 0, 0);
                moamCount += 1;
                break;
        }
        // Switching repair mode is free; each repair is charged separately below.
        if (i != 6) money -= 1;
        // Spending the last unit ends repair mode at once.
        if (money == 0) repairMode = false;
        playSound(sound::button, 1000);
    }

    if (!repairMode) return;
    for (object* city : cities) {
        // Tested again for each city because a repair that spends the last unit ends the mode,
        // which keeps money from going below 0.
        if (!repairMode) break;
        if (city->alive || !isMouseOver(*city)) continue;
        city->alive = true;
        city->collidable = true;
        money -= 1;
        if (money == 0) repairMode = false;
        playSound(sound::button, 1000);
    }
    // The index ties the lists together: base i belongs to turret i, and 0 is the left side.
    for (size_t i = 0; i < missleBases.size() && repairMode; ++i) {
        object* base = missleBases[i];
        if (base->alive || !isMouseOver(*base)) continue;
        // Repairing a base puts its turret back in service and refills its missiles.
        turrets[i]->alive = true;
        turrets[i]->collidable = true;
        base->alive = true;
        (i == 0 ? leftMissiles : rightMissiles) = (i == 0 ? leftCapacity : rightCapacity);
        money -= 1;
        if (money == 0) repairMode = false;
        playSound(sound::button, 1000);
    }
}

void gameWorld::drawShop(BITMAP* target) {
    for (window* w : shopWindows) w->draw(target);

    int white = makecol(255, 255, 255);
    int purple = makecol(150, 0, 150);
    int yellow = makecol(255, 255, 0);
    textout_centre_ex(target, font, "SHOP", 320, 55, white, -1);
    textprintf_centre_ex(target, font, 320, 75, purple, -1, "TOTAL BONUS MONEY: $%d", money);
    textout_ex(target, font, "ACCELERATION", 125, 105, yellow, -1);
    textout_ex(target, font, "EXPLOSION RADIUS", 125, 125, yellow, -1);
    textout_ex(target, font, "INCREASE CAPACITY FOR LEFT TURRET", 125, 165, yellow, -1);
    textout_ex(target, font, "INCREASE CAPACITY FOR RIGHT TURRET", 125, 185, yellow, -1);
    textout_ex(target, font, "RESTORE TURRETS OR CITIES", 125, 205, yellow, -1);
    textout_ex(target, font, "ROVIZA DE DEV EVADAVU", 125, 245, yellow, -1);
    textprintf_centre_ex(target, font, 320, 265, purple, -1, "LEFT TURRET CAPACITY: %d", leftCapacity);
    textprintf_centre_ex(target, font, 320, 285, purple, -1, "RIGHT TURRET CAPACITY: %d", rightCapacity);
    textprintf_centre_ex(target, font, 320, 305, purple, -1, "TOTAL MOAMS: %d", moamCount);

    for (int i = 0; i < (playerAccel - 0.07) / 0.01; ++i)
        rectfill(target, 280 + 10 * i, 100, 290 + 10 * i, 115, segmentColour(i));
    // A radius of 28 draws segments 0 to 2, covering x 280 to 310.
    for (int i = 0; i < playerBlastRadius - 25.0; ++i)
        rectfill(target, 280 + 10 * i, 120, 290 + 10 * i, 135, segmentColour(i));
    rect(target, 280, 100, 430, 115, white);
    rect(target, 280, 120, 430, 135, white);

    if (!repairMode) return;
    textout_centre_ex(target, font, "SELECT CITY/TURRET TO REPAIR", 320, 225, purple, -1);
    int red = makecol(255, 0, 0);
    for (const std::vector<object*>* list : {&cities, &missleBases}) {
        for (object* o : *list) {
            // Same test as the repair click in updateBaseMode, so the outline marks exactly what a
            // click would restore.
            if (o->alive || !isMouseOver(*o)) continue;
            int X = static_cast<int>(o->x);
            int Y = static_cast<int>(o->y);
            rect(target, X, Y, X + static_cast<int>(o->width), Y + static_cast<int>(o->height), red);
        }
    }
}
