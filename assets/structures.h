// The standing structures of the ground: cities and their rubble, the launch bases intact
// and wrecked, and the frames of the MOAM silo door.
#pragma once

#include <allegro.h>

// Each function paints a new 32-bit sprite on the mask colour; the caller owns it.

// A 30x30 city skyline; `look` 0 and 1 are the two styles that alternate along the ground.
BITMAP* paintCity(int look);
// The same city after a hit: the same size, so the object keeps its rectangle.
BITMAP* paintRubble(int look);

// The 48x48 launch base with the turret mount at its top centre.
BITMAP* paintLaunchBase();
BITMAP* paintWreckedBase();

// One 46x33 frame of the silo door: stage 0 is shut, stage `stages` - 1 is fully open.
BITMAP* paintSiloDoor(int stage, int stages);
