// One game on host-owned time and input: each update hands the game one mouse state,
// records it if asked, calls Update and advances game time by 1/60 s.
#include "hostedGame.h"

#include <cstdlib>

#include "ownRandomState.h"
#include "replayWriter.h"

bool hostedGame::update(const mouseState& input) {
    if (finished) return true;
    mouse.present(input);
    if (recorder) recorder->mouse(count, input);
    bool over = game->Update();
    clock.advanceUpdate();
    ++count;
    if (recorder) recorder->updated(count);
    if (over) {
        finished = true;
        score = game->GetScore();
    }
    return finished;
}

void hostedGame::adopt(IGame& fresh) {
    game = &fresh;
    count = 0;
    finished = false;
    score = 0;
    callsBefore = clock.callbacksRun();
}

void hostedGame::pause() {
    if (recorder) recorder->pause(count);
    game->Pause();
}

void hostedGame::resume() {
    if (recorder) recorder->resume(count);
    game->Resume();
}

void hostedGame::standStill(long long updates) {
    if (finished) return;
    for (long long i = 0; i < updates; ++i) clock.advanceUpdate();
    count += updates;
}

int hostedGame::currentScore() { return finished ? score : game->GetScore(); }

void hostedGame::draw(BITMAP* target) {
    // glibc's rand() shares random()'s state. Drawing runs on a state of its own, seeded
    // from the update count, so what a frame draws at random never shifts the game's own
    // sequence and is the same picture in a replay.
    unsigned seed = static_cast<unsigned>(count * 2654435761ULL + 1);
    ownRandomState drawing(seed, drawState, sizeof drawState);
    game->Draw(target);
}
