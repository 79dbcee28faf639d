// One update of play: input, firing, the heads-up buttons, the launcher, every object's
// step, collisions, scoring, and the removal of finished objects.
#include <cstdlib>
#include <typeinfo>

#include "objects/explosionGroup.h"
#include "objects/moam.h"
#include "objects/moamBase.h"
#include "objects/object.h"
#include "objects/particle.h"
#include "play/objectTypes.h"
#include "play/timer.h"
#include "screens/window.h"
#include "support/gameRandom.h"
#include "datafile/datafileIndex.h"
#include "world/gameWorld.h"
#include "objects/effectsLoad.h"
#include "support/settings.h"

namespace {

// Removes the object at `i` from `list` and deletes it; the next object takes its place.
void removeAt(std::vector<object*>& list, size_t i) {
    object* o = list[i];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    delete o;
}

// A list swept in place: [0, kept) holds what stays, [next, end) what is still to be
// looked at; the gap between them is closed when the sweep ends.
struct closedGap {
    std::vector<object*>& list;
    size_t kept = 0;
    size_t next = 0;
    ~closedGap() {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.begin() + static_cast<std::ptrdiff_t>(next));
    }
};

}  // namespace

void gameWorld::playUpdate() {
    // Thousands of rand() calls an update: drawn straight from the library's state.
    gameRandom::session randomNumbers;
    // Nothing moves and no input is read while a phase message runs.
    if (waveIntro) {
        updateIntro();
        return;
    }
    if (waveCleared) {
        updateTally();
        return;
    }

    sampleMouse();
    lowAimWarning = mouse_y > 360;

    if (leftClicked && mouse_y <= 459 && leftMissiles > 0 && turrets[0]->alive) {
        playerMissles.push_back(createObject(typePlayerMissle, turrets[0]->x + 6, turrets[0]->y + 12,
                                             turrets[0]->angle, playerTopSpeed, playerAccel, mouse_x, mouse_y));
        leftMissiles -= 1;
        playSound(sound::launch, 1000);
    }
    if (rightClicked && mouse_y <= 459 && rightMissiles > 0 && turrets[1]->alive) {
        playerMissles.push_back(createObject(typePlayerMissle, turrets[1]->x + 6, turrets[1]->y + 12,
                                             turrets[1]->angle, playerTopSpeed, playerAccel, mouse_x, mouse_y));
        rightMissiles -= 1;
        playSound(sound::launch, 1000);
    }

    if (middleClicked) toggleSiloDoor();

    if (leftClicked || rightClicked) {
        if (isMouseOver(*shopButton)) {
            // The rest of this update still runs; the shop takes over from the next one.
            baseMode = true;
            gameClock->setStopped(true);
            playSound(sound::button, 1000);
        }
        if (isMouseOver(*baseButton)) {
            toggleSiloDoor();
            playSound(sound::button, 1000);
        }
        if (isMouseOver(*launchButton)) {
            moam* bomb = static_cast<moam*>(moamObj);
            // A bomb destroyed on its pad waits for this update's pass to blow up there;
            // it can no longer be launched.
            if (moamCount > 0 && bomb->alive && bomb->ready && static_cast<moamBase*>(moamBaseObj)->open) {
                bomb->launched = true;
                playSound(sound::launch, 500);
            }
        }
    }

    runLauncher();

    if (moamCount > 0) updateMoam();

    moamBaseObj->update();
    for (object* stopper : {moamBaseObj, leftBaseBlock, rightBaseBlock}) {
        collideFirst(stopper, enemyMissles, false, false);
        collideFirst(stopper, playerMissles, false, false);
    }

    for (object* city : cities) city->update();
    for (object* base : missleBases) base->update();

    for (int i = 0; i < 2; ++i) {
        turrets[i]->update();
        // A lost turret takes its launch base, and the missiles stored there, with it.
        if (missleBases[i]->alive && !turrets[i]->alive) {
            effects.push_back(createObject(typeEnemyBlast, turrets[i]->x, turrets[i]->y + 2.0, 0, 0.5, 0.2, 40, 0));
            missleBases[i]->alive = false;
            (i == 0 ? leftMissiles : rightMissiles) = 0;
            playSound(sound::heavyBlast, 1500);
        }
    }

    for (size_t i = 0; i < playerMissles.size();) {
        object* missile = playerMissles[i];
        missile->update();
        if (missile->alive && !effectsFull)
            effects.push_back(createObject(typeParticle, missile->x, missile->y, 0, 0.5, 0.2, 5, 0));
        collideFirst(missile, enemyMissles, false, false);
        collideFirst(missile, cities, false, true);
        if (missile->alive) {
            ++i;
            continue;
        }
        effects.push_back(createObject(typePlayerBlast, missile->x, missile->y, 0, 0.5, 0.2,
                                       static_cast<int>(playerBlastRadius), 0));
        removeAt(playerMissles, i);
        playSound(sound::missileBurst, 1000);
    }

    // Split missiles join the end of the list and get their first update in this same pass.
    for (size_t i = 0; i < enemyMissles.size();) {
        object* missile = enemyMissles[i];
        missile->update();
        // Drawn for every missile on every update, so the sequence of rand() stays the same
        // whatever the other tests decide.
        int smokeRoll = gameRandom::next();
        if (smokeRoll % 200 > 100 && !effectsFull && missile->alive)
            effects.push_back(createObject(typeParticle, missile->x, missile->y, 0, 0.5, 0.2, 5, 0));
        if (missile->y < 280.0 && gameRandom::next() % 5000 == 4999) {
            int count = gameRandom::next() % 2 + 1;
            for (int k = 0; k < count; ++k) launchEnemy(missile->x, gameRandom::next() % 640, missile->y);
            effects.push_back(createObject(typeSplitFlash, missile->x, missile->y + 12.0, 0, 0.5, 0.2, 15, 0));
        }
        if (missile->y > 440.0) missile->alive = false;
        collideFirst(missile, turrets, true, true);
        collideFirst(missile, cities, false, true);
        if (missile->alive) {
            ++i;
            continue;
        }
        effects.push_back(createObject(typeEnemyBlast, missile->x, missile->y, 0, 0.5, 0.2,
                                       static_cast<int>(enemyBlastRadius), 0));
        removeAt(enemyMissles, i);
        playSound(sound::missileBurst, 1200);
    }

    // Nothing in this pass adds effects, so finished ones are deleted where they are met and
    // the rest closed up in one sweep: the same order of updates, tests and deletions as
    // removing each at once, without moving the list's tail for every removal. The gap is
    // closed however the loop is left, so a failed allocation leaves a sound list.
    {
        closedGap sweep{effects};
        for (; sweep.next < effects.size(); ++sweep.next) {
            // Thousands of smoke puffs: ask for the ones a few places ahead.
            if (sweep.next + 6 < effects.size()) prefetchObject(effects[sweep.next + 6]);
            object* effect = effects[sweep.next];
            // Most effects are smoke puffs: their update is run here, without a call.
            if (typeid(*effect) == typeid(particle))
                static_cast<particle*>(effect)->update();
            else
                effect->update();
            // Smoke and split flashes cannot hit anything; skipping them spares thousands of
            // tests per update without changing any outcome.
            if (effect->collidable) {
                // A blast's ring particles stay put while it is tested, so they are sorted by
                // place once and each test looks only near its target.
                explosionGroup* blast = dynamic_cast<explosionGroup*>(effect);
                if (blast) blast->indexForHits();
                collideFirst(effect, enemyMissles, true, false);
                collideFirst(effect, playerMissles, true, false);
                collideFirst(effect, turrets, true, true);
                if (blast) blast->dropHitIndex();
            }
            if (effect->alive)
                effects[sweep.kept++] = effect;
            else
                delete effect;
        }
    }

    rollScore();
    checkBonusMoney();
    effectsFull = effects.size() >= particleLimit;
}

void gameWorld::toggleSiloDoor() {
    moamBaseObj->command(0);
    bool open = static_cast<moamBase*>(moamBaseObj)->open;
    baseButton->text = open ? "Close Base" : "Open Base";
    // A closed door shields the silo and stops missiles; an open one lets them reach the MOAM.
    moamBaseObj->collidable = !open;
}

void gameWorld::updateMoam() {
    moam* bomb = static_cast<moam*>(moamObj);
    if (bomb->alive) {
        bomb->update();
        if (bomb->ready && !bomb->launched && static_cast<moamBase*>(moamBaseObj)->open) {
            collideFirst(bomb, enemyMissles, false, false);
            collideFirst(bomb, playerMissles, false, false);
        }
        if (bomb->launched) {
            if (gameRandom::next() % 200 > 100 && !effectsFull) {
                effects.push_back(createObject(typeParticle, bomb->x + 2, bomb->y + 30, 0, 0.5, 0.2, 5, 0));
                effects.push_back(createObject(typeParticle, bomb->x + 24, bomb->y + 30, 0, 0.5, 0.2, 5, 0));
            }
            collideFirst(bomb, enemyMissles, true, false);
            collideFirst(bomb, playerMissles, true, false);
        }
        return;
    }

    double cx = bomb->x + 10;
    double cy = bomb->y + 10;
    int frequency;
    if (bomb->launched) {
        effects.push_back(createObject(typePlayerBlast, cx, cy, 0, 1.0, 0.2, 25, 0));
        effects.push_back(createObject(typePlayerBlast, cx, cy, 0, 10.0, 1.0, 300, 0));
        frequency = 500;
    } else {
        // Hit on the pad: the blast takes the four cities around the silo with it.
        effects.push_back(createObject(typePlayerBlast, cx, cy, 0, 10.0, 1.0, 100, 0));
        for (int c = 5; c <= 8; ++c) cities[c]->alive = false;
        frequency = 1000;
    }
    playSound(sound::heavyBlast, frequency);
    delete bomb;
    moamObj = moamCount > 1 ? createObject(typeMoam, 297, 455, 0, 0, 0, 0, 0) : nullptr;
    moamCount -= 1;
}

void gameWorld::sampleMouse() {
    cursor = getBitmap(mouse_y <= 459 && !baseMode ? picture::targetCursor : picture::pointer);
    leftClicked = rightClicked = middleClicked = false;
    struct buttonState {
        int bit;
        bool& held;
        bool& clicked;
    };
    buttonState buttons[] = {{1, leftHeld, leftClicked}, {2, rightHeld, rightClicked}, {4, middleHeld, middleClicked}};
    for (buttonState& b : buttons) {
        if (mouse_b & b.bit) {
            if (!b.held) b.held = b.clicked = true;
        } else {
            b.held = false;
        }
    }
}

void gameWorld::collideFirst(object* hitter, std::vector<object*>& list, bool keepHitter, bool disarmVictim) {
    for (object* struck : list) {
        if (!hitter->overlaps(struck)) continue;
        if (!keepHitter) hitter->alive = false;
        struck->alive = false;
        if (disarmVictim) struck->collidable = false;
        creditPoints(hitter->type, struck->points);
        return;
    }
}

void gameWorld::creditPoints(int hitterType, int points) {
    for (int t : noScoreTypes)
        if (t == hitterType) return;
    pendingPoints += points;
}

void gameWorld::rollScore() {
    if (pendingPoints > 0) {
        score += 1;
        pendingPoints -= 1;
    }
}
