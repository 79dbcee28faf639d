// Makes every kind of game object from its type code, with the pictures it needs.
#include <cstdlib>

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
#include "support/gameRandom.h"
#include "datafile/datafileIndex.h"
#include "world/gameWorld.h"

// Turns a type code into a freshly allocated object, picking its pictures and passing the code on
// so that the object carries it as its own type. Nothing is stored here: the caller owns the
// result and puts it in the right list. The meaning of param1 and param2 depends on the type: a
// target point for missiles, a single size for blasts, nothing for the others.
object* gameWorld::createObject(int type, double x, double y, int angle, double topSpeed, double accel,
                                int param1, int param2) {
    switch (type) {
        case typeMoam:
            return new moam(type, x, y, getBitmap(picture::moam));
        case typeMissleBase:
            return new missleBase(type, x, y, getBitmap(picture::launchBase),
                                  getBitmap(picture::launchBaseWrecked));
        case typeMoamBase:
            return new moamBase(type, x, y,
                                {getBitmap(picture::siloDoorShut), getBitmap(picture::siloDoor1),
                                 getBitmap(picture::siloDoor2), getBitmap(picture::siloDoor3),
                                 getBitmap(picture::siloDoor4), getBitmap(picture::siloDoorOpen)});
        case typeTurret:
            return new turret(type, x, y, angle, getBitmap(picture::turret));
        // The caller's speeds and params are ignored. Both points must stay the same expression,
        // as the particle compares them exactly.
        case typeParticle:
            // A smoke puff: start and target are the same point, so it stays put for a
            // random while.
            return new particle(type, x, y + 2.0, x, y + 2.0, 0.1, 0.1, 0, 0.2, true, false, false,
                                getBitmap(picture::smoke));
        case typeBuilding: {
            // Neighbouring cities alternate between two looks.
            bool even = cities.size() % 2 == 0;
            // Parity comes from the cities already listed: 0 gives cityA, 1 gives cityB. Each city
            // must therefore join the list before the next is made.
            return new building(type, x, y, getBitmap(even ? picture::cityA : picture::cityB),
                                getBitmap(even ? picture::cityARubble : picture::cityBRubble));
        }
        case typeEnemyMissle: {
            // Uses one random draw per missile, so adding or dropping a draw shifts all later
            // ones.
            BITMAP* look = getBitmap(picture::enemyMissileA + gameRandom::next() % picture::enemyMissileLooks);
            return new enemyMissle(type, x, y, param1, param2, angle, topSpeed, accel, look);
        }
        case typePlayerMissle:
            return new playerMissle(type, x, y, param1, param2, angle, topSpeed, accel,
                                    getBitmap(picture::playerMissile));
        // Both share one construction; the type kept in the blast is what creditPoints later
        // checks.
        case typeEnemyBlast:
        case typePlayerBlast:
            return new explosionGroup(type, x, y, topSpeed, accel, param1, true, getBitmap(picture::blast));
        case typeSplitFlash:
            return new explosionGroup(type, x, y, topSpeed, accel, param1, false, getBitmap(picture::smoke));
        // playUpdate stores results without testing them, so a new code needs its case here first.
        default:
            return nullptr;
    }
}
