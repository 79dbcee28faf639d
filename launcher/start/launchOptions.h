// The launcher's command line: what the player asked for, and the usage text that explains it.
#ifndef GAMEHOST_LAUNCHOPTIONS_H
#define GAMEHOST_LAUNCHOPTIONS_H

#include <string>
#include <utility>
#include <vector>

#include "IGame.h"

class launchOptions {
public:
    // Reads argv; returns false on a malformed command line and leaves a one-line reason in `error`.
    bool parse(int argc, char** argv);

    // The full --help text.
    static std::string usage();

    // The --set choices name captions of the game's options (`table`, GetOptions()), not an
    // index ("#N"), which only a recording carries: false with a one-line reason naming the
    // valid choices in `problem`.
    bool choicesByCaption(const gameOption* table, std::string& problem) const;

    bool help = false;
    bool version = false;                                       // --version: name, version, licence
    std::string calledAs = "gamehost";                          // the name it was started by: gamehost, korvath
    bool listOptions = false;
    bool listScores = false;                                    // --scores: print the high scores
    bool noTitle = false;                                       // play at once, without the title screen
    int scale = 0;                                              // window scale; 0: remembered or largest that fits
    std::string gamePath;                                       // empty: the default game beside the launcher
    int frameLimit = 0;                                         // 0: run until the player quits
    bool seeded = false;
    unsigned seed = 0;
    std::string screenshot;                                     // empty: save nothing
    std::string snapshots;                                      // empty: F12 and SIGUSR1 save nothing
    bool headless = false;                                      // no display, as fast as possible
    bool drawAll = false;                                       // headless: draw every frame anyway
    std::string record;                                         // empty: no recording
    bool overwrite = false;                                     // --record may replace an existing file
    std::string replay;                                         // empty: the player plays
    int watch = 0;                                              // --watch N: the N-th high score's recording
    bool replayAnyway = false;                                  // replay a recording made with other maths
    std::string status;                                         // empty: no status file
    std::string video;                                          // --video OUT: the replay made into a video
    long long clipFrom = 0;                                     // --from, in updates
    long long clipTo = -1;                                      // --to, in updates; -1: the end
    int scoreTrace = -1;                                        // --score-trace FD: the viewer's pass; -1: none
    std::vector<std::pair<std::string, std::string>> choices;   // --set NAME=CHOICE, in order
    std::string error;

private:
    bool videoClipFits();
    bool takeValue(const std::string& flag, int argc, char** argv, int& index,
                   const std::string* inlineValue, std::string& value);
};

#endif
