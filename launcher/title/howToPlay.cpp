// The "How to play" page: the game's points for a new player next to its own pictures.
#include "howToPlay.h"

#include <sys/stat.h>

#include <cctype>

#include "atomicFile.h"
#include "gamePictures.h"
#include "keyHints.h"
#include "pathTools.h"
#include "utf8Text.h"

namespace {

// Far more than any page needs; a larger file is not a page.
const long largestFile = 64 * 1024;
// The wrapping width in characters; draw() passes it to uiStyle::wrap.
const std::size_t textWidth = 56;  // characters beside a picture
// At 10 pixels a line this is at most 60 pixels of text; draw() drops further lines.
const int textLines = 6;

// The carriage return counts as blank, so files with Windows line endings read the same. "  a b\r"
// has its first character at 2 and its last at 4, which gives the 3 characters "a b".
std::string trimmed(const std::string& text) {
    std::string::size_type first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A file as it is on the disk: the same identity later is the same file, unchanged (a
// file written anew or put in its place has another); empty for no regular file.
std::string fileIdentity(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::string();
    // Device and inode tell a file put in its place, size and times one rewritten. The nanoseconds
    // matter for a rewrite within the same second.
    return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino) + ":" + std::to_string(info.st_size) +
           ":" + std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec) + ":" +
           std::to_string(info.st_ctim.tv_sec) + "." + std::to_string(info.st_ctim.tv_nsec);
}

std::string upper(std::string text) {
    // toupper() is undefined for negative values, which a plain char above 127 may be, hence the
    // cast.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

howToPlay::~howToPlay() {
    // The map owns its bitmaps: takePictures() made each as a copy of its own.
    for (auto& named : pictures) destroy_bitmap(named.second);
}

std::string howToPlay::fileFor(const std::string& pluginPath) {
    return pathTools::parentOf(pluginPath) + "/howtoplay.txt";
}

// Turns an object's name into the key a page uses: "03_ship_bmp" becomes "03_SHIP_BMP", loses its
// number to give "SHIP_BMP", then its ending to give "SHIP".
std::string howToPlay::pictureName(const std::string& datafileName) {
    std::string name = upper(datafileName);
    std::string::size_type at = 0;
    while (at < name.size() && std::isdigit(static_cast<unsigned char>(name[at]))) ++at;
    // Digits go only when an underscore follows them, so "2PLAYERS" keeps its 2.
    if (at > 0 && at < name.size() && name[at] == '_') name = name.substr(at + 1);
    // dat names an object after its file: the ending follows the last underscore.
    std::string::size_type last = name.find_last_of('_');
    // An underscore in first place is no separator: cutting "_BMP" there would leave an empty
    // name.
    if (last != std::string::npos && last > 0) {
        std::string ending = name.substr(last + 1);
        for (const char* known : {"BMP", "PCX", "TGA", "LBM", "PNG"})
            if (ending == known) name.resize(last);
    }
    return name;
}

// Goes line by line, with `heading` carried along so that a page that overflows can repeat it.
// True only when at least one point was found; headings alone make no page.
bool howToPlay::parse(const std::string& text, std::vector<page>& out) {
    out.clear();
    std::string heading;
    std::string::size_type at = 0;
    int found = 0;
    while (at < text.size()) {
        std::string::size_type end = text.find('\n', at);
        std::string line = trimmed(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        // Moved on before any `continue`, so a line passed over cannot be read again. A last line
        // without a newline ends the loop.
        at = end == std::string::npos ? text.size() : end + 1;
        if (line.empty() || line[0] == '#') continue;
        // Only text a screen can show: a line that is not UTF-8 text is passed over.
        if (!utf8Text::valid(line) || utf8Text::hasControl(line)) continue;
        if (line.compare(0, 2, "==") == 0) {
            heading = trimmed(line.substr(2));
            // The page is opened at once, so points after a heading never join the page before it,
            // even when that has room.
            out.push_back(page{heading, {}});
            continue;
        }
        point p;
        // Only the first bar divides: "ship | Steer | fire" gives the picture "ship" and the text
        // "Steer | fire".
        std::string::size_type bar = line.find('|');
        if (bar != std::string::npos) {
            p.picture = trimmed(line.substr(0, bar));
            // "-" stands for no picture, the same as a line without a bar, and lets a text hold a
            // bar of its own.
            if (p.picture == "-") p.picture.clear();
            p.text = trimmed(line.substr(bar + 1));
        } else {
            p.text = line;
        }
        // A picture without words is no point.
        if (p.text.empty()) continue;
        // Text before any heading, or one point more than a page holds, opens a new page under the
        // current heading.
        if (out.empty() || static_cast<int>(out.back().points.size()) >= pointsPerPage)
            out.push_back(page{heading, {}});
        out.back().points.push_back(p);
        ++found;
    }
    // Headings with nothing under them are no pages.
    std::vector<page> kept;
    for (page& p : out)
        if (!p.points.empty()) kept.push_back(p);
    out.swap(kept);
    return found > 0;
}

bool howToPlay::load(const std::string& pluginPath) {
    std::string datafile = gamePictures::datafileFor(pluginPath);
    DATAFILE* data = pathTools::exists(datafile) ? load_datafile(datafile.c_str()) : nullptr;
    bool read = load(pluginPath, data);
    // The datafile can go at once, because takePictures() copies what it keeps.
    if (data) unload_datafile(data);
    return read;
}

bool howToPlay::load(const std::string& pluginPath, const DATAFILE* data) {
    pages.clear();
    // Forgets a load put off by loadPicturesWhenShown(), so draw() does not take pictures for an
    // earlier call.
    picturesFrom.clear();
    std::string text, why;
    if (atomicFile::read(fileFor(pluginPath), largestFile, text, why) != atomicFile::readResult::read) return false;
    if (!parse(text, pages)) return false;
    takePictures(data);
    return true;
}

bool howToPlay::loadPicturesWhenShown(const std::string& pluginPath) {
    // Reads the words alone. This clears `picturesFrom`, so the path must be set after it.
    if (!load(pluginPath, nullptr)) return false;
    picturesFrom = pluginPath;
    // Remembered now and compared in draw(). Without a datafile it is empty, and draw() then loads
    // nothing.
    datafileSeen = fileIdentity(gamePictures::datafileFor(pluginPath));
    return true;
}

void howToPlay::takePictures(const DATAFILE* data) {
    if (!data) return;
    // A datafile is an array closed by a DAT_END object, not by a count.
    for (const DATAFILE* object = data; object->type != DAT_END; ++object) {
        if (object->type != DAT_BITMAP) continue;
        std::string name = pictureName(get_datafile_property(object, DAT_NAME));
        // The first of a name wins: after "01_SHIP_BMP", "02_SHIP_PCX" is also "SHIP" and is
        // passed over. This also keeps a bitmap already in the map from being overwritten and
        // leaked.
        if (name.empty() || pictures.count(name)) continue;
        BITMAP* source = static_cast<BITMAP*>(object->dat);
        // unload_datafile() destroys the datafile's own bitmaps, so the page needs a copy.
        BITMAP* copy = create_bitmap(source->w, source->h);
        if (!copy) continue;
        blit(source, copy, 0, 0, 0, 0, source->w, source->h);
        pictures[name] = copy;
    }
}

void howToPlay::drawPicture(BITMAP* target, const std::string& name, const uiRect& box) const {
    // A name such as "button:Fire" draws a button with that label instead of a picture, narrowed
    // to the box if the label is too long.
    if (name.compare(0, 7, "button:") == 0) {
        std::string label = name.substr(7);
        int w = static_cast<int>(label.size()) * uiStyle::glyph + 16;
        if (w > box.w) w = box.w;
        uiStyle::button(target, uiRect(box.centreX() - w / 2, box.y + box.h / 2 - 10, w, 20), label, false);
        return;
    }
    // The keys are in capitals, so the page may write "ship" or "Ship". A name not found draws
    // nothing and its text still shows.
    auto found = pictures.find(upper(name));
    if (found == pictures.end()) return;
    BITMAP* picture = found->second;
    // Pixel art stays sharp: the largest whole scale that fits the box, or the picture's
    // middle when even one to one is too large.
    int scale = 1;
    while (picture->w * (scale + 1) <= box.w && picture->h * (scale + 1) <= box.h) ++scale;
    int w = picture->w * scale, h = picture->h * scale;
    // Only a picture at scale 1 can be too large here. One of 100x40 in an 80x60 box starts 10
    // pixels in from its left and shows 80x40, placed 10 pixels below the box's top.
    if (w > box.w || h > box.h) {
        int sx = w > box.w ? (picture->w - box.w) / 2 : 0, sy = h > box.h ? (picture->h - box.h) / 2 : 0;
        masked_blit(picture, target, sx, sy, box.x + (w > box.w ? 0 : (box.w - w) / 2),
                    box.y + (h > box.h ? 0 : (box.h - h) / 2), w > box.w ? box.w : w, h > box.h ? box.h : h);
        return;
    }
    masked_stretch_blit(picture, target, 0, 0, picture->w, picture->h, box.x + (box.w - w) / 2,
                        box.y + (box.h - h) / 2, w, h);
}

void howToPlay::draw(BITMAP* target, int mouseX, int mouseY, inputDevice device) {
    if (!picturesFrom.empty()) {
        std::string datafile = gamePictures::datafileFor(picturesFrom);
        // Cleared before the attempt, so the datafile is tried once and not again at every frame,
        // even when it fails.
        picturesFrom.clear();
        // Allegro's loader trusts what it reads: only the file the game checked goes to it.
        bool checked = !datafileSeen.empty() && fileIdentity(datafile) == datafileSeen;
        DATAFILE* data = checked ? load_datafile(datafile.c_str()) : nullptr;
        takePictures(data);
        if (data) unload_datafile(data);
    }
    uiRect area = panel();
    uiStyle::panel(target, area);
    uiStyle::bigText(target, "HOW TO PLAY", uiStyle::screenW / 2, area.y + 12, 3, uiStyle::yellow(target));
    if (pages.empty()) return;
    // `shown` must stay within the pages; handle() moves it only between 0 and the last one.
    const page& p = pages[static_cast<std::size_t>(shown)];
    std::string heading = p.heading;
    if (pageCount() > 1) heading += "  (" + std::to_string(shown + 1) + "/" + std::to_string(pageCount()) + ")";
    textout_centre_ex(target, font, uiStyle::fit(heading, 70).c_str(), uiStyle::screenW / 2, area.y + 52,
                      uiStyle::white(target), -1);
    for (std::size_t i = 0; i < p.points.size(); ++i) {
        uiRect box = pictureBox(static_cast<int>(i));
        drawPicture(target, p.points[i].picture, box);
        std::vector<std::string> lines = uiStyle::wrap(p.points[i].text, textWidth);
        if (static_cast<int>(lines.size()) > textLines) lines.resize(textLines);
        // Centres the text beside its picture: 3 lines in a box 60 high start 15 pixels down.
        int y = box.y + (box.h - static_cast<int>(lines.size()) * 10) / 2;
        for (const std::string& line : lines) {
            textout_ex(target, font, line.c_str(), box.right() + 16, y, uiStyle::white(target), -1);
            y += 10;
        }
    }
    // Enter reads on, and leaves from the last page: the keys see that button chosen.
    bool keys = device != inputDevice::mouse, last = shown + 1 >= pageCount();
    std::string hint = keyHints::howTo(device, last);
    textout_centre_ex(target, font, hint.c_str(), uiStyle::screenW / 2, keyHintY(), uiStyle::grey(target), -1);
    // A button is drawn only where its page exists, under the same conditions by which handle()
    // takes its click.
    if (shown > 0) uiStyle::button(target, previousButton(), "< Back", previousButton().contains(mouseX, mouseY));
    if (!last) uiStyle::button(target, nextButton(), "Next >", nextButton().contains(mouseX, mouseY) || keys);
    uiStyle::button(target, backButton(), "Title (Esc)", backButton().contains(mouseX, mouseY) || (keys && last));
}

std::string howToPlay::focus() const {
    // The first of three pages answers "page 1 next", the last "page 3 title", after what Enter
    // would do.
    return "page " + std::to_string(shown + 1) + (shown + 1 < pageCount() ? " next" : " title");
}

uiAction howToPlay::handle(const uiEvent& event) {
    // Keys and clicks only note a wish here; the page is turned in one place below, where the
    // limits are checked.
    bool forward = false, backward = false, leave = false;
    if (event.type == uiEvent::kind::key) {
        switch (event.scancode) {
            case KEY_RIGHT: case KEY_PGDN: case KEY_SPACE: forward = true; break;
            case KEY_LEFT: case KEY_PGUP: backward = true; break;
            case KEY_ESC: case KEY_F1: leave = true; break;
            // Enter reads on, and leaves from the last page.
            case KEY_ENTER: case KEY_ENTER_PAD: (shown + 1 < pageCount() ? forward : leave) = true; break;
            default: break;
        }
    } else if (event.type == uiEvent::kind::click) {
        if (backButton().contains(event.x, event.y)) leave = true;
        else if (shown + 1 < pageCount() && nextButton().contains(event.x, event.y)) forward = true;
        else if (shown > 0 && previousButton().contains(event.x, event.y)) backward = true;
    }
    // Space or the right arrow on the last page does nothing; of the keys that read on, only Enter
    // leaves from there.
    if (forward && shown + 1 < pageCount()) ++shown;
    if (backward && shown > 0) --shown;
    return leave ? uiAction::title : uiAction::none;
}
