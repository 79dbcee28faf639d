// The "How to play" page: a game's own points for a new player, each next to the game's
// picture of the thing it speaks of, a page at a time. The text comes from howtoplay.txt
// beside the plug-in, the pictures from the game's datafile by name; a game without the
// file has no such page.
#ifndef GAMEHOST_HOWTOPLAY_H
#define GAMEHOST_HOWTOPLAY_H

#include <allegro.h>

#include <map>
#include <string>
#include <vector>

#include "inputDevice.h"
#include "uiEvent.h"
#include "uiStyle.h"

class howToPlay {
public:
    struct point {
        std::string picture;  // a datafile picture's name, "button:LABEL", or empty
        std::string text;
    };
    struct page {
        std::string heading;
        std::vector<point> points;
    };
    static constexpr int pointsPerPage = 4;

    howToPlay() = default;
    howToPlay(const howToPlay&) = delete;
    howToPlay& operator=(const howToPlay&) = delete;
    ~howToPlay();

    // The file a plug-in's page is read from: games/x/x.so gives games/x/howtoplay.txt.
    static std::string fileFor(const std::string& pluginPath);
    // Reads the page of the plug-in at `pluginPath` and the pictures it names; false (and
    // no page) when the game has no readable file. Allegro must be installed.
    bool load(const std::string& pluginPath);
    // The same, with the pictures taken from the game's datafile already loaded (`data`,
    // which may be null: no pictures).
    bool load(const std::string& pluginPath, const DATAFILE* data);
    // The text now, the pictures the first time the page is drawn (a load of the whole
    // datafile, which a start on the title does without). False as load() is. Call it
    // right after the game has started, which checked the datafile: the pictures are
    // loaded later only from that same file, never from one put in its place since.
    bool loadPicturesWhenShown(const std::string& pluginPath);
    // The pages of a file's text: "== Heading" starts a page, "PICTURE | text" is a point,
    // '#' lines are comments. A page holds at most pointsPerPage points; more go on a
    // page of the same heading. False when no point was found.
    static bool parse(const std::string& text, std::vector<page>& out);
    // A datafile name ("11_TURRET_BMP") as the file names it: "TURRET".
    static std::string pictureName(const std::string& datafileName);

    bool empty() const { return pages.empty(); }
    int pageCount() const { return static_cast<int>(pages.size()); }
    int current() const { return shown; }
    // For the status file: the page shown (from 1) and what Enter does there, "next" or
    // "title".
    std::string focus() const;

    // With the keys or a pad in use, the button Enter presses shows chosen: Next, or Title
    // on the last page. Takes the pictures first if they are still to come.
    void draw(BITMAP* target, int mouseX = -1, int mouseY = -1, inputDevice device = inputDevice::keyboard);
    // Left/Right, Page Up/Down and the arrows turn pages; Esc, Enter, F1 and Back: title.
    uiAction handle(const uiEvent& event);

    uiRect panel() const { return uiRect(16, 12, 608, 456); }
    uiRect previousButton() const { return uiRect(40, 424, 96, 28); }
    uiRect nextButton() const { return uiRect(504, 424, 96, 28); }
    uiRect backButton() const { return uiRect(252, 424, 136, 28); }
    uiRect pictureBox(int index) const { return uiRect(40, 92 + index * 80, 96, 64); }
    int keyHintY() const { return 408; }

    std::vector<page> pages;
    std::map<std::string, BITMAP*> pictures;  // owned, by name

private:
    void drawPicture(BITMAP* target, const std::string& name, const uiRect& box) const;
    void takePictures(const DATAFILE* data);
    int shown = 0;
    std::string picturesFrom;  // the plug-in whose pictures are still to be loaded, or empty
    std::string datafileSeen;  // its datafile as it was then (fileIdentity), or empty
};

#endif
