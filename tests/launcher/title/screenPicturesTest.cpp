// Every screen drawn over the game's own backdrop, dimmed as the demo will be, saved as PNG
// for people to look at, and read back pixel for pixel.
#include <allegro.h>
#include <loadpng.h>

#include "gameOverPanel.h"
#include "nameEntry.h"
#include "optionTables.h"
#include "pathTools.h"
#include "pausePanel.h"
#include "pictureFile.h"
#include "quitQuestion.h"
#include "scoreView.h"
#include "titleScreen.h"
#include "uiTestSupport.h"

namespace {

// Datafile positions of the pictures used here.
const int backdropIndex = 0;
// Both numbers index the array that load_datafile returns, so they depend on the order of the
// objects in the datafile.
const int emblemIndex = 4;

// The datafile and the icon are loaded once for the suite, while each test gets a new frame with
// the backdrop already dimmed. A test draws its screen on that frame and ends with keep, which
// saves it and reads it back.
class screenPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Allegro converts colours while it loads, so the mode has to be set before the two loads
        // below. COLORCONV_KEEP_TRANS keeps the mask colour intact, so see-through pixels stay
        // see-through after conversion.
        set_color_conversion(COLORCONV_TOTAL | COLORCONV_KEEP_TRANS);
        data = load_datafile(KORVATH_GAME_DIR "/korvath.dat");
        icon = load_bitmap(KORVATH_GAME_DIR "/korvath.bmp", nullptr);
    }
    static void TearDownTestSuite() {
        // This also runs when a load failed, hence the null checks. Unloading the datafile frees
        // the backdrop and the emblem with it, so no card may be drawn afterwards.
        if (data) unload_datafile(data);
        if (icon) destroy_bitmap(icon);
        data = nullptr;
        icon = nullptr;
    }
    void SetUp() override {
        // A fatal failure in SetUp skips the test body, so no test draws with a picture that did
        // not load.
        ASSERT_NE(data, nullptr) << "the game's datafile";
        ASSERT_NE(icon, nullptr) << "the game's icon";
        frame = create_bitmap_ex(32, 640, 480);
        // The backdrop is copied and dimmed before the test body runs, so the screen drawn later
        // keeps its full brightness.
        blit(static_cast<BITMAP*>(data[backdropIndex].dat), frame, 0, 0, 0, 0, 640, 480);
        uiStyle::dim(frame);
        std::string error;
        ASSERT_TRUE(pathTools::makeFolders(GAMEHOST_UI_SHOTS, error)) << error;
    }
    void TearDown() override { destroy_bitmap(frame); }

    // Saves the frame and checks the file holds exactly it.
    void keep(const char* name) {
        std::string file = std::string(GAMEHOST_UI_SHOTS) + "/" + name + ".png";
        std::string error;
        ASSERT_TRUE(pictureFile::save(file, frame, error)) << error;
        BITMAP* back = load_png(file.c_str(), nullptr);
        ASSERT_NE(back, nullptr) << file;
        ASSERT_EQ(back->w, 640);
        ASSERT_EQ(back->h, 480);
        // The loaded PNG can have another colour depth than the 32-bit frame, so red, green and
        // blue are compared one by one, each read at its own bitmap's depth. Mismatches are
        // counted and reported once, rather than as up to 307200 separate failures.
        int depth = bitmap_color_depth(back), wrong = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                int a = getpixel(frame, x, y), b = getpixel(back, x, y);
                if (getr32(a) != getr_depth(depth, b) || getg32(a) != getg_depth(depth, b) ||
                    getb32(a) != getb_depth(depth, b))
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0) << file;
        destroy_bitmap(back);
    }

    // The card borrows its pictures and options: the icon and emblem belong to the suite, the
    // table to the fixture. All of them outlive any screen built in a test body.
    gameCard korvath() {
        gameCard c;
        c.name = "Korvath";
        c.version = "1.0";
        c.author = "The Korvath developers";
        c.description = "Fourteen cities stand between two launch bases. Waves of enemy missiles fall from the "
                        "sky: stop them with your own before they reach the ground. Bonus money buys upgrades, "
                        "repairs and the MOAM, a flash bomb.";
        c.icon = icon;
        c.emblem = static_cast<BITMAP*>(data[emblemIndex].dat);
        c.options = table.data();
        return c;
    }

    // These are static because SetUpTestSuite has no fixture object to work on; as static members
    // they also need the definitions below the class.
    static DATAFILE* data;
    static BITMAP* icon;
    BITMAP* frame = nullptr;
    std::vector<gameOption> table = sampleOptions();
    // Sorted from the highest score down. Place 2, counted from zero, is the 2730 entry, which is
    // why the game-over tests pass 2730 together with index 2.
    std::vector<scoreEntry> scores = {
        {4215, "Ada", "2026-12-14T20:01:00Z"}, {3900, "Grace", "2026-12-15T09:12:00Z"},
        {2730, "WWWWWWWWWWWW", "2026-12-15T10:00:00Z"}, {1245, "Bob", "2026-12-16T01:00:00Z"},
        {900, "Player", "2026-12-16T02:00:00Z"}};
};

DATAFILE* screenPictures::data = nullptr;
BITMAP* screenPictures::icon = nullptr;

TEST_F(screenPictures, title) {
    titleScreen screen({korvath()});
    // One Down moves the choice off the first option, and the pointer is put 10 pixels inside the
    // Play button, so the picture shows a chosen option and a pointed-at button together.
    screen.handle(uiEvent::keyPress(KEY_DOWN));
    screen.draw(frame, screen.playButton().x + 10, screen.playButton().y + 10);
    keep("title");
}

TEST_F(screenPictures, titleWithoutPictures) {
    gameCard plain = korvath();
    plain.icon = nullptr;
    plain.emblem = nullptr;
    titleScreen screen({plain, korvath()});
    screen.message = "Saved a snapshot to /root/Pictures/Korvath-20261217-093320.png";
    screen.draw(frame);
    keep("title-plain");
}

TEST_F(screenPictures, highScores) {
    scoreView view("Korvath 1.0", scores, 2);
    view.draw(frame);
    keep("scores");
}

TEST_F(screenPictures, nameEntryOverGameOver) {
    // No place is given here, unlike in the gameOver test, since the name is still being asked
    // for. The entry box must be drawn after the panel to lie on top of it.
    gameOverPanel over(2730, scores);
    over.setAsking(true);
    over.draw(frame);
    nameEntry entry(2, "Ad");
    entry.draw(frame);
    keep("name-entry");
}

TEST_F(screenPictures, gameOver) {
    gameOverPanel over(2730, scores, 2);
    over.draw(frame, over.againButton().x + 4, over.againButton().y + 4);
    keep("game-over");
}

TEST_F(screenPictures, gameOverNotSaved) {
    // Works on a copy and replaces Bob at index 3. The two bytes are one accented letter in UTF-8,
    // so this name has more bytes than letters.
    std::vector<scoreEntry> accented = scores;
    accented[3].name = "Jos\xc3\xa9";
    gameOverPanel over(2730, accented, 2);
    over.setSaveProblem("cannot save the high scores: cannot write "
                        "/home/ada/.local/share/gamehost/Korvath/scores.txt: No space left on device");
    over.draw(frame);
    keep("game-over-not-saved");
}

TEST_F(screenPictures, paused) {
    pausePanel().draw(frame);
    keep("paused");
}

TEST_F(screenPictures, pausedInARecording) {
    pausePanel("Paused in the recording", "").draw(frame);
    keep("paused-recording");
}

TEST_F(screenPictures, gameOverWithoutTable) {
    // This form takes a line of text in place of a score table.
    gameOverPanel(2730, "Esc: back to the table").draw(frame);
    keep("game-over-score-alone");
}

TEST_F(screenPictures, quitQuestion) {
    ::quitQuestion().draw(frame);
    keep("quit");
}

}  // namespace
