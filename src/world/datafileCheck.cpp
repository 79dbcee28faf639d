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
    bool alpha[datafileCheck::pictureCount] = {};  // which of the game's pictures carry alpha
};
fileIdentity lastPassed;

fileIdentity identityOf(const char* path, const struct stat& info) {
    fileIdentity id;
    id.path = path;
    id.device = info.st_dev;
    id.inode = info.st_ino;
    id.size = info.st_size;
    id.modified = static_cast<long>(info.st_mtim.tv_sec);
    id.modifiedNs = info.st_mtim.tv_nsec;
    id.changed = static_cast<long>(info.st_ctim.tv_sec);
    id.changedNs = info.st_ctim.tv_nsec;
    return id;
}

bool sameFile(const fileIdentity& a, const fileIdentity& b) {
    return a.path == b.path && a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.modified == b.modified && a.modifiedNs == b.modifiedNs && a.changed == b.changed &&
           a.changedNs == b.changedNs;
}

std::string text(long long n) { return std::to_string(n); }

// Allegro's LZSS: a 4096-byte ring with its write point 18 bytes before the end; each flag
// byte, read low bit first, says whether the next item is a literal byte or a (12-bit
// position, 4-bit length + 3) reference into the ring. Allegro zeroes the ring but for its
// last 18 bytes, which hold whatever its memory held until the first bytes out fill them:
// a reference to them before that would make the loader read sizes no check can know.
// Decodes until `want` bytes are out or the input ends; `used` tells how much input that
// took.
enum class unpacked { whole, overLimit, readsUnwritten };
unpacked unpack(const unsigned char* in, size_t inSize, size_t want, size_t limit, std::string& out, size_t& used) {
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
                if (room == most) return unpacked::overLimit;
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
                    if (room == most) return unpacked::overLimit;
                    room = room * 2 < most ? room * 2 : most;
                    out.resize(room);
                    o = &out[0];
                }
                int from = (i + k) & (ringSize - 1);
                if (from >= ringSize - longest && static_cast<size_t>(from - (ringSize - longest)) >= n)
                    return unpacked::readsUnwritten;
                unsigned char c = ring[from];
                o[n++] = static_cast<char>(c);
                ring[r] = c;
                r = (r + 1) & (ringSize - 1);
            }
        }
    }
    out.resize(n);
    used = p;
    return unpacked::whole;
}

// Fields of a byte range that knows where it ends: big-endian as the datafile's headers are
// written, little-endian as an RLE sprite's runs are.
struct fieldReader {
    const unsigned char* data;
    size_t size;
    size_t pos = 0;

    size_t left() const { return size - pos; }
    bool has(size_t n) const { return left() >= n; }
    const unsigned char* here() const { return data + pos; }
    long byte() { return data[pos++]; }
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
    uint32_t littleEndian(int bytes) {  // unsigned, as pack_igetw / pack_igetl give it
        uint32_t v = 0;
        for (int k = 0; k < bytes; ++k) v |= static_cast<uint32_t>(data[pos + k]) << (8 * k);
        pos += static_cast<size_t>(bytes);
        return v;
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
const int32_t compiledId = fourCharacters("CMP ");
const int32_t modeXCompiledId = fourCharacters("XCMP");
const int32_t rleId = fourCharacters("RLE ");
const int32_t soundId = fourCharacters("SAMP");
const int32_t fontId = fourCharacters("FONT");
const int32_t midiId = fourCharacters("MIDI");
const int32_t nestedId = fourCharacters("FILE");
// The end of Allegro's table of loaders is marked with this type and no loader: an object
// of this type gets "loaded" by a null function.
const int32_t endMarkerId = -1;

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

// What the walk over a file has added up so far, and what it found out for the game.
struct walkState {
    long unpacked = 0;  // bytes unpacked so far, the whole-file stream included
    long pieces = 0;    // objects, properties, glyphs and tracks: Allegro's allocations
    bool alpha[datafileCheck::pictureCount] = {};
};

std::string tooManyPieces(const std::string& name) {
    return name + ": too many objects/glyphs";
}

// Bytes per stored pixel of a picture of `bits` (a negative depth is 32 bits with alpha),
// or 0 for a depth Allegro cannot load: its loader then fails half-way and frees the
// objects already loaded twice.
int pictureBytesPerPixel(long bits) {
    switch (bits) {
        case 8: return 1;
        case 15:
        case 16: return 2;
        case 24:
        case 32: return 3;
        case -32: return 4;
        default: return 0;
    }
}

// A picture (also the layout of both kinds of compiled sprite): depth, width, height, then
// the pixels. Pictures the game shows must have at least one pixel; any picture's pixels
// must be in the file, which is what justifies the memory Allegro gives it.
std::string pictureProblem(const std::string& name, fieldReader in, bool gamePicture, bool& alpha) {
    if (!in.has(6)) return name + " has no size";
    long bits = static_cast<int16_t>(in.word());
    long w = in.word(), h = in.word();
    int bytesPerPixel = pictureBytesPerPixel(bits);
    if (bytesPerPixel == 0) return name + ": " + text(bits) + " bits per pixel";
    if (gamePicture && (w < 1 || h < 1)) return name + " is " + text(w) + "x" + text(h);
    if (static_cast<long long>(in.left()) < static_cast<long long>(w) * h * bytesPerPixel)
        return name + ": pixels do not fit";
    alpha = bits < 0;
    return "";
}

// A sound: 8 or 16 bits (negative for stereo), a rate, a length in frames, the data. The
// game's own sounds must be playable: a rate and at least one frame.
std::string soundProblem(const std::string& name, fieldReader in, bool gameSound) {
    if (!in.has(8)) return name + " has no format";
    long bits = static_cast<int16_t>(in.word());
    bool stereo = bits < 0;
    if (stereo) bits = -bits;
    long rate = in.word();
    long frames = in.longWord();
    if (bits != 8 && bits != 16) return name + ": " + text(bits) + "-bit samples";
    if (gameSound && rate == 0) return name + ": rate of 0 Hz";
    if (frames < 0 || (gameSound && frames == 0)) return name + ": length of " + text(frames);
    if (static_cast<long long>(in.left()) < static_cast<long long>(frames) * (bits / 8) * (stereo ? 2 : 1))
        return name + ": data does not fit";
    return "";
}

// A font as Allegro's font loader reads it. A first word of 0 starts the current layout:
// ranges of characters, each with a depth byte (1 or 255: one bit a pixel; 0 or 8: 8 bits;
// 15, 16, 24 or 32: true colour, stored as 2, 2, 3 and 3 bytes), its first and last
// character and a width, height and pixels for every character. Any other first word is
// the height of a font of Allegro 3's: 8-pixel-wide glyphs of that many bytes when it is
// positive, glyphs of their own sizes at 8 bits when it is negative. Allegro trusts every
// count in them: no ranges leaves a font it crashes on when freeing it, a range whose end
// comes before its start or a glyph it cannot make fails half-way (and frees twice), a
// range of two thousand million characters runs for minutes.
std::string fontProblem(const std::string& name, fieldReader in, walkState& state) {
    const std::string cut = name + ": glyphs do not fit";
    if (!in.has(2)) return name + ": font has no header";
    long height = static_cast<int16_t>(in.word());
    if (height != 0) {
        // Allegro 3's fonts held 95 glyphs; Allegro makes 224 of them, reads past the end of
        // the chunk coming back empty. The 95 must be there to justify the memory.
        const long oldGlyphs = 95, madeGlyphs = 224;
        state.pieces += madeGlyphs;
        if (state.pieces > datafileCheck::maxPieces) return tooManyPieces(name);
        if (height > 0) return in.has(static_cast<size_t>(oldGlyphs * height)) ? "" : cut;
        // Glyphs of their own sizes: Allegro reads as many as it makes, so every glyph the
        // file starts must be whole; where the file ends, Allegro's reads come back empty.
        for (long g = 0; g < madeGlyphs && in.left() > 0; ++g) {
            if (!in.has(4)) return cut;
            long w = in.word(), h = in.word();
            if (static_cast<long long>(in.left()) < static_cast<long long>(w) * h) return cut;
            in.pos += static_cast<size_t>(w * h);
        }
        return "";
    }
    if (!in.has(2)) return name + ": font has no ranges";
    long ranges = in.word();
    if (ranges == 0) return name + ": font has no ranges";
    int kind = -1;         // 1 for one-bit glyphs, 0 for colour, for every range alike
    long glyphDepth = -1;  // the depth byte of the ranges that have glyphs
    for (long r = 0; r < ranges; ++r) {
        if (!in.has(9)) return cut;
        long depth = in.byte();
        long long first = in.longWord(), last = in.longWord();
        bool mono = depth == 1 || depth == 255;
        if (kind >= 0 && kind != (mono ? 1 : 0)) return name + ": mixed font glyph kinds";
        kind = mono ? 1 : 0;
        // Allegro keeps one past the last character in an int.
        if (last < first - 1 || last >= INT32_MAX) return name + ": backward font range";
        long long glyphs = last - first + 1;
        if (glyphs == 0) continue;  // dat writes empty ranges of any depth byte
        if (glyphs > static_cast<long long>(in.left() / 4)) return cut;
        int bytesPerPixel = mono ? 0 : depth == 0 || depth == 8 ? 1 : depth == 15 || depth == 16 ? 2
                                       : depth == 24 || depth == 32                     ? 3
                                                                                        : -1;
        if (bytesPerPixel < 0) return name + ": font glyphs of depth " + text(depth);
        if (glyphDepth >= 0 && glyphDepth != depth) return name + ": mixed font depths";
        glyphDepth = depth;
        state.pieces += static_cast<long>(glyphs);
        if (state.pieces > datafileCheck::maxPieces) return tooManyPieces(name);
        for (long long g = 0; g < glyphs; ++g) {
            if (!in.has(4)) return cut;
            long long w = in.word(), h = in.word();
            long long bytes = mono ? (w + 7) / 8 * h : w * h * bytesPerPixel;
            if (static_cast<long long>(in.left()) < bytes) return cut;
            in.pos += static_cast<size_t>(bytes);
        }
    }
    return "";
}

// A MIDI tune: its beat divisions, then 32 tracks, each a length and that many bytes.
// Allegro allocates each track's length before reading it; lengths past the end of the
// chunk come back from its reads as -1, which it skips.
std::string midiProblem(const std::string& name, fieldReader in, walkState& state) {
    if (!in.has(2)) return "";
    in.pos += 2;
    for (int track = 0; track < 32 && in.has(4); ++track) {
        long length = in.longWord();
        if (length <= 0) continue;
        if (static_cast<long>(in.left()) < length) return name + ": track " + text(track) + " does not fit";
        in.pos += static_cast<size_t>(length);
        if (++state.pieces > datafileCheck::maxPieces) return tooManyPieces(name);
    }
    return "";
}

// An RLE sprite: depth, width, height, the size of its runs in memory, then per row runs
// of pixels and of skipped pixels and an end-of-row marker. Allegro allocates the size it
// reads and then copies the rows into it as it meets them, for as many rows as the sprite
// is high, without looking at the size again: rows that do not end, or that take more
// room than the size, run past its memory. In the file a count takes 1, 2 or 4 bytes (8,
// 15 or 16, and 24 or 32 bits) and a pixel 1, 2, 3 or 4 (-32: with alpha); in memory
// every count and pixel takes 1, 2 or 4 bytes.
std::string rleProblem(const std::string& name, fieldReader in) {
    if (!in.has(10)) return name + " has no size";
    long bits = static_cast<int16_t>(in.word());
    long w = in.word(), h = in.word();
    long long size = in.longWord();
    int countBytes, pixelBytes;
    uint32_t endOfRow;
    switch (bits) {
        case 8: countBytes = 1, pixelBytes = 1, endOfRow = 0; break;
        case 15:
        case 16: countBytes = 2, pixelBytes = 2, endOfRow = 0xF81F; break;
        case 24:
        case 32: countBytes = 4, pixelBytes = 3, endOfRow = 0x00FF00FF; break;
        case -32: countBytes = 4, pixelBytes = 4, endOfRow = 0x00FF00FF; break;
        default: return name + ": " + text(bits) + " bits per pixel";
    }
    const std::string cut = name + ": sprite rows do not fit";
    const int signShift = 32 - 8 * countBytes;
    long long items = 0;  // counts, pixels and markers, as Allegro lays them out in memory
    for (long y = 0; y < h; ++y) {
        long x = 0;
        for (;;) {
            if (!in.has(static_cast<size_t>(countBytes))) return cut;
            uint32_t raw = in.littleEndian(countBytes);
            ++items;
            if (raw == endOfRow) break;
            long count = static_cast<int32_t>(raw << signShift) >> signShift;
            if (count < -w || count > w || (x += count < 0 ? -count : count) > w)
                return name + ": row " + text(y) + " too wide";
            if (count > 0) {
                if (!in.has(static_cast<size_t>(count * pixelBytes))) return cut;
                in.pos += static_cast<size_t>(count * pixelBytes);
                items += count;
            }
        }
    }
    const long long needed = items * (countBytes == 1 ? 1 : countBytes == 2 ? 2 : 4);
    // More room than the rows take is only justified by bytes that are in the file.
    if (size < needed || size > needed + static_cast<long long>(in.size))
        return name + ": wrong sprite size";
    return "";
}

std::string objectName(const std::string& list, long i, int depth) {
    if (depth == 0 && i < datafileCheck::pictureCount) return "picture " + text(i);
    if (depth == 0 && i < datafileCheck::neededObjects) return "sound " + text(i);
    return "object " + list + text(i);
}

std::string listProblem(fieldReader& in, long count, const std::string& owner, const std::string& list, int depth,
                        walkState& state);

// A datafile inside a datafile: its count, then its objects, read by the same loader as
// the file itself (Allegro recurses once per level).
std::string nestedProblem(const std::string& name, const std::string& innerList, fieldReader in, int depth,
                          walkState& state) {
    // Said of the outermost datafile, whose name stays short.
    if (depth + 1 > datafileCheck::maxNesting)
        return "object " + innerList.substr(0, innerList.find('.')) + ": nested over " +
               text(datafileCheck::maxNesting) + " deep";
    if (!in.has(4)) return name + ": datafile has no count";
    long count = in.longWord();
    if (count < 0 || count > datafileCheck::maxPieces) return name + ": bad object count";
    // Bytes after its last object are skipped when Allegro closes the chunk.
    return listProblem(in, count, name, innerList, depth + 1, state);
}

// Walks `count` objects of a list exactly as load_datafile reads them; the walk itself
// proves that every object counted is there before Allegro allocates the list. `owner`
// names what holds the list ("the file" or the nested datafile's object), `list` prefixes
// the numbers of a nested list's objects ("29." for the objects of object 29).
std::string listProblem(fieldReader& in, long count, const std::string& owner, const std::string& list, int depth,
                        walkState& state) {
    for (long i = 0; i < count; ++i) {
        const std::string name = objectName(list, i, depth);
        const std::string cut = owner + " ends inside " + name;
        if (++state.pieces > datafileCheck::maxPieces) return tooManyPieces(name);
        // Allegro reads any number of properties before each object (it keeps the first
        // 64) and sizes each one's buffer from its size field.
        if (!in.has(4)) return cut;
        int32_t type = in.longWord();
        while (type == propertyId) {
            if (!in.has(8)) return cut;
            in.longWord();
            long size = in.longWord();
            if (size < 0 || size > datafileCheck::maxUnpackedBytes) return name + ": bad property size";
            if (!in.has(static_cast<size_t>(size) + 4)) return cut;
            if (!wellFormedUtf8(in.here(), static_cast<size_t>(size))) return name + ": property is not text";
            in.pos += static_cast<size_t>(size);
            if (++state.pieces > datafileCheck::maxPieces) return tooManyPieces(name);
            type = in.longWord();
        }
        bool gameObject = depth == 0 && i < datafileCheck::neededObjects;
        bool wantPicture = i < datafileCheck::pictureCount;
        if (gameObject && type != (wantPicture ? pictureId : soundId))
            return "object " + text(i) + " is not a " + (wantPicture ? "picture" : "sound");
        if (type == endMarkerId) return name + ": type with no loader";

        // The chunk: the size it takes in the file, then the size it unpacks to, negative
        // when it is packed. Allegro goes by the second alone, so the two must agree.
        if (!in.has(8)) return cut;
        long stored = in.longWord();
        long size = in.longWord();
        std::string unpackedBytes;
        fieldReader content{in.here(), 0};
        if (size >= 0) {
            if (stored != size) return name + ": its two sizes disagree";
            if (size > datafileCheck::maxUnpackedBytes) return name + " is too large";
            if (!in.has(static_cast<size_t>(size))) return cut;
            content.size = static_cast<size_t>(size);
            in.pos += static_cast<size_t>(size);
        } else {
            if (size < -datafileCheck::maxUnpackedBytes) return name + " is too large";
            if (state.unpacked - size > datafileCheck::maxUnpackedBytes) return "objects unpack to too much";
            size_t want = static_cast<size_t>(-size);
            size_t used = 0;
            if (unpack(in.here(), in.left(), want, want, unpackedBytes, used) == unpacked::readsUnwritten)
                return name + ": bad packed data";
            if (unpackedBytes.size() < want) return cut;
            if (stored < 0 || used != static_cast<size_t>(stored)) return name + ": its two sizes disagree";
            in.pos += used;
            state.unpacked += static_cast<long>(want);
            content = {reinterpret_cast<const unsigned char*>(unpackedBytes.data()), unpackedBytes.size()};
        }

        // Allegro hands the chunk to the loader of its type (or, for a type it has no loader
        // for, keeps the bytes as they are). Every loader below reads within the chunk; what
        // it leaves unread is skipped.
        std::string problem;
        if (type == pictureId || type == compiledId || type == modeXCompiledId) {
            bool alpha = false;
            problem = pictureProblem(name, content, gameObject, alpha);
            if (gameObject) state.alpha[i] = alpha;
        } else if (type == soundId) {
            problem = soundProblem(name, content, gameObject);
        } else if (type == nestedId) {
            problem = nestedProblem(name, list + text(i) + ".", content, depth, state);
        } else if (type == fontId) {
            problem = fontProblem(name, content, state);
        } else if (type == midiId) {
            problem = midiProblem(name, content, state);
        } else if (type == rleId) {
            problem = rleProblem(name, content);
        }
        if (!problem.empty()) return problem;
    }
    return "";
}

// Walks the unpacked body ("ALL.", the count, the objects). Bytes after the last object
// are never read.
std::string bodyProblem(const std::string& body, walkState& state) {
    fieldReader in{reinterpret_cast<const unsigned char*>(body.data()), body.size()};
    if (!in.has(4) || in.longWord() != datafileMagic) return "not an Allegro datafile";
    if (!in.has(4)) return "file ends before the object count";
    long count = in.longWord();
    if (count < datafileCheck::neededObjects)
        return text(count < 0 ? 0 : count) + " objects, " + text(datafileCheck::neededObjects) + " needed";
    if (!in.has(1)) return "file ends after the object count";
    if (count > datafileCheck::maxPieces) return text(count) + " objects, too many";
    return listProblem(in, count, "the file", "", 0, state);
}

std::string checkContent(const std::string& file, const char* path, walkState& state) {
    const std::string damaged = std::string("damaged datafile ") + path + ": ";
    if (file.empty()) return damaged + "the file is empty";
    if (file.size() < 4) return damaged + "not an Allegro datafile";
    fieldReader head{reinterpret_cast<const unsigned char*>(file.data()), file.size()};
    int32_t magic = head.longWord();
    std::string problem;
    if (magic == plainMagic) {
        problem = bodyProblem(file.substr(4), state);
    } else if (magic == packedMagic) {
        std::string body;
        size_t used = 0;
        const size_t limit = static_cast<size_t>(datafileCheck::maxUnpackedBytes);
        unpacked result = unpack(head.data + 4, file.size() - 4, static_cast<size_t>(-1), limit, body, used);
        if (result == unpacked::overLimit) {
            problem = "unpacks to over " + text(datafileCheck::maxUnpackedBytes >> 20) + " MB";
        } else if (result == unpacked::readsUnwritten) {
            problem = "bad packed data";
        } else {
            state.unpacked = static_cast<long>(body.size());
            problem = bodyProblem(body, state);
        }
    } else {
        problem = "not an Allegro datafile";
    }
    return problem.empty() ? problem : damaged + problem;
}

}  // namespace

std::string datafileCheck::contentProblem(const std::string& file, const char* path) {
    walkState state;
    return checkContent(file, path, state);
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
    walkState state;
    std::string problem = checkContent(file, path, state);
    lastPassed = problem.empty() ? identityOf(path, info) : fileIdentity();
    for (int i = 0; i < pictureCount; ++i) lastPassed.alpha[i] = state.alpha[i];
    return problem;
}

bool datafileCheck::unchangedSinceCheck(const char* path) {
    struct stat info;
    return stat(path, &info) == 0 && S_ISREG(info.st_mode) && sameFile(identityOf(path, info), lastPassed);
}

bool datafileCheck::pictureHasAlpha(int index) {
    return index >= 0 && index < pictureCount && lastPassed.alpha[index];
}
