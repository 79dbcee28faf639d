// Where each of the game's pictures and sounds sits in its datafile: the index the game
// looks it up by, and the place the asset generator packs it at. Plain numbers with no
// Allegro in them, so that the generator can share them.
#ifndef KORVATH_DATAFILEINDEX_H
#define KORVATH_DATAFILEINDEX_H

// The pictures come first, from index 0.
namespace picture {
constexpr int background = 0;  // the whole scene behind the play: sky, hills, ground, silo shaft
constexpr int cityA = 1;       // the cities at even places in the row
constexpr int cityB = 2;       // the cities at odd places
constexpr int playerMissile = 3;  // also the heads-up bar's missile icon
constexpr int emblem = 4;         // the game's emblem (packed, not drawn in play)
// Three looks of enemy missile, one picked at random for each.
constexpr int enemyMissileA = 5;
constexpr int enemyMissileB = 6;
constexpr int enemyMissileC = 7;
constexpr int enemyMissileLooks = 3;
constexpr int moam = 8;
constexpr int launchBase = 9;
constexpr int siloDoorOpen = 10;  // the last frame of the silo doors opening
constexpr int turret = 11;
constexpr int cityARubble = 12;
constexpr int cityBRubble = 13;
constexpr int launchBaseWrecked = 14;
// The silo doors from shut through four stages to open (siloDoorOpen).
constexpr int siloDoorShut = 15;
constexpr int siloDoor1 = 16;
constexpr int siloDoor2 = 17;
constexpr int siloDoor3 = 18;
constexpr int siloDoor4 = 19;
constexpr int blast = 20;  // a ring particle of a blast that hits
constexpr int smoke = 21;  // a smoke puff behind a player missile, and a split's flash
constexpr int targetCursor = 22;  // the mouse over the sky
constexpr int pointer = 23;       // the mouse over the heads-up bar or in base mode
constexpr int count = 24;
}  // namespace picture

// The sounds follow the pictures.
namespace sound {
constexpr int launch = 24;        // a missile leaves a base (lower, a MOAM its silo)
constexpr int heavyBlast = 25;    // a turret goes with its base, or the MOAM blows up
constexpr int missileBurst = 26;  // a missile bursts into its blast
constexpr int bonusMoney = 27;    // money for each bonus score reached
constexpr int button = 28;        // a click on a button, in play or in the shop
constexpr int first = launch;
constexpr int count = 5;
}  // namespace sound

#endif
