// Fuzzes the window icon reader: any bytes as the game's .bmp. An icon it takes must have
// a pixel for every place of its size, and turn into XPM lines and a window property of
// that size.
#include <cstdint>

#include "fuzzScratch.h"
#include "windowIcon.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzzScratch::fresh() + "/korvath.bmp";
    fuzzScratch::write(path, std::string(reinterpret_cast<const char*>(data), size));
    windowIcon::picture icon;
    std::string error;
    if (!windowIcon::readBmp(path, icon, error)) {
        FUZZ_CHECK(!error.empty() && error.find('\n') == std::string::npos, "a refusal not of one line");
        return 0;
    }
    FUZZ_CHECK(icon.w > 0 && icon.h > 0, "an icon of " + std::to_string(icon.w) + "x" + std::to_string(icon.h));
    FUZZ_CHECK(icon.pixels.size() == static_cast<std::size_t>(icon.w) * static_cast<std::size_t>(icon.h),
               "pixels for another size than the icon's");
    std::vector<std::string> lines = windowIcon::xpm(icon);
    FUZZ_CHECK(lines.size() > static_cast<std::size_t>(icon.h), "XPM with fewer lines than the icon has rows");
    std::vector<unsigned long> property = windowIcon::netWmIcon(icon);
    FUZZ_CHECK(property.size() == icon.pixels.size() + 2, "a window property of another size");
    return 0;
}
