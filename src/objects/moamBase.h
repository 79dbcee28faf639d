// The MOAM silo in the middle of the ground line, with its animated door.
#ifndef KORVATH_MOAMBASE_H
#define KORVATH_MOAMBASE_H

#include <vector>

#include "objects/object.h"

class moamBase : public object {
public:
    moamBase(int type, double x, double y, const std::vector<BITMAP*>& frames);

    void draw(BITMAP* target) override;  // the current door frame, always
    void update() override;              // one door frame every 31 updates toward open or closed
    void destroy() override;
    void command(int code) override;     // 0 toggles `open`

    std::vector<BITMAP*> frames;  // the bitmaps are not owned
    int tick;
    bool open;
    unsigned frameIndex;
};

#endif
