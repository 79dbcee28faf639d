// Reads the fields of a byte range that knows where it ends, as Allegro's pack functions
// read them from a datafile.
#ifndef KORVATH_FIELDREADER_H
#define KORVATH_FIELDREADER_H

#include <cstddef>
#include <cstdint>

// Big-endian as the datafile's headers are written, little-endian as an RLE sprite's runs
// are. A plain value: the checks copy it to read a chunk without moving the caller on. Its
// reads are inline because the checks make one for every field of the file. Nothing here
// looks at the end: callers ask has() first, as the loader's reads would come back empty.
class fieldReader {
public:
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

#endif
