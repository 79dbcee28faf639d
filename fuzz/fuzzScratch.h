// A folder of the fuzz targets' own, made afresh for every input: readers that take a path
// get the input as a file there, and what a save writes is gone before the next input.
#ifndef KORVATH_FUZZ_FUZZSCRATCH_H
#define KORVATH_FUZZ_FUZZSCRATCH_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class fuzzScratch {
public:
    // The folder, empty: what the last input left is removed first. It lives under
    // $TMPDIR (else /tmp) and goes when the process ends.
    static std::string fresh();

    // Writes `bytes` to `path`, making nothing but the file; aborts if it cannot.
    static void write(const std::string& path, const std::string& bytes);
    // Makes the folder `path`; aborts if it cannot.
    static void folder(const std::string& path);
    // Whether `path` exists.
    static bool exists(const std::string& path);
    // The names in folder `path` that begin with `prefix`, sorted.
    static std::vector<std::string> namesIn(const std::string& path, const std::string& prefix);

    // An input as several named files: a line "==> NAME <==" starts the file NAME, which
    // holds every byte up to the next such line (its own line break included). Bytes before
    // the first such line belong to the file named `firstName`.
    static std::vector<std::pair<std::string, std::string>> split(const std::uint8_t* data, std::size_t size,
                                                                  const std::string& firstName);
    // The parts back as one input.
    static std::string join(const std::vector<std::pair<std::string, std::string>>& parts);

    // A fault a target found: says what and aborts, which libFuzzer and the replay driver
    // both report with the input.
    [[noreturn]] static void fault(const std::string& what);
};

// Checks a property of what a reader made of the input.
#define FUZZ_CHECK(condition, what)                                               \
    do {                                                                          \
        if (!(condition)) fuzzScratch::fault(std::string(#condition) + ": " + (what)); \
    } while (0)

#endif
