// Where the game puts its fixed objects on the 640x480 scene, so that the background's
// ground, pedestals and silo shaft line up with the sprites drawn over them.
#pragma once

namespace layout {

const int screenW = 640;
const int screenH = 480;

// Cities (30x30) stand on row 430; the heads-up bar covers everything from hudTop down.
const int citySize = 30;
const int hudTop = 460;
// The ground's lit surface, between the horizon hills and the heads-up bar.
const int groundTop = 449;

// Launch bases (48x48, from row 365) and the raised blocks under them that stop missiles.
const int baseSize = 48;
const int leftBaseX = -1;
const int rightBaseX = 594;
const int blockTop = 413;

// Turret pivot inside a launch base sprite: the turret's 20x20 sprite, placed at base + (14, -5),
// turns about its centre.
const int turretSize = 20;
const int turretPivotX = 24;
const int turretPivotY = 5;

// The MOAM silo: the door frames are siloW x siloH at (siloX, siloY); its shaft, seen when
// the doors are open, is painted into the background.
const int siloX = 297;
const int siloY = 427;
const int siloW = 46;
const int siloH = 33;
// Columns of the silo sprite covered by its walls on each side.
const int siloWall = 8;

}  // namespace layout
