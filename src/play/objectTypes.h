// Type codes of the game objects, as createObject takes them and `object::type` holds them.
#ifndef KORVATH_OBJECTTYPES_H
#define KORVATH_OBJECTTYPES_H

constexpr int typeMoam = 8;
constexpr int typeMissleBase = 9;
constexpr int typeMoamBase = 10;
constexpr int typeTurret = 11;
constexpr int typeParticle = 21;
constexpr int typeBuilding = 29;
constexpr int typeEnemyMissle = 30;
constexpr int typePlayerMissle = 31;
constexpr int typeEnemyBlast = 32;
constexpr int typePlayerBlast = 33;
constexpr int typeSplitFlash = 34;

#endif
