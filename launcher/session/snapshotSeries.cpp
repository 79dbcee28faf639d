// Frames saved while a game runs, on request: F12 or SIGUSR1 saves the next frame drawn as
// the next picture of a numbered series (shot.bmp gives shot-1.bmp, shot-2.bmp, ...).
#include "snapshotSeries.h"

#include "pictureFile.h"

#include <atomic>
#include <cstdio>

namespace {

// Touched from a signal handler, so it must never take a lock.
static_assert(std::atomic<int>::is_always_lock_free, "snapshot requests need a lock-free counter");
std::atomic<int> pendingRequests{0};
std::atomic<bool> accepting{false};

void signalled(int) { snapshotSeries::request(); }

}  // namespace

snapshotSeries::snapshotSeries(const std::string& file) {
    // The extension is only what follows the last dot of the file's own name.
    std::string::size_type slash = file.find_last_of('/');
    std::string::size_type dot = file.find_last_of('.');
    bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    stem = hasExtension ? file.substr(0, dot) : file;
    extension = hasExtension ? file.substr(dot) : "";
}

std::string snapshotSeries::fileFor(int number) const {
    return stem + "-" + std::to_string(number) + extension;
}

bool snapshotSeries::requested() { return pendingRequests.load() != 0; }

void snapshotSeries::request() {
    if (accepting.load()) pendingRequests.fetch_add(1);
}

bool snapshotSeries::listen() {
    if (listening) return true;
    struct sigaction action = {};
    action.sa_handler = signalled;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (sigaction(SIGUSR1, &action, &previous) != 0) {
        error = "cannot take over SIGUSR1 for snapshots";
        return false;
    }
    pendingRequests.store(0);
    accepting.store(true);
    listening = true;
    return true;
}

void snapshotSeries::stopListening() {
    if (!listening) return;
    accepting.store(false);
    sigaction(SIGUSR1, &previous, nullptr);
    listening = false;
}

bool snapshotSeries::saveIfRequested(BITMAP* frame) {
    if (pendingRequests.exchange(0) == 0) return true;
    std::string file = fileFor(++count);
    // pictureFile writes under a hidden name first and renames, so that whoever waits for
    // the picture never reads a half-written file.
    std::string why;
    if (!pictureFile::save(file, frame, why)) {
        error = "cannot save the snapshot to " + file + ": " + why;
        return false;
    }
    return true;
}
