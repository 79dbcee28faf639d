// Process-wide settings that Start derives from the option table.
#ifndef KORVATH_SETTINGS_H
#define KORVATH_SETTINGS_H

// Optional particles stop while the effects list holds at least this many objects.
extern unsigned particleLimit;
// Volume of every sound, 0 to 255.
extern int soundVolume;

#endif
