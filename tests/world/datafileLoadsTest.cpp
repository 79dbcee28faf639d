// Starting the game unpacks its datafile once: the check's load gives the world its
// pictures and then its sounds. Allegro's load_datafile is counted on its way through.
#include <allegro.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "datafile/datafileIndex.h"
#include "plugin/Korvath.h"
#include "world/gameWorld.h"

namespace {
int datafileLoads = 0;
}

// The game's calls come here (it is linked into this program); Allegro's own does the work.
extern "C" DATAFILE* load_datafile(const char* path) {
    using loader = DATAFILE* (*)(const char*);
    static loader allegros = reinterpret_cast<loader>(dlsym(RTLD_NEXT, "load_datafile"));
    if (!allegros) {
        std::fprintf(stderr, "Allegro's load_datafile not found\n");
        std::abort();
    }
    ++datafileLoads;
    return allegros(path);
}

namespace {

TEST(datafileLoads, aGameIsMadeWithOneLoadOfItsDatafile) {
    for (int game = 0; game < 2; ++game) {
        datafileLoads = 0;
        std::unique_ptr<Korvath> k(new Korvath());
        ASSERT_NE(k->world, nullptr) << k->problem;
        EXPECT_EQ(datafileLoads, 1) << "game " << game;
        EXPECT_NE(k->world->getBitmap(0), nullptr);
        EXPECT_NE(k->world->getSample(sound::first), nullptr);
    }
}

}  // namespace
