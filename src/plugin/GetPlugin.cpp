// The plug-in's one export: the host calls it to create the game.
#include "plugin/Korvath.h"

extern "C" __attribute__((visibility("default"))) IGame* GetPlugin() {
    return new Korvath();
}
