// The datafile's index under the name it had while the datafile check lived in world/.
// The lab's gunner still includes it by that name; once nothing does, this file goes.
#ifndef KORVATH_WORLD_DATAFILEINDEX_H
#define KORVATH_WORLD_DATAFILEINDEX_H

#include "datafile/datafileIndex.h"

#endif
