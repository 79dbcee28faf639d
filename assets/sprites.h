// The moving and small pictures: missiles, the MOAM, the turret gun, explosion and smoke
// particles, the two mouse cursors, the title emblem and the game's icon.
#pragma once

#include <allegro.h>

// Each function paints a new 32-bit bitmap (sprites on the mask colour); the caller owns it.

// 7x15, pointing up: the player's interceptor, also the missile-stock icon of the HUD.
BITMAP* paintPlayerMissile();
// 7x15, pointing up: `look` 0, 1, 2 are the three enemy designs.
BITMAP* paintEnemyMissile(int look);
// 28x32, pointing up, with a booster on each side.
BITMAP* paintMoam();
// 20x20 gun on a round hub centred in the sprite, barrel pointing up.
BITMAP* paintTurret();
// 10x10 glowing ball, drawn translucently by the thousand to make a blast.
BITMAP* paintBlast();
// 6x6 puff of smoke.
BITMAP* paintSmoke();
// Cursors whose hot spot is their top-left pixel: a 14x14 gun sight and an 11x17 arrow.
BITMAP* paintTargetCursor();
BITMAP* paintPointer();
// 128x48 title plate.
BITMAP* paintEmblem();
// The game's icon, `size` pixels square: 32 for the host's game list and the window, and
// each size desktops ask for drawn for that size. `cutOut` draws a desktop's icon: a plate
// with round corners, the mask colour around it.
BITMAP* paintIcon(int size, bool cutOut = false);
