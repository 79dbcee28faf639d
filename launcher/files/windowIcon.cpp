// The window's icon from a game's icon file. Allegro's X11 window takes its icon from XPM
// data in its global allegro_icon when the window is made, which is before Allegro can
// load a picture; so the icon's .bmp is read here without Allegro and turned into XPM.
#include "windowIcon.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <map>
#include <utility>

// Allegro's X11 code reads this when it makes its window; its headers do not declare it.
extern "C" void* allegro_icon;

namespace {

const std::uint32_t maskColour = 0xFF00FF;
// Icons larger than this are not icons.
const int largest = 256;
// No .bmp of a picture that size comes near this, whatever headers and gaps it carries; a
// file larger than this is refused before a byte of it is read.
const off_t largestFile = 4 * 1024 * 1024;

// The icon file's bytes, read as the game's datafile is read: only a regular file (a FIFO
// would hold the start for ever, a device such as /dev/zero never end) and never more than
// an icon can take. False with a one-line `error`.
bool readIconFile(const std::string& path, std::vector<unsigned char>& bytes, std::string& error) {
    const std::string unreadable = "cannot read the icon " + path;
    struct stat info;
    // Looked at before it is opened: opening a FIFO waits for a writer.
    if (stat(path.c_str(), &info) != 0) {
        error = unreadable;
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "the icon " + path + " is not a file";
        return false;
    }
    if (info.st_size > largestFile) {
        error = "the icon " + path + " is too large for a picture of at most 256x256";
        return false;
    }
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = unreadable;
        return false;
    }
    // Checked again on what was opened, which may have been swapped in meanwhile.
    bool readable = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= largestFile;
    bytes.clear();
    if (readable) {
        unsigned char buffer[65536];
        for (;;) {
            ssize_t got = read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) readable = false;
            if (got <= 0) break;
            bytes.insert(bytes.end(), buffer, buffer + got);
            // Grown since it was looked at: still no icon.
            if (bytes.size() > static_cast<std::size_t>(largestFile)) {
                readable = false;
                break;
            }
        }
    }
    close(fd);
    if (!readable) error = unreadable;
    return readable;
}

std::uint32_t little(const std::vector<unsigned char>& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

}  // namespace

bool windowIcon::readBmp(const std::string& path, picture& out, std::string& error) {
    std::vector<unsigned char> bytes;
    if (!readIconFile(path, bytes, error)) return false;
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') {
        error = "the icon " + path + " is not a .bmp picture";
        return false;
    }
    std::uint32_t offset = little(bytes, 10, 4);
    std::int32_t w = static_cast<std::int32_t>(little(bytes, 18, 4));
    std::int32_t h = static_cast<std::int32_t>(little(bytes, 22, 4));
    std::uint32_t planes = little(bytes, 26, 2), bits = little(bytes, 28, 2), compression = little(bytes, 30, 4);
    bool topDown = h < 0;
    // The most negative height has no positive one: it is no picture.
    if (topDown) h = h == INT32_MIN ? 0 : -h;
    if (planes != 1 || (bits != 24 && bits != 32) || compression != 0 || w <= 0 || h <= 0 || w > largest ||
        h > largest) {
        error = "the icon " + path + " is not an uncompressed 24- or 32-bit picture of at most 256x256";
        return false;
    }
    std::size_t stride = ((static_cast<std::size_t>(w) * bits / 8) + 3) / 4 * 4;
    if (offset + stride * static_cast<std::size_t>(h) > bytes.size()) {
        error = "the icon " + path + " is cut short";
        return false;
    }
    out.w = w;
    out.h = h;
    out.pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    for (int y = 0; y < h; ++y) {
        // Rows are stored from the bottom up unless the height says otherwise.
        std::size_t row = offset + stride * static_cast<std::size_t>(topDown ? y : h - 1 - y);
        for (int x = 0; x < w; ++x) {
            std::size_t at = row + static_cast<std::size_t>(x) * bits / 8;
            // Stored blue, green, red.
            out.pixels[static_cast<std::size_t>(y * w + x)] =
                (std::uint32_t(bytes[at + 2]) << 16) | (std::uint32_t(bytes[at + 1]) << 8) | bytes[at];
        }
    }
    return true;
}

std::vector<std::string> windowIcon::xpm(const picture& icon) {
    // Two characters a pixel from 64 symbols name up to 4096 colours, more than a 32x32
    // icon can hold; larger icons with more colours share the last code.
    static const char symbols[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ+-";
    std::map<std::uint32_t, std::string> codes;
    std::vector<std::string> colourLines;
    for (std::uint32_t pixel : icon.pixels) {
        if (codes.count(pixel)) continue;
        std::size_t n = codes.size() < 4096 ? codes.size() : 4095;
        std::string code{symbols[n / 64], symbols[n % 64]};
        codes[pixel] = code;
        char line[32];
        if (pixel == maskColour)
            std::snprintf(line, sizeof line, "%s c None", code.c_str());
        else
            std::snprintf(line, sizeof line, "%s c #%06X", code.c_str(), static_cast<unsigned>(pixel));
        if (colourLines.size() < 4096) colourLines.push_back(line);
    }
    std::vector<std::string> result;
    result.push_back(std::to_string(icon.w) + " " + std::to_string(icon.h) + " " +
                     std::to_string(colourLines.size()) + " 2");
    result.insert(result.end(), colourLines.begin(), colourLines.end());
    for (int y = 0; y < icon.h; ++y) {
        std::string row;
        for (int x = 0; x < icon.w; ++x) row += codes[icon.pixels[static_cast<std::size_t>(y * icon.w + x)]];
        result.push_back(row);
    }
    return result;
}

windowIcon::picture windowIcon::fewColours(const picture& icon, std::size_t most) {
    std::map<std::uint32_t, std::size_t> uses;
    for (std::uint32_t pixel : icon.pixels)
        if (pixel != maskColour) ++uses[pixel];
    picture out = icon;
    if (uses.size() <= most || most == 0) return out;
    auto distance = [](std::uint32_t a, std::uint32_t b) {
        long d = 0;
        for (int shift : {16, 8, 0}) {
            const long c = static_cast<long>((a >> shift) & 0xFF) - static_cast<long>((b >> shift) & 0xFF);
            d += c * c;
        }
        return d;
    };
    // The most used colour first; then, each time, the colour farthest from all those kept
    // (the more used one among equals): a glow keeps its bright middle as well as its edge.
    std::vector<std::uint32_t> kept;
    std::map<std::uint32_t, long> nearest;  // each colour's distance to the nearest kept one
    std::uint32_t first = uses.begin()->first;
    for (const auto& u : uses)
        if (u.second > uses[first]) first = u.first;
    kept.push_back(first);
    for (const auto& u : uses) nearest[u.first] = distance(u.first, first);
    while (kept.size() < most) {
        std::uint32_t next = kept.front();
        long far = -1;
        for (const auto& n : nearest)
            if (n.second > far || (n.second == far && uses[n.first] > uses[next])) next = n.first, far = n.second;
        if (far <= 0) break;
        kept.push_back(next);
        for (auto& n : nearest) n.second = std::min(n.second, distance(n.first, next));
    }
    for (std::uint32_t& pixel : out.pixels) {
        if (pixel == maskColour) continue;
        std::uint32_t best = kept.front();
        for (std::uint32_t k : kept)
            if (distance(pixel, k) < distance(pixel, best)) best = k;
        pixel = best;
    }
    return out;
}

namespace {
const windowIcon* activeIcon = nullptr;
// Allegro makes its window's old-style icon from the XPM, asking the X server for each of
// its colours in turn, one round trip a colour: the full picture goes to desktops through
// _NET_WM_ICON, and this one, which few read today, keeps 16 colours spread over it.
constexpr std::size_t allegroIconColours = 16;
}

const windowIcon* windowIcon::active() { return activeIcon; }

std::vector<unsigned long> windowIcon::netWmIcon(const picture& icon) {
    std::vector<unsigned long> out;
    out.reserve(2 + icon.pixels.size());
    out.push_back(static_cast<unsigned long>(icon.w));
    out.push_back(static_cast<unsigned long>(icon.h));
    for (std::uint32_t pixel : icon.pixels) out.push_back(pixel == maskColour ? 0ul : 0xFF000000ul | pixel);
    return out;
}

bool windowIcon::install(const std::string& bmpPath) {
    if (!readBmp(bmpPath, icon, error)) return false;
    std::string::size_type slash = bmpPath.find_last_of('/');
    name = slash == std::string::npos ? bmpPath : bmpPath.substr(slash + 1);
    std::string::size_type dot = name.find_last_of('.');
    if (dot != std::string::npos) name.resize(dot);
    activeIcon = this;
    lines = xpm(fewColours(icon, allegroIconColours));
    pointers.clear();
    for (const std::string& line : lines) pointers.push_back(line.c_str());
    if (!installed) previous = allegro_icon;
    installed = true;
    allegro_icon = static_cast<void*>(pointers.data());
    return true;
}

windowIcon::~windowIcon() {
    if (activeIcon == this) activeIcon = nullptr;
    if (installed && allegro_icon == static_cast<void*>(pointers.data())) allegro_icon = previous;
}
