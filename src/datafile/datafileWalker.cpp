// Walks a whole datafile as Allegro's load_datafile will, through whole-file packing and
// nested datafiles, and hands each object's chunk to the check for its kind.
#include "datafile/datafileWalker.h"

#include <cstdint>

#include "datafile/datafileObjectCheck.h"
#include "datafile/lzssUnpacker.h"

namespace {

std::string text(long long n) { return std::to_string(n); }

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

std::string objectName(const std::string& list, long i, int depth) {
    if (depth == 0 && i < datafileCheck::pictureCount) return "picture " + text(i);
    if (depth == 0 && i < datafileCheck::neededObjects) return "sound " + text(i);
    return "object " + list + text(i);
}

}  // namespace

// A datafile inside a datafile: its count, then its objects, read by the same loader as
// the file itself (Allegro recurses once per level).
std::string datafileWalker::nestedProblem(const std::string& name, const std::string& innerList, fieldReader in,
                                          int depth) {
    // Said of the outermost datafile, whose name stays short.
    if (depth + 1 > datafileCheck::maxNesting)
        return "object " + innerList.substr(0, innerList.find('.')) + ": nested over " +
               text(datafileCheck::maxNesting) + " deep";
    if (!in.has(4)) return name + ": datafile has no count";
    long count = in.longWord();
    if (count < 0 || count > datafileCheck::maxPieces) return name + ": bad object count";
    // Bytes after its last object are skipped when Allegro closes the chunk.
    return listProblem(in, count, name, innerList, depth + 1);
}

// Walks `count` objects of a list exactly as load_datafile reads them; the walk itself
// proves that every object counted is there before Allegro allocates the list. `owner`
// names what holds the list ("the file" or the nested datafile's object), `list` prefixes
// the numbers of a nested list's objects ("29." for the objects of object 29).
std::string datafileWalker::listProblem(fieldReader& in, long count, const std::string& owner, const std::string& list,
                                        int depth) {
    for (long i = 0; i < count; ++i) {
        const std::string name = objectName(list, i, depth);
        const std::string cut = owner + " ends inside " + name;
        if (++pieces > datafileCheck::maxPieces) return datafileObjectCheck::tooManyPieces(name);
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
            if (++pieces > datafileCheck::maxPieces) return datafileObjectCheck::tooManyPieces(name);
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
            if (unpackedTotal - size > datafileCheck::maxUnpackedBytes) return "objects unpack to too much";
            size_t want = static_cast<size_t>(-size);
            size_t used = 0;
            if (lzssUnpacker::unpack(in.here(), in.left(), want, want, unpackedBytes, used) ==
                lzssUnpacker::result::readsUnwritten)
                return name + ": bad packed data";
            if (unpackedBytes.size() < want) return cut;
            if (stored < 0 || used != static_cast<size_t>(stored)) return name + ": its two sizes disagree";
            in.pos += used;
            unpackedTotal += static_cast<long>(want);
            content = {reinterpret_cast<const unsigned char*>(unpackedBytes.data()), unpackedBytes.size()};
        }

        // Allegro hands the chunk to the loader of its type (or, for a type it has no loader
        // for, keeps the bytes as they are). Every loader below reads within the chunk; what
        // it leaves unread is skipped.
        std::string problem;
        if (type == pictureId || type == compiledId || type == modeXCompiledId) {
            bool alpha = false;
            problem = datafileObjectCheck::pictureProblem(name, content, gameObject, alpha);
            if (gameObject) pictureAlpha[i] = alpha;
        } else if (type == soundId) {
            problem = datafileObjectCheck::soundProblem(name, content, gameObject);
        } else if (type == nestedId) {
            problem = nestedProblem(name, list + text(i) + ".", content, depth);
        } else if (type == fontId) {
            problem = datafileObjectCheck::fontProblem(name, content, pieces);
        } else if (type == midiId) {
            problem = datafileObjectCheck::midiProblem(name, content, pieces);
        } else if (type == rleId) {
            problem = datafileObjectCheck::rleProblem(name, content);
        }
        if (!problem.empty()) return problem;
    }
    return "";
}

// Walks the unpacked body ("ALL.", the count, the objects). Bytes after the last object
// are never read.
std::string datafileWalker::bodyProblem(const std::string& body) {
    fieldReader in{reinterpret_cast<const unsigned char*>(body.data()), body.size()};
    if (!in.has(4) || in.longWord() != datafileMagic) return "not an Allegro datafile";
    if (!in.has(4)) return "file ends before the object count";
    long count = in.longWord();
    if (count < datafileCheck::neededObjects)
        return text(count < 0 ? 0 : count) + " objects, " + text(datafileCheck::neededObjects) + " needed";
    if (!in.has(1)) return "file ends after the object count";
    if (count > datafileCheck::maxPieces) return text(count) + " objects, too many";
    return listProblem(in, count, "the file", "", 0);
}

std::string datafileWalker::problem(const std::string& file, const char* path) {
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
        const size_t limit = static_cast<size_t>(datafileCheck::maxUnpackedBytes);
        lzssUnpacker::result result =
            lzssUnpacker::unpack(head.data + 4, file.size() - 4, static_cast<size_t>(-1), limit, body, used);
        if (result == lzssUnpacker::result::overLimit) {
            problem = "unpacks to over " + text(datafileCheck::maxUnpackedBytes >> 20) + " MB";
        } else if (result == lzssUnpacker::result::readsUnwritten) {
            problem = "bad packed data";
        } else {
            unpackedTotal = static_cast<long>(body.size());
            problem = bodyProblem(body);
        }
    } else {
        problem = "not an Allegro datafile";
    }
    return problem.empty() ? problem : damaged + problem;
}

bool datafileWalker::pictureHasAlpha(int index) const {
    return index >= 0 && index < datafileCheck::pictureCount && pictureAlpha[index];
}
