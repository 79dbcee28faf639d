// Ctrl-C, kill and a closed terminal, as requests to stop: the run ends as after Esc
// (the recording finished, the game deleted, Allegro shut down in order) instead of inside
// Allegro's own signal handler, which shuts Allegro down under its running threads.
#ifndef GAMEHOST_HOSTSIGNALS_H
#define GAMEHOST_HOSTSIGNALS_H

class hostSignals {
public:
    // Takes SIGINT, SIGTERM and SIGHUP over from whoever had them (Allegro installs its own
    // when it starts, so this is called after that).
    static void install();
    // The signal that asked the run to stop, or 0.
    static int received();
    // What a shell expects from a process a signal stopped: 128 + the signal.
    static int exitStatus() { return 128 + received(); }
};

#endif
