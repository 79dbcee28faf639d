// Process-wide settings that Start derives from the option table; zero until it runs.
#include "support/settings.h"

unsigned particleLimit = 0;
int soundVolume = 0;
