// Ctrl-C, kill, a closed terminal and the other signals that would end the launcher without
// a crash, as requests to stop: the run ends as after Esc (the recording finished, the game
// deleted, Allegro shut down in order) instead of inside Allegro's own signal handler, which
// shuts Allegro down under its running threads, or dying with the last second unwritten.
#ifndef GAMEHOST_HOSTSIGNALS_H
#define GAMEHOST_HOSTSIGNALS_H

class hostSignals {
public:
    // Takes SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR2, SIGALRM and SIGPIPE over from whoever
    // had them (Allegro installs its own when it starts, so this is called after that).
    // SIGUSR1 is the snapshots' (snapshotSeries). A SIGPIPE the process brings on itself,
    // by writing to a pipe nobody reads any more, stops nothing: that write fails instead.
    static void install();
    // Whether install() took `number` over: then it only asks the run to stop, and whoever
    // writes a file leaves it to the run's own ending.
    static bool takes(int number);
    // The signal that asked the run to stop, or 0.
    static int received();
    // What a shell expects from a process a signal stopped: 128 + the signal.
    static int exitStatus() { return 128 + received(); }
};

#endif
