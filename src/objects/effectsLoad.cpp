// Whether the effects list is full: false until the first play update says otherwise.
#include "objects/effectsLoad.h"

bool effectsFull = false;
