// The scenes of the frame suite: the moments of play that cost the most, each made from a
// seed, its setup and the player's hand frame by frame.
#include "benchmarks/frameScenes.h"

#include <allegro.h>

#include "objects/object.h"
#include "play/objectTypes.h"
#include "play/timer.h"
#include "support/settings.h"

namespace {

void endIntro(gameWorld& w) {
    for (int i = 0; i < 7; ++i) clockTick();
    w.playUpdate();
}

void secondsOnly(gameWorld&, int f, frameScenes::hand&) {
    mouse_x = 320;
    mouse_y = 200;
    mouse_b = 0;
    if (f % 60 == 59) clockTick();
}

// A click every six updates, from alternating turrets, anywhere in the sky above the
// turrets' reach (a blast that touches a turret destroys it).
void shootEverySix(gameWorld& w, int f, frameScenes::hand& h) {
    secondsOnly(w, f, h);
    if (f % 6 == 0) {
        mouse_x = 20 + h.next(600);
        mouse_y = 40 + h.next(260);
        mouse_b = h.next(2) ? 1 : 2;
    }
}

void addMoamBlasts(gameWorld& w, double cx, double cy) {
    w.effects.push_back(w.createObject(typePlayerBlast, cx, cy, 0, 1.0, 0.2, 25, 0));
    w.effects.push_back(w.createObject(typePlayerBlast, cx, cy, 0, 10.0, 1.0, 300, 0));
}

}  // namespace

std::vector<frameScenes::scene> frameScenes::all() {
    std::vector<scene> all;
    // Whole waves as a player plays them: forty shots, the tally, the next wave. First, so
    // that its page faults are counted in a process no other scene has warmed up.
    all.push_back({"waves", 7, 2000, 6000, endIntro, shootEverySix, true});
    all.push_back({"idleWave1", 11, 2000, 1500, endIntro, secondsOnly, false});
    all.push_back({"heavyPlay", 12, 2000, 1500,
                   [](gameWorld& w) {
                       endIntro(w);
                       // Bases that never run dry and turrets nothing can hit, so the shooting
                       // never stops (the shots' own blasts near the turrets would end it).
                       w.leftCapacity = w.rightCapacity = w.leftMissiles = w.rightMissiles = 1 << 20;
                       for (object* t : w.turrets) t->collidable = false;
                   },
                   shootEverySix, false});
    all.push_back({"flashBomb", 13, 2000, 420,
                   [](gameWorld& w) {
                       endIntro(w);
                       addMoamBlasts(w, 315, 110);
                   },
                   secondsOnly, false});
    // 500 missiles standing under the MOAM's blast, just out of its reach (below the lowest
    // point its ring particles get to, and too low to split), so that every update tests
    // every ring particle against every missile. Particles 10 keeps smoke out of the picture.
    all.push_back({"missiles500", 14, 10, 300,
                   [](gameWorld& w) {
                       endIntro(w);
                       w.launchDelay = 1 << 30;
                       // Clear of the cities and turrets too, whose touch would set off a chain
                       // of blasts through the crowd.
                       for (int y = 290; y <= 380 && w.enemyMissles.size() < 500; y += 10)
                           for (int x = 60; x <= 580 && w.enemyMissles.size() < 500; x += 10)
                               w.enemyMissles.push_back(
                                   w.createObject(typeEnemyMissle, x, y, 128 << 16, 0.0, 0.0, x, 480));
                       addMoamBlasts(w, 320, -40);
                   },
                   secondsOnly, false});
    all.push_back({"effectsCap", 15, 2000, 900,
                   [](gameWorld& w) {
                       endIntro(w);
                       w.launchDelay = 1 << 30;
                       for (int i = 0; i < 40; ++i) w.launchEnemy(16.0 * i, 640 - 16.0 * i, -15.0 - 5 * i);
                       for (int i = 0; w.effects.size() < particleLimit; ++i)
                           w.effects.push_back(w.createObject(typeParticle, (i * 37) % 640, (i * 53) % 440, 0,
                                                              0.5, 0.2, 5, 0));
                   },
                   secondsOnly, false});
    all.push_back({"shop", 16, 2000, 300,
                   [](gameWorld& w) {
                       endIntro(w);
                       addMoamBlasts(w, 315, 110);
                       for (int i = 0; i < 60; ++i) w.playUpdate();
                       w.baseMode = true;
                   },
                   [](gameWorld&, int, hand&) {
                       mouse_x = 330;
                       mouse_y = 300;
                       mouse_b = 0;
                   },
                   false});
    return all;
}
