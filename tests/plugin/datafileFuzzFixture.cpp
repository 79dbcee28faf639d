// Builds the fuzz tests' datafiles and plays a game on each one.
#include "plugin/datafileFuzzFixture.h"

#include <allegro.h>

#include "plugin/korvathFixture.h"
#include "world/tickProbe.h"

namespace datafileFuzz {

using scratch::putLong;
using scratch::putWord;

// The output is groups of one flag byte and up to eight items; bit k is set when item k is a
// literal and clear when it is a two-byte reference. "aaaa" becomes 01 61 EE F0: a literal at ring
// position 4078, then 3 bytes copied from there.
std::string pack(const std::string& in) {
    const int ringSize = 4096, longest = 18;
    std::string out, group;
    int itemCount = 0;
    unsigned flags = 0;
    int r = ringSize - longest;
    auto flush = [&] {
        out += static_cast<char>(flags);
        out += group;
        group.clear();
        flags = 0;
        itemCount = 0;
    };
    size_t p = 0;
    while (p < in.size()) {
        size_t bestLength = 0, bestDistance = 0;
        // Keeping d within p means no reference reaches ring bytes the stream has not written yet.
        for (size_t d = 1; d <= 64 && d <= p; ++d) {
            size_t n = 0;
            while (n < static_cast<size_t>(longest) && p + n < in.size() && in[p + n] == in[p + n - d]) ++n;
            if (n > bestLength) bestLength = n, bestDistance = d;
        }
        if (bestLength >= 3) {
            // The mask wraps positions below zero: r = 2 at distance 5 gives 4093. The low eight
            // bits fill the first byte; the top four share the second with the length less 3,
            // which is why lengths run from 3 to 18.
            int from = (r - static_cast<int>(bestDistance)) & (ringSize - 1);
            group += static_cast<char>(from & 0xFF);
            group += static_cast<char>(((from >> 4) & 0xF0) | static_cast<int>(bestLength - 3));
            r = (r + static_cast<int>(bestLength)) & (ringSize - 1);
            p += bestLength;
        } else {
            flags |= 1u << itemCount;
            group += in[p++];
            r = (r + 1) & (ringSize - 1);
        }
        if (++itemCount == 8) flush();
    }
    // A full group was flushed in the loop, so this writes only a partial one.
    if (itemCount > 0) flush();
    return out;
}

std::string zeroBomb(long bytes) {
    std::string group(1, '\0');
    // Position 0, length 15 + 3. The first reference reads ring bytes no item has written, so the
    // result is zeros only if the reader's ring starts zeroed there.
    for (int k = 0; k < 8; ++k) group += std::string("\x00\x0f", 2);
    std::string out;
    for (long made = 0; made < bytes; made += 8 * 18) out += group;
    return out;
}

std::string picturePayload(int bits, int w, int h, long pixelBytes) {
    std::string p;
    putWord(p, static_cast<unsigned>(bits) & 0xFFFF);
    putWord(p, static_cast<unsigned>(w) & 0xFFFF);
    putWord(p, static_cast<unsigned>(h) & 0xFFFF);
    // Steps of 7 repeat only after 256 bytes, beyond the 64 that pack looks back, so one picture's
    // pixels do not match each other.
    for (long k = 0; k < pixelBytes; ++k) p += static_cast<char>((k * 7 + bits) & 0xFF);
    return p;
}
std::string picturePayload(int bits, int w, int h) {
    int bytes = bits == 8 ? 1 : bits == 15 || bits == 16 ? 2 : bits == -32 ? 4 : 3;
    return picturePayload(bits, w, h, static_cast<long>(w) * h * bytes);
}

std::string soundPayload(int bits, int rate, long frames, long dataBytes) {
    std::string p;
    putWord(p, static_cast<unsigned>(bits) & 0xFFFF);
    putWord(p, static_cast<unsigned>(rate) & 0xFFFF);
    putLong(p, static_cast<unsigned long>(frames) & 0xFFFFFFFFul);
    for (long k = 0; k < dataBytes; ++k) p += static_cast<char>(scratch::soundByte(bits, k));
    return p;
}
std::string soundPayload(int bits, int rate, long frames) {
    int sign = bits < 0 ? -1 : 1;
    // Bytes per sample, doubled for stereo: 20 frames at -16 bits take 20 * 2 * 2 = 80 bytes.
    return soundPayload(bits, rate, frames, frames * (sign * bits / 8) * (bits < 0 ? 2 : 1));
}

std::string property(const std::string& id, const std::string& value, int64_t sizeDelta) {
    std::string p = "prop" + id;
    putLong(p, static_cast<unsigned long>(static_cast<int64_t>(value.size()) + sizeDelta) & 0xFFFFFFFFul);
    return p + value;
}

std::string objectBytes(const object& o, bool packAll) {
    bool packObject = o.packed || packAll || !o.packedChunk.empty();
    // A ready-made packedChunk wins over the payload, which then supplies only the unpacked size.
    std::string chunk = !o.packedChunk.empty() ? o.packedChunk : packObject ? pack(o.payload) : o.payload;
    int64_t unpacked = static_cast<int64_t>(o.payload.size()) + o.unpackedDelta;
    std::string out = o.properties + o.type;
    putLong(out, static_cast<unsigned long>(static_cast<int64_t>(chunk.size()) + o.storedDelta) & 0xFFFFFFFFul);
    // A negative size marks a packed chunk: "abc" packs to 4 bytes and is stored as sizes 4 and
    // -3. An empty payload gives 0 either way.
    putLong(out, static_cast<unsigned long>(packObject ? -unpacked : unpacked) & 0xFFFFFFFFul);
    return out + chunk;
}

// These fill indexes 0 to 28, so the first object a case appends is object 29.
datafile::datafile() {
    static const int depths[3] = {16, 24, 32};
    for (int i = 0; i < 24; ++i)
        objects.push_back({property("NAME", "PICTURE_" + std::to_string(i)), "BMP ",
                           picturePayload(depths[i % 3], 3 + i % 5, 2 + i % 4)});
    for (int i = 0; i < 5; ++i) {
        const scratch::soundKind& k = scratch::testSounds[i];
        objects.push_back({property("NAME", "SOUND_" + std::to_string(i)), "SAMP",
                           soundPayload(k.stereo ? -k.bits : k.bits, k.freq, k.len)});
    }
}

std::string datafile::bytes(layout how) const {
    std::string body = "ALL.";
    putLong(body, static_cast<unsigned long>(static_cast<int64_t>(objects.size()) + countDelta) & 0xFFFFFFFFul);
    for (const object& o : objects) body += objectBytes(o, how == packedObjects);
    body += trailer;
    // The four-byte file magic stays outside the packed stream, while the trailer goes inside it.
    return how == packedWhole ? "slh!" + pack(body) : "slh." + body;
}

// The inner block destroys the game before the last timer count, so timers must be back to their
// starting number whether it ran or refused.
outcome playOn(const char* what) {
    savedOptions keep;
    int timersBefore = registeredTimers();
    outcome result{false, ""};
    {
        Korvath game;
        // Cleared after construction, so any reason read below was set during Start.
        allegro_error[0] = '\0';
        if (game.world) {
            game.world->gameClock->setStopped(true);
            EXPECT_TRUE(game.Start()) << what;
            EXPECT_FALSE(game.Update()) << what;
            result.ran = true;
        } else {
            EXPECT_FALSE(game.Start()) << what;
            result.reason = allegro_error;
            EXPECT_FALSE(result.reason.empty()) << what << ": Start must say why it refuses";
            EXPECT_EQ(result.reason.find('\n'), std::string::npos) << what;
            EXPECT_LE(text_length(font, result.reason.c_str()), 640) << what << ": " << result.reason;
            // Checked while the refused game still exists: refusing must leave no timer behind for
            // the destructor to remove.
            EXPECT_EQ(registeredTimers(), timersBefore) << what;
        }
    }
    EXPECT_EQ(registeredTimers(), timersBefore) << what;
    return result;
}

outcome playOnBytes(const scratch::scratchFolder& folder, const std::string& bytes, const std::string& what) {
    folder.writeDatafile(bytes);
    return playOn(what.c_str());
}

std::ostream& operator<<(std::ostream& out, const craftedCase& c) { return out << c.name; }

std::string caseName(const ::testing::TestParamInfo<craftedCase>& info) {
    std::string name;
    for (char ch : std::string(info.param.name))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? std::string(1, ch)
                : ch == '+' ? std::string("plus")
                : ch == '-' ? std::string("minus")
                            : std::string("_");
    return name;
}

}  // namespace datafileFuzz
