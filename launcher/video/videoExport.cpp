// Makes a recording into a video, frame by frame, and puts the file in place when it is whole.
#include "videoExport.h"

#include <allegro.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "atomicFile.h"
#include "clipTimes.h"
#include "hostSignals.h"
#include "soundMixer.h"
#include "encoderLibrary.h"

namespace {

const int width = 640, height = 480;

// Without a terminal a progress line is only worth its place in a log for a long video: one
// line for each tenth of one over ten minutes.
const long long longVideo = 10 * 60 * 60;

double wallSeconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

// The mixer listens to the game's sounds only while the video is made.
struct listening {
    explicit listening(soundMixer& mixer) { startedSounds::listen(&mixer); }
    ~listening() { startedSounds::listen(nullptr); }
};

struct bitmapDeleter {
    void operator()(BITMAP* b) const { destroy_bitmap(b); }
};

}  // namespace

bool videoExport::check() {
    if (!format.choose(how.out, error)) return false;
    std::string target = atomicFile::endOf(how.out);
    struct stat there;
    if (!target.empty() && stat(target.c_str(), &there) == 0) {
        if (!S_ISREG(there.st_mode)) {
            error = "cannot write the video " + how.out + ": it is not a file";
            return false;
        }
        if (!how.overwrite) {
            error = "the video " + how.out + " is there already (--overwrite replaces it)";
            return false;
        }
    }
    if (how.to >= 0 && how.to <= how.from) {
        error = "--to " + clipTimes::said(how.to) + " is not after --from " + clipTimes::said(how.from);
        return false;
    }
    return true;
}

bool videoExport::run(hostedGame& game, replayReader& replay) {
    if (format.container.empty() && !check()) return false;
    long long end = how.to >= 0 ? std::min(how.to, replay.endUpdates) : replay.endUpdates;
    if (how.from >= end) {
        error = "--from " + clipTimes::said(how.from) + " is past the end of the recording (" +
                clipTimes::said(replay.endUpdates) + ")";
        return false;
    }
    // Temporary files of an export that was killed (by a power cut or kill -9) go first.
    atomicFile::clearStale(how.out);
    std::string failure;
    atomicFile::way way;
    bool made = atomicFile::replace(
        how.out,
        [&](int, const std::string& temporary) {
            bool ok = play(game, replay, temporary);
            if (!ok) {
                failure = error;
                if (errno == 0) errno = signalled ? EINTR : EIO;
            }
            return ok;
        },
        error, way);
    if (!made && !failure.empty()) error = "cannot make the video " + how.out + ": " + failure;
    return made;
}

void videoExport::showProgress(long long done, long long total, bool last) {
    if (!how.progress) return;
    bool terminal = isatty(STDERR_FILENO) != 0;
    if (terminal) {
        double now = wallSeconds();
        if (!last && lastShown >= 0 && now - lastShown < 0.25) return;
        lastShown = now;
        std::fprintf(stderr, "\rgamehost: video %s of %s (%lld%%)%s", clipTimes::said(done).c_str(),
                     clipTimes::said(total).c_str(), total > 0 ? done * 100 / total : 100, last ? "\n" : "");
        shownAny = true;
    } else if (total > longVideo && (done * 10 / total != (done - 1) * 10 / total || last)) {
        std::fprintf(stderr, "gamehost: video %s of %s (%lld%%)\n", clipTimes::said(done).c_str(),
                     clipTimes::said(total).c_str(), done * 100 / total);
    }
    std::fflush(stderr);
}

bool videoExport::play(hostedGame& game, replayReader& replay, const std::string& temporary) {
    errno = 0;
    std::unique_ptr<frameEncoder> made = encoderLibrary::make(error);
    if (!made) return false;
    frameEncoder& encoder = *made;
    if (!encoder.open(temporary, format, width, height)) {
        error = encoder.error();
        return false;
    }
    sound = encoder.hasSound();
    std::unique_ptr<BITMAP, bitmapDeleter> frame(create_bitmap_ex(32, width, height));
    if (!frame) {
        error = "cannot make a frame to draw into";
        return false;
    }
    soundMixer mixer;
    listening heard(mixer);
    long long end = how.to >= 0 ? std::min(how.to, replay.endUpdates) : replay.endUpdates;
    long long total = end - how.from;
    // Nobody at the controls yet: the pointer rests in the middle, as a replay has it.
    mouseState mouse;
    mouse.x = width / 2;
    mouse.y = height / 2;
    // As a replay watched in a window goes: every update is run, paused ones too (a paused
    // game stands still in them), so every update has its frame.
    while (game.updates() < end && !game.over()) {
        if (hostSignals::received()) {
            signalled = true;
            error = "the video was stopped before its end";
            errno = EINTR;
            if (shownAny) std::fputc('\n', stderr);
            return false;
        }
        replayReader::event e;
        while (replay.next(game.updates(), e)) {
            if (e.kind == 'm')
                mouse = e.mouse;
            else if (e.kind == 'p')
                game.pause();
            else if (e.kind == 'r')
                game.resume();
        }
        long long at = game.updates();
        mixer.atFrame(at);
        game.update(mouse);
        const float* pairs = mixer.takeFrame();
        // Before the clip the game only runs: nothing is drawn, no sound kept.
        if (at < how.from) continue;
        bool kept = (at - how.from) % format.updatesPerFrame == 0;
        if (kept) game.draw(frame.get());
        if ((kept && !encoder.addFrame(frame.get())) || !encoder.addSound(pairs, soundMixer::pairsPerFrame)) {
            error = encoder.error();
            if (shownAny) std::fputc('\n', stderr);
            return false;
        }
        if (kept) ++written;
        showProgress(at + 1 - how.from, total, false);
    }
    if (!encoder.finish()) {
        error = encoder.error();
        return false;
    }
    showProgress(game.updates() - how.from, total, true);
    return true;
}
