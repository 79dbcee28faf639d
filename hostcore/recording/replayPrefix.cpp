// A recording's input up to one update, written again into a new recording.
#include "replayPrefix.h"

void replayPrefix::copy(replayReader& recording, long long at, replayWriter& writer) {
    recording.rewind();
    // The mouse a replay holds before the recording's first mouse line.
    mouseState mouse;
    replayReader::event e;
    for (long long update = 0; update < at; ++update) {
        while (recording.next(update, e)) {
            if (e.kind == 'm')
                mouse = e.mouse;
            else if (e.kind == 'p')
                writer.pause(update);
            else if (e.kind == 'r')
                writer.resume(update);
        }
        // Every update's mouse, paused or not, as the game was updated while it played.
        writer.mouse(update, mouse);
        writer.updated(update + 1);
    }
}
