// A trail of ring particles: its steps taken once and found again by the particles that
// follow the first.
#include "objects/ringTrail.h"

ringTrail::ringTrail(double* room, int lag) : room(room), slots(slotsFor(lag)), last(slots - 1) {}

