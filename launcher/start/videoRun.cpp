// --video: the game started, the recording replayed into the file, the score said.
#include "videoRun.h"

#include <allegro.h>

#include <cstdio>

#include "gameLocation.h"
#include "hostSignals.h"
#include "hostedGame.h"
#include "videoExport.h"

namespace {
const programExit host("gamehost");
}

int videoRun::make(const launchFiles& files, const launchOptions& options, IGame& game, updateClock& clock,
                   hostMouse& mouse, replayReader& replay, const std::string& pluginPath) {
    videoExport::plan how;
    how.out = files.video;
    how.overwrite = options.overwrite;
    how.from = options.clipFrom;
    how.to = options.clipTo;
    videoExport video(how);
    game.SetFolder(pluginPath.c_str());
    // Driver probing may have left a message behind; only the game's own reason counts here.
    allegro_error[0] = '\0';
    if (!game.Start()) {
        const char* name = game.GetName();
        return host.fail(programExit::failure, gameLocation::startRefusal(name ? name : "", allegro_error));
    }
    hostedGame hosted(game, clock, mouse);
    bool made = video.run(hosted, replay);
    int score = hosted.currentScore();
    game.End();
    if (!made) return video.stopped() ? hostSignals::exitStatus() : host.fail(programExit::failure, video.error);
    std::printf("final score: %d\n", score);
    host.flush();
    return 0;
}
