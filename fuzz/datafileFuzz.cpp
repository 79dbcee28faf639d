// Fuzzes the game's datafile check, then hands every file it passes to Allegro's own
// load_datafile, as the game does: a file the check passes must load, unload, and hold the
// game's pictures and sounds where the game looks for them.
#include <allegro.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "fuzzScratch.h"
#include "datafile/datafileCheck.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Allegro without a display: memory bitmaps at the game's depth, as the tests use it.
    if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) fuzzScratch::fault("install_allegro failed");
    set_color_depth(32);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzzScratch::fresh() + "/korvath.dat";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    fuzzScratch::write(path, bytes);
    const std::string problem = datafileCheck::problem(path.c_str());
    FUZZ_CHECK(problem == datafileCheck::contentProblem(bytes, path.c_str()),
               "the file and its bytes checked apart disagree");
    if (!problem.empty()) {
        FUZZ_CHECK(problem.find('\n') == std::string::npos, "a refusal of more than one line");
        return 0;
    }
    FUZZ_CHECK(datafileCheck::unchangedSinceCheck(path.c_str()), "the file just checked reads as changed");
    DATAFILE* loaded = load_datafile(path.c_str());
    FUZZ_CHECK(loaded != nullptr, "Allegro could not load a datafile the check passed");
    int count = 0;
    while (loaded[count].type != DAT_END) ++count;
    FUZZ_CHECK(count >= datafileCheck::neededObjects, "fewer objects loaded than the game needs");
    for (int i = 0; i < datafileCheck::neededObjects; ++i) {
        const int want = i < datafileCheck::pictureCount ? DAT_BITMAP : DAT_SAMPLE;
        FUZZ_CHECK(loaded[i].type == want && loaded[i].dat != nullptr,
                   "object " + std::to_string(i) + " is not the " +
                       (want == DAT_BITMAP ? "picture" : "sound") + " the game takes");
    }
    unload_datafile(loaded);
    return 0;
}
