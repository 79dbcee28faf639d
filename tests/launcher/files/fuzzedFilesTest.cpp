// Files of seeded random text, shaped like the launcher's own files: settings and high
// scores never crash a load, a load leaves the file as it was, and what it cannot read it
// says in exactly one line.
#include <cstdlib>

#include "launcherSettings.h"
#include "optionTables.h"
#include "scoreTable.h"
#include "uiTestSupport.h"

namespace {

// Pieces both file formats are made of, so that random text often comes close to valid.
std::string randomText(const std::vector<std::string>& pieces, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        int r = std::rand() % 20;
        if (r < 16)
            text += pieces[static_cast<std::size_t>(std::rand()) % pieces.size()];
        else
            text += static_cast<char>(std::rand() % 256);
    }
    return text;
}

TEST(fuzzedSettings, neverCrashAndWarnInOneLine) {
    std::srand(2026);
    const std::vector<std::string> pieces = {"[", "]", "gamehost", "Korvath", "format", "=", " = ", "1", "2",
                                             "\n", "\n", "#", "Volume", "HIGH", "scale", " ", "\t", "\r\n",
                                             "Particles", "400", "[gamehost]\nformat = 1\n"};
    scratchFolder folder;
    std::string file = folder / "gamehost.cfg";
    int loaded = 0;
    for (int round = 0; round < 300; ++round) {
        std::string text = randomText(pieces, 1 + std::rand() % 40);
        writeWhole(file, text);
        launcherSettings settings(file);
        bool ok = settings.load();
        loaded += ok;
        if (!ok) {
            EXPECT_FALSE(settings.warning.empty());
            EXPECT_EQ(settings.warning.find('\n'), std::string::npos) << settings.warning;
        }
        std::vector<gameOption> table = sampleOptions();
        std::vector<std::string> warnings;
        settings.apply("Korvath", table.data(), warnings);
        for (const gameOption& o : table) {
            if (!o.name) continue;
            EXPECT_TRUE(o.current >= 0 && o.current < 11) << o.name;
        }
        for (const std::string& w : warnings) EXPECT_EQ(w.find('\n'), std::string::npos) << w;
    }
    // The pieces are chosen so that both outcomes are exercised.
    EXPECT_GT(loaded, 0);
    EXPECT_LT(loaded, 300);
}

TEST(fuzzedScores, neverCrashNorChangeTheFileAndKeepTheBestTen) {
    std::srand(9);
    const std::vector<std::string> pieces = {"\t", "\n", "100", "90", "5", "Ada", "Bob", "2026-12-17", "T10:00:00Z",
                                             "-", " ", "100\tAda\t2026-12-17\n", "\r\n"};
    scratchFolder folder;
    std::string file = folder / "scores.txt";
    int loaded = 0;
    for (int round = 0; round < 300; ++round) {
        std::string text = randomText(pieces, 1 + std::rand() % 30);
        writeWhole(file, text);
        scoreTable table(file);
        bool ok = table.load();
        loaded += ok;
        if (!ok) {
            EXPECT_EQ(table.warning.find('\n'), std::string::npos) << table.warning;
        }
        // Reading only reads: what could not be read goes aside when a score is saved.
        EXPECT_EQ(readWhole(file), text);
        EXPECT_EQ(listFolder(folder.path).size(), 1u);
        EXPECT_LE(table.entries().size(), 10u);
        for (std::size_t i = 1; i < table.entries().size(); ++i)
            EXPECT_GE(table.entries()[i - 1].score, table.entries()[i].score);
    }
    EXPECT_GT(loaded, 0);
    EXPECT_LT(loaded, 300);
}

}  // namespace
