// The files a run reads and writes, placed from where the player started the launcher and
// checked before anything starts: a run that could not save what it was asked to save must
// not play its game first and find out afterwards.
#ifndef GAMEHOST_LAUNCHFILES_H
#define GAMEHOST_LAUNCHFILES_H

#include <string>

#include "launchOptions.h"

class launchFiles {
public:
    // Places every file `options` names and checks it; false with the exit status the run
    // ends with (`failStatus`) and a one-line `problem`.
    bool place(const launchOptions& options);

    // Absolute; empty when the run has none.
    std::string screenshot, snapshots, record, replay, statusFile;
    std::string video;  // --video OUT

    int failStatus = 0;
    std::string problem;

private:
    bool placeOne(const std::string& given, std::string& placed);
    bool writable(const std::string& file);
    bool refuse(int status);
};

#endif
