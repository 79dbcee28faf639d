// Reads a datafile field by field, as Allegro's load_datafile will, and says what in it
// that loader could not take safely or the game could not use.
#include "world/datafileCheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

namespace {

// The file the last successful check passed, as stat saw it.
struct fileIdentity {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    long modified = 0, modifiedNs = 0, changed = 0, changedNs = 0;
};
fileIdentity lastPassed;

fileIdentity identityOf(const char* path, const struct stat& info) {
    return {path, info.st_dev, info.st_ino, info.st_size, static_cast<long>(info.st_mtim.tv_sec),
            info.st_mtim.tv_nsec, static_cast<long>(info.st_ctim.tv_sec), info.st_ctim.tv_nsec};
}

bool sameFile(const fileIdentity& a, const fileIdentity& b) {
    return a.path == b.path && a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.modified == b.modified && a.modifiedNs == b.modifiedNs && a.changed == b.changed &&
           a.changedNs == b.changedNs;
}

std::string text(long long n) { return std::to_string(n); }

// Allegro's LZSS: a 4096-byte ring that starts zeroed with its write point 18 bytes before
// the end; each flag byte, read low bit first, says whether the next item is a literal
// byte or a (12-bit position, 4-bit length + 3) reference into the ring. Decodes until
// `want` bytes are out or the input ends; `used` tells how much input that took.
// Returns false when the output would pass `limit`.
bool unpack(const unsigned char* in, size_t inSize, size_t want, size_t limit, std::string& out, size_t& used) {
    const int ringSize = 4096, longest = 18, shortest = 2;
    unsigned char ring[ringSize] = {};
    int r = ringSize - longest;
    unsigned flags = 0;
    size_t p = 0, n = 0;
    // Room for what is likely, grown by doubling up to the limit: a short file claiming a
    // lot must not cost the whole limit.
    const size_t most = want < limit ? want : limit;
    size_t room = most < inSize * 4 + 4096 ? most : inSize * 4 + 4096;
    out.assign(room, '\0');
    char* o = &out[0];
    while (n < want) {
        flags >>= 1;
        if ((flags & 0x100) == 0) {
            if (p >= inSize) break;
            flags = in[p++] | 0xFF00u;
        }
        if (flags & 1) {
            if (p >= inSize) break;
            if (n == room) {
                if (room == most) return false;
                room = room * 2 < most ? room * 2 : most;
                out.resize(room);
                o = &out[0];
            }
            unsigned char c = in[p++];
            o[n++] = static_cast<char>(c);
            ring[r] = c;
            r = (r + 1) & (ringSize - 1);
        } else {
            if (p + 1 >= inSize) {  // Allegro stops at a reference cut in half, taking its byte
                p = inSize;
                break;
            }
            int i = in[p++];
            int j = in[p++];
            i |= (j & 0xF0) << 4;
            j = (j & 0x0F) + shortest;
            for (int k = 0; k <= j && n < want; ++k) {
                if (n == room) {
                    if (room == most) return false;
                    room = room * 2 < most ? room * 2 : most;
                    out.resize(room);
                    o = &out[0];
                }
                unsigned char c = ring[(i + k) & (ringSize - 1)];
                o[n++] = static_cast<char>(c);
                ring[r] = c;
                r = (r + 1) & (ringSize - 1);
            }
        }
    }
    out.resize(n);
    used = p;
    return true;
}

// Big-endian fields, read from a byte range that knows where it ends.
struct fieldReader {
    const unsigned char* data;
    size_t size;
    size_t pos = 0;

    size_t left() const { return size - pos; }
    bool has(size_t n) const { return left() >= n; }
    long word() {  // unsigned 16 bits, as pack_mgetw gives it
        long v = (static_cast<long>(data[pos]) << 8) | data[pos + 1];
        pos += 2;
        return v;
    }
    int32_t longWord() {  // signed 32 bits, as pack_mgetl gives it
        uint32_t v = (static_cast<uint32_t>(data[pos]) << 24) | (static_cast<uint32_t>(data[pos + 1]) << 16) |
                     (static_cast<uint32_t>(data[pos + 2]) << 8) | data[pos + 3];
        pos += 4;
        return static_cast<int32_t>(v);
    }
};

int32_t fourCharacters(const char (&id)[5]) {
    return static_cast<int32_t>((static_cast<uint32_t>(id[0]) << 24) | (static_cast<uint32_t>(id[1]) << 16) |
                                (static_cast<uint32_t>(id[2]) << 8) | static_cast<uint32_t>(id[3]));
}

const int32_t packedMagic = fourCharacters("slh!");
const int32_t plainMagic = fourCharacters("slh.");
const int32_t datafileMagic = fourCharacters("ALL.");
const int32_t propertyId = fourCharacters("prop");
const int32_t pictureId = fourCharacters("BMP ");
const int32_t soundId = fourCharacters("SAMP");
const int32_t binaryId = fourCharacters("DATA");

// Property texts are UTF-8; Allegro converts them when its text format is another one and
// then trusts every lead byte's promise of following bytes.
bool wellFormedUtf8(const unsigned char* s, size_t n) {
    size_t i = 0;
    while (i < n) {
        unsigned char c = s[i++];
        int more = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        if (more < 0 || (c == 0)) return false;
        for (int k = 0; k < more; ++k)
            if (i >= n || (s[i++] & 0xC0) != 0x80) return false;
    }
    return true;
}

std::string objectName(long i) {
    if (i < datafileCheck::pictureCount) return "picture " + text(i);
    if (i < datafileCheck::neededObjects) return "sound " + text(i);
    return "object " + text(i);
}

// What Allegro's picture loader would trip over in `content`, or what the game cannot show.
std::string pictureProblem(long i, const std::string& content) {
    const std::string name = objectName(i);
    fieldReader in{reinterpret_cast<const unsigned char*>(content.data()), content.size()};
    if (!in.has(6)) return name + " has no size";
    long bits = in.word(), w = in.word(), h = in.word();
    int bytesPerPixel = bits == 8 ? 1 : (bits == 15 || bits == 16) ? 2 : (bits == 24 || bits == 32) ? 3 : 0;
    if (bytesPerPixel == 0) return name + ": " + text(static_cast<int16_t>(bits)) + " bits per pixel";
    if (w < 1 || h < 1 || w > datafileCheck::maxPictureSide || h > datafileCheck::maxPictureSide)
        return name + " is " + text(w) + "x" + text(h);
    if (static_cast<long>(in.left()) != w * h * bytesPerPixel) return name + ": pixels do not fit";
    return "";
}

// The same for a sound: 8 or 16 bits (negative for stereo), a rate, a length in frames.
std::string soundProblem(long i, const std::string& content) {
    const std::string name = objectName(i);
    fieldReader in{reinterpret_cast<const unsigned char*>(content.data()), content.size()};
    if (!in.has(8)) return name + " has no format";
    long bits = static_cast<int16_t>(in.word());
    bool stereo = bits < 0;
    if (stereo) bits = -bits;
    long rate = in.word();
    long frames = in.longWord();
    if (bits != 8 && bits != 16) return name + ": " + text(bits) + "-bit samples";
    if (rate < datafileCheck::minSoundRate || rate > datafileCheck::maxSoundRate)
        return name + ": rate of " + text(rate) + " Hz";
    if (frames < 1 || frames > rate * datafileCheck::maxSoundSeconds) return name + ": length of " + text(frames);
    if (static_cast<long>(in.left()) != frames * (bits / 8) * (stereo ? 2 : 1))
        return name + ": data does not fit";
    return "";
}

// Walks the unpacked body ("ALL.", the count, the objects) exactly as load_datafile reads it.
std::string bodyProblem(const std::string& body) {
    fieldReader in{reinterpret_cast<const unsigned char*>(body.data()), body.size()};
    if (!in.has(4) || in.longWord() != datafileMagic) return "not an Allegro datafile";
    if (!in.has(4)) return "file ends before the object count";
    long count = in.longWord();
    if (count < datafileCheck::neededObjects)
        return text(count < 0 ? 0 : count) + " objects, " + text(datafileCheck::neededObjects) + " needed";
    if (count > datafileCheck::maxObjects) return text(count) + " objects, too many";
    if (!in.has(1)) return "file ends after the object count";

    std::string unpacked;
    long total = 0;  // unpacked bytes of all objects so far: small packed chunks can unpack to a lot
    for (long i = 0; i < count; ++i) {
        const std::string name = objectName(i);
        const std::string cut = "the file ends inside " + name;
        // Allegro reads any number of properties before each object, keeps the first 64
        // and sizes each one's buffer from its size field.
        if (!in.has(4)) return cut;
        int32_t type = in.longWord();
        int properties = 0;
        while (type == propertyId) {
            if (!in.has(8)) return cut;
            in.longWord();
            int32_t size = in.longWord();
            if (++properties > datafileCheck::maxProperties) return name + " has too many properties";
            if (size < 0 || size > datafileCheck::maxPropertyBytes) return name + ": bad property size";
            if (!in.has(static_cast<size_t>(size) + 4)) return cut;
            if (!wellFormedUtf8(in.data + in.pos, static_cast<size_t>(size))) return name + ": property is not text";
            in.pos += static_cast<size_t>(size);
            type = in.longWord();
        }
        // Only kinds whose loaders are known to be safe: any other type may meet a loader
        // another part of the program registered, or none (Allegro then calls a null one).
        bool wantPicture = i < datafileCheck::pictureCount;
        if (i < datafileCheck::neededObjects && type != (wantPicture ? pictureId : soundId))
            return "object " + text(i) + " is not a " + (wantPicture ? "picture" : "sound");
        if (type != pictureId && type != soundId && type != binaryId) return name + " is of an unknown kind";

        // The chunk: the size it takes in the file, then the size it unpacks to, negative
        // when it is packed. Allegro goes by the second alone, so the two must agree.
        if (!in.has(8)) return cut;
        int32_t stored = in.longWord();
        int32_t size = in.longWord();
        const unsigned char* start = in.data + in.pos;
        if (size >= 0) {
            if (stored != size) return name + ": its two sizes disagree";
            if (size > datafileCheck::maxObjectBytes) return name + " is too large";
            if (!in.has(static_cast<size_t>(size))) return cut;
            unpacked.assign(reinterpret_cast<const char*>(start), static_cast<size_t>(size));
            in.pos += static_cast<size_t>(size);
        } else {
            if (size < -datafileCheck::maxObjectBytes) return name + " is too large";
            if (total - size > datafileCheck::maxFileBytes) return "objects unpack to too much";
            size_t want = static_cast<size_t>(-static_cast<long>(size));
            size_t used = 0;
            unpack(start, in.left(), want, want, unpacked, used);
            if (unpacked.size() < want) return cut;
            if (stored < 0 || used != static_cast<size_t>(stored)) return name + ": its two sizes disagree";
            in.pos += used;
        }
        total += static_cast<long>(unpacked.size());
        std::string problem = type == pictureId ? pictureProblem(i, unpacked)
                              : type == soundId ? soundProblem(i, unpacked)
                                                : "";
        if (!problem.empty()) return problem;
    }
    if (in.left() > 0) return "data after the last object";
    return "";
}

}  // namespace

std::string datafileCheck::contentProblem(const std::string& file, const char* path) {
    const std::string damaged = std::string("damaged datafile ") + path + ": ";
    if (file.empty()) return damaged + "the file is empty";
    if (file.size() < 4) return damaged + "not an Allegro datafile";
    fieldReader head{reinterpret_cast<const unsigned char*>(file.data()), file.size()};
    int32_t magic = head.longWord();
    std::string problem;
    if (magic == plainMagic) {
        problem = bodyProblem(file.substr(4));
    } else if (magic == packedMagic) {
        std::string body;
        size_t used = 0;
        if (!unpack(head.data + 4, file.size() - 4, static_cast<size_t>(-1), maxFileBytes, body, used))
            problem = "unpacks to over " + text(maxFileBytes >> 20) + " MB";
        else
            problem = bodyProblem(body);
    } else {
        problem = "not an Allegro datafile";
    }
    return problem.empty() ? problem : damaged + problem;
}

std::string datafileCheck::problem(const char* path) {
    const std::string unreadable = std::string("cannot read the datafile ") + path;
    // Look before opening: opening a pipe blocks until a writer comes, and a device may
    // never end. The open itself does not block either, and the check is made again on
    // what was opened.
    struct stat info;
    lastPassed = fileIdentity();
    if (stat(path, &info) != 0) return unreadable;
    if (!S_ISREG(info.st_mode)) return std::string("the datafile ") + path + " is not a file";
    if (info.st_size > maxFileBytes) return std::string("the datafile ") + path + " is too large";
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return unreadable;
    std::string file;
    bool readable = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= maxFileBytes;
    if (readable) {
        char buffer[65536];
        for (;;) {
            ssize_t got = read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) readable = false;
            if (got <= 0) break;
            file.append(buffer, static_cast<size_t>(got));
            if (static_cast<long>(file.size()) > maxFileBytes) {
                readable = false;
                break;
            }
        }
    }
    close(fd);
    if (!readable) return unreadable;
    std::string problem = contentProblem(file, path);
    lastPassed = problem.empty() ? identityOf(path, info) : fileIdentity();
    return problem;
}

bool datafileCheck::unchangedSinceCheck(const char* path) {
    struct stat info;
    return stat(path, &info) == 0 && S_ISREG(info.st_mode) && sameFile(identityOf(path, info), lastPassed);
}
