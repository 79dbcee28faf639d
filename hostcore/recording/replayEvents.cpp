// A recording's events kept as a compact byte stream and handed out again in update order.
#include "replayEvents.h"

#include "replayWriter.h"

namespace {

// A negative coordinate packed as an odd number, a positive one as an even one, so that
// small values of either sign take one byte.
unsigned long long zigzag(long long value) {
    unsigned long long magnitude = static_cast<unsigned long long>(value < 0 ? -(value + 1) : value);
    return value < 0 ? 2 * magnitude + 1 : 2 * magnitude;
}

long long unzigzag(unsigned long long value) {
    return (value & 1) ? -static_cast<long long>(value >> 1) - 1 : static_cast<long long>(value >> 1);
}

}  // namespace

void replayEvents::clear() {
    std::vector<unsigned char>().swap(packed);
    rewind();
}

void replayEvents::add(char kind, unsigned long long step, const mouseState& mouse) {
    packed.push_back(static_cast<unsigned char>(kind));
    pack(step);
    if (kind == 'm') {
        pack(zigzag(mouse.x));
        pack(zigzag(mouse.y));
        packed.push_back(static_cast<unsigned char>(mouse.buttons));
    }
}

void replayEvents::startRun(unsigned long long motions) {
    packed.push_back('~');
    pack(motions);
}

void replayEvents::addMotion(unsigned char dx, unsigned char dy) {
    packed.push_back(dx);
    packed.push_back(dy);
}

// Seven bits a byte, the lowest first; the top bit says another byte follows.
void replayEvents::pack(unsigned long long value) {
    while (value >= 0x80) {
        packed.push_back(static_cast<unsigned char>(value | 0x80));
        value >>= 7;
    }
    packed.push_back(static_cast<unsigned char>(value));
}

unsigned long long replayEvents::unpack() {
    unsigned long long value = 0;
    for (int shift = 0; at < packed.size(); shift += 7) {
        unsigned char byte = packed[at++];
        value |= static_cast<unsigned long long>(byte & 0x7f) << shift;
        if (!(byte & 0x80)) break;
    }
    return value;
}

void replayEvents::rewind() {
    at = 0;
    lastUpdate = 0;
    mouseUpdate = 0;
    mouse = mouseState();
    runLeft = 0;
    advance();
}

// Unpacks the event after the one in `ahead`, if any.
void replayEvents::advance() {
    if (runLeft == 0 && at < packed.size() && packed[at] == '~') {
        ++at;
        runLeft = unpack();
    }
    if (runLeft > 0) {
        mouse.x += packed[at] - replayWriter::motionZero;
        mouse.y += packed[at + 1] - replayWriter::motionZero;
        at += 2;
        --runLeft;
        lastUpdate = ++mouseUpdate;
        ahead = event{mouseUpdate, 'm', mouse};
        haveAhead = true;
        return;
    }
    if (at >= packed.size()) {
        haveAhead = false;
        return;
    }
    char kind = static_cast<char>(packed[at++]);
    lastUpdate += static_cast<long long>(unpack());
    ahead = event{lastUpdate, kind, mouseState()};
    if (kind == 'm') {
        mouse.x = static_cast<int>(unzigzag(unpack()));
        mouse.y = static_cast<int>(unzigzag(unpack()));
        mouse.buttons = packed[at++];
        mouseUpdate = lastUpdate;
        ahead.mouse = mouse;
    }
    haveAhead = true;
}

bool replayEvents::next(long long update, event& out) {
    if (!haveAhead || ahead.update > update) return false;
    out = ahead;
    advance();
    return true;
}
