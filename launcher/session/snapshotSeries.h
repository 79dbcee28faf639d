// Frames saved while a game runs, on request: F12 or SIGUSR1 saves the next frame drawn as
// the next picture of a numbered series (shot.bmp gives shot-1.bmp, shot-2.bmp, ...).
#ifndef GAMEHOST_SNAPSHOTSERIES_H
#define GAMEHOST_SNAPSHOTSERIES_H

#include <allegro.h>
#include <signal.h>

#include <string>

class snapshotSeries {
public:
    // `file` names the series; its extension picks the format (.bmp, .pcx, .tga).
    explicit snapshotSeries(const std::string& file);
    snapshotSeries(const snapshotSeries&) = delete;
    snapshotSeries& operator=(const snapshotSeries&) = delete;
    ~snapshotSeries() { stopListening(); }

    // Takes over SIGUSR1 so that it asks for a snapshot instead of ending the process;
    // false with `error`. Only one series listens at a time.
    bool listen();

    // Gives SIGUSR1 back its previous handling; safe to repeat.
    void stopListening();

    // Asks for a snapshot of the next frame. Safe from a signal handler or an Allegro thread;
    // does nothing while no series listens.
    static void request();
    // A snapshot has been asked for and not saved yet.
    static bool requested();

    // Called after each frame is drawn: saves `frame` if a snapshot was asked for since the
    // last one (requests that arrive within one frame share a picture). False with `error`
    // if the picture cannot be written; the series goes on with the next number regardless.
    bool saveIfRequested(BITMAP* frame);

    // The name of picture `number` of the series (from 1).
    std::string fileFor(int number) const;

    int saved() const { return count; }
    std::string error;

private:
    std::string stem, extension;
    int count = 0;
    bool listening = false;
    struct sigaction previous = {};
};

#endif
