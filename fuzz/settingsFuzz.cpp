// Fuzzes the settings file: any bytes as gamehost.cfg. The text must read the same once
// written back; the launcher's settings loaded from it, changed and saved must read back
// with the changes, and every line that did not read must still be in the file.
#include <cstdint>
#include <map>
#include <vector>

#include "fuzzScratch.h"
#include "launcherSettings.h"
#include "settingsText.h"

namespace {

using kind = settingsText::line::kind;

bool sameLines(const settingsText& a, const settingsText& b) {
    if (a.lines.size() != b.lines.size() || a.byteOrderMark != b.byteOrderMark) return false;
    for (std::size_t i = 0; i < a.lines.size(); ++i) {
        const settingsText::line &x = a.lines[i], &y = b.lines[i];
        if (x.type != y.type || x.raw != y.raw || x.section != y.section || x.key != y.key || x.value != y.value)
            return false;
    }
    return true;
}

// The lines that did not read, with how often each stands in the file.
std::map<std::string, int> unreadable(const settingsText& text) {
    std::map<std::string, int> lines;
    for (const settingsText::line& l : text.lines)
        if (l.type == kind::unreadable) ++lines[l.raw];
    return lines;
}

// The text alone: read, written back, read again.
void textRoundTrip(const std::string& folder, const std::string& bytes) {
    const std::string path = folder + "/text.cfg";
    fuzzScratch::write(path, bytes);
    settingsText first("gamehost");
    std::string problem;
    settingsText::outcome got = first.read(path, problem);
    if (got == settingsText::outcome::whole || got == settingsText::outcome::missing) return;
    FUZZ_CHECK((got == settingsText::outcome::someLines) == !problem.empty(), "a problem said, or not, wrongly");
    FUZZ_CHECK(first.text().size() <= bytes.size() + first.lineBreak.size() * (first.lines.size() + 1),
               "the text grew on its way back");
    const std::string written = folder + "/written.cfg";
    fuzzScratch::write(written, first.text());
    settingsText again("gamehost");
    again.read(written, problem);
    FUZZ_CHECK(sameLines(first, again), "the text written back reads otherwise");

    // A value put in is found again, and the lines that did not read stay.
    first.put("korvath", "Volume", "HIGH");
    const settingsText::line* found = first.find("KORVATH", "volume");
    FUZZ_CHECK(found && found->value == "HIGH", "a value put in is not found");
    FUZZ_CHECK(unreadable(first) == unreadable(again), "put() lost or made a line that does not read");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string folder = fuzzScratch::fresh();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    textRoundTrip(folder, bytes);

    // The launcher's own reading of the same file, with the game's options.
    const std::string path = folder + "/gamehost.cfg";
    fuzzScratch::write(path, bytes);
    settingsText before("gamehost");
    std::string problem;
    const bool partlyRead = before.read(path, problem) != settingsText::outcome::whole;

    launcherSettings settings(path);
    const bool clean = settings.load();
    FUZZ_CHECK(clean == settings.warning.empty(), "a warning without a fault, or the reverse");
    FUZZ_CHECK(settings.warning.find('\n') == std::string::npos, "a warning of more than one line");
    gameOption table[] = {{"Particles", "Particles", "10|20|30|50|80|120|200|400|600|1000|2000", 10},
                          {"Volume", "Volume", "OFF|LOW|MID|HIGH", 2},
                          {"Bonus", "Bonus", "500|1000|1500|2000|2500|3000", 2},
                          {nullptr, nullptr, nullptr, 0}};
    std::vector<std::string> warnings;
    settings.apply("korvath", table, warnings);
    const bool wasLoaded = partlyRead && settings.warning.find("ignoring") == std::string::npos;
    // Every option moved one choice on, as a player would on the title screen.
    const int counts[] = {11, 4, 6};
    for (int i = 0; i < 3; ++i) table[i].current = (table[i].current + 1) % counts[i];
    settings.remember("korvath", table);
    const int scale = settings.scale() == 3 ? 4 : 3;
    settings.setScale(scale);
    settings.setPlayerName("Ada");
    FUZZ_CHECK(settings.save(), "the settings could not be saved: " + settings.error);

    launcherSettings reread(path);
    FUZZ_CHECK(reread.load() || (wasLoaded && !unreadable(before).empty()),
               "a saved file that does not read: " + reread.warning);
    const char* captions[][11] = {{"10", "20", "30", "50", "80", "120", "200", "400", "600", "1000", "2000"},
                                  {"OFF", "LOW", "MID", "HIGH"},
                                  {"500", "1000", "1500", "2000", "2500", "3000"}};
    for (int i = 0; i < 3; ++i)
        FUZZ_CHECK(reread.choice("korvath", table[i].name) == captions[i][table[i].current],
                   std::string("the choice saved for ") + table[i].name + " reads back as '" +
                       reread.choice("korvath", table[i].name) + "'");
    FUZZ_CHECK(reread.scale() == scale, "the scale saved reads back as " + std::to_string(reread.scale()));
    FUZZ_CHECK(reread.playerName() == "Ada", "the name saved reads back as '" + reread.playerName() + "'");

    // A line that did not read is written back as it was, or kept aside with the whole file.
    if (wasLoaded) {
        settingsText after("gamehost");
        after.read(path, problem);
        std::map<std::string, int> kept = unreadable(after);
        for (const auto& line : unreadable(before))
            FUZZ_CHECK(kept[line.first] >= line.second, "the line '" + line.first + "' that did not read is gone");
    } else if (fuzzScratch::exists(path) && size > 0) {
        FUZZ_CHECK(!fuzzScratch::namesIn(folder, "gamehost.cfg.damaged").empty(),
                   "a file that did not read was written over");
    }
    return 0;
}
