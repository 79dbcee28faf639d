// The play field's background: night sky, moon, hills, ground, the pedestals under the
// launch bases and the silo shaft.
#pragma once

#include <allegro.h>

// Paints the 640x480 background; the caller owns the bitmap.
BITMAP* paintBackground();
