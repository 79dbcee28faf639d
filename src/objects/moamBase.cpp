// The MOAM silo: its door animates one frame at a time toward open or closed.
#include "objects/moamBase.h"

moamBase::moamBase(int type, double x, double y, const std::vector<BITMAP*>& frames)
    : frames(frames) {
    this->type = type;
    this->x = x;
    this->y = y;
    tick = 0;
    frameIndex = 0;
    open = false;
    BITMAP* first = this->frames.empty() ? nullptr : this->frames.front();
    width = first ? first->w : 0;
    height = first ? first->h : 0;
    points = 0;
}

void moamBase::draw(BITMAP* target) {
    // Drawn whatever `alive` says: the silo never disappears.
    if (frameIndex >= frames.size()) return;
    BITMAP* frame = frames[frameIndex];
    if (frame) draw_sprite(target, frame, static_cast<int>(x), static_cast<int>(y));
}

void moamBase::update() {
    tick = tick + 1;
    if (tick > 30) {
        // The game reads `open`, not the frame: the picture merely catches up.
        if (open) {
            if (frameIndex + 1 < frames.size()) frameIndex = frameIndex + 1;
        } else {
            if (frameIndex != 0) frameIndex = frameIndex - 1;
        }
        tick = 0;
    }
}

void moamBase::destroy() {}

void moamBase::command(int code) {
    if (code == 0) open = !open;
}
