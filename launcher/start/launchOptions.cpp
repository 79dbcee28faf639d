// The launcher's command line: what the player asked for, and the usage text that explains it.
#include "launchOptions.h"

#include <climits>
#include <cstring>

#include "clipTimes.h"
#include "optionEditor.h"
#include "printableText.h"
#include "wholeNumber.h"

namespace {

// Plain decimal digits only, so "12abc", "-3" and "" are all refused; and at most 20 of
// them, as the launcher has always taken, so a count padded with more zeros is refused too.
bool readNumber(const std::string& text, long long low, long long high, long long& out) {
    // The length is tested first, so a longer text never reaches wholeNumber::read: a 1 padded
    // with zeros to 21 digits is refused although its value would fit.
    return text.size() <= 20 && wholeNumber::read(text, low, high, out);
}

}  // namespace

// The ranges and defaults in this text are written by hand. The 1 to 8 of --scale, for one,
// repeats the bounds parse() hands to readNumber, so a change there needs the same change here.
std::string launchOptions::usage() {
    // The compiler joins the adjacent literals into one string. Each line therefore carries its
    // own \n, and a comma or semicolon between two of them would break the text apart.
    return
        "Usage: gamehost [OPTION]...\n"
        "Loads a game plug-in and runs it in a window at 60 frames per second, records\n"
        "games and replays them, in a window or with no display at all.\n"
        "Started for play (without --frames, --replay, --record, --headless or --no-title)\n"
        "it opens on the title screen: choose the options (Up/Down, Left/Right or a click),\n"
        "then Play (Enter), High scores (H) or Quit (Esc). The choices are remembered in\n"
        "$XDG_CONFIG_HOME/gamehost/gamehost.cfg (~/.config/gamehost/gamehost.cfg), the high\n"
        "scores in $XDG_DATA_HOME/gamehost/GAME/scores.txt (~/.local/share/...).\n"
        "\n"
        "Options:\n"
        "  --game PATH          the plug-in to run (default: games/korvath/korvath.so beside\n"
        "                       gamehost, or the installed one); a relative PATH is taken\n"
        "                       from the current folder.\n"
        "                       The game's data paths are relative to the folder above\n"
        "                       games/<name>/, or to the plug-in's own folder otherwise.\n"
        "  --set NAME=CHOICE    choose one of the game's options before it starts, e.g.\n"
        "                       --set Volume=HIGH --set Particles=400 (repeatable; names and\n"
        "                       choices are matched without regard to case)\n"
        "  --list-options       print the game's options with the choices in effect (the\n"
        "                       remembered ones, then --set) and exit\n"
        "  --scores             print the game's high-score table, best first, and exit;\n"
        "                       [replay] marks the entries that can be watched (--watch)\n"
        "  --no-title           start a game at once, without the title screen; Esc quits\n"
        "  --scale N            show the 640x480 game N times as large in a window (1 to 8;\n"
        "                       default: full screen if the game was left so, else the\n"
        "                       remembered scale, else the largest that fits the desktop);\n"
        "                       remembered when chosen on a run that shows the title\n"
        "  --seed N             seed the random numbers with N (default: the time of day)\n"
        "  --frames N           quit by itself after N frames (for unattended runs)\n"
        "  --screenshot FILE    on exit, save the last frame drawn to FILE (.png, .bmp, .pcx,\n"
        "                       .tga)\n"
        "  --snapshots FILE     save the next frame whenever F12 is pressed or gamehost gets\n"
        "                       the signal SIGUSR1, numbered from 1: with FILE shot.bmp the\n"
        "                       pictures are shot-1.bmp, shot-2.bmp, ... (.png, .bmp, .pcx,\n"
        "                       .tga)\n"
        "  --headless           no window and no X display at all: the game runs in memory,\n"
        "                       silent, as fast as the machine goes, until --frames, the end\n"
        "                       of a --replay, or game over; --screenshot keeps the last frame\n"
        "                       (frames are drawn only when saved, unless --draw-all)\n"
        "  --draw-all           with --headless, draw every frame as a window would (to\n"
        "                       measure drawing; the frames saved are the same either way)\n"
        "  --record FILE        record the game (seed, option choices, the mouse in every\n"
        "                       update, pauses) to FILE while it runs, for --replay; FILE\n"
        "                       must not exist yet\n"
        "  --overwrite          let --record replace an existing FILE; the old one stays\n"
        "                       untouched until the new recording is finished\n"
        "  --replay FILE        play a recording back: in a window at 60 frames per second, or\n"
        "                       with --headless as fast as possible; it ends where the\n"
        "                       recording ends. Seed and choices come from FILE, so --set and\n"
        "                       --seed are refused with it. A recording cut short (its game\n"
        "                       was killed) plays as far as it goes, and says so\n"
        "  --replay-anyway      play a recording made with other maths all the same (a\n"
        "                       recording says which atan2, sincos and rand it was played\n"
        "                       with; elsewhere it is refused before it plays, since the game\n"
        "                       would not go as it went); where the replay ends is said\n"
        "  --watch N            play back the recording of the N-th entry of the high scores\n"
        "                       (see --scores), as --replay does. Every game played from the\n"
        "                       title is recorded into the game's data folder; an entry's\n"
        "                       recording stays while the entry does, the other games are\n"
        "                       kept as the last 10 only (8 MB at most), oldest removed first\n"
        "  --status FILE        after every frame, replace FILE with the update count, the\n"
        "                       score and the state (running, paused, over; on a run that\n"
        "                       shows the title also title, scores and question, with the\n"
        "                       pointer, the scale and the option choices), and the update\n"
        "                       the game's last picture was drawn at with a digest of its\n"
        "                       pixels, for scripts (without a window: at most fifty times\n"
        "                       a second, and always as the run ends)\n"
        "  --version            print the version and the licence and exit\n"
        "  --video OUT          with --replay or --watch: write the recording as a video\n"
        "                       file, headless, one frame per update at 60 frames a second,\n"
        "                       with the game's sounds; the kind by OUT's extension: .mp4\n"
        "                       (H.264), .webm (VP9), .gif (no sound), .mkv (FFV1, every\n"
        "                       frame exactly as the game drew it). OUT must not exist yet\n"
        "                       (--overwrite replaces it); it appears only when it is whole\n"
        "  --from T, --to T     with --video: the clip from game time T to game time T\n"
        "                       (seconds, or minutes:seconds: 90, 1:30, 12.5)\n"
        "  -h, --help           show this text and exit\n"
        "\n"
        "On the title: F1 shows how to play, H the high scores; left alone, it shows the demo\n"
        "and the high scores in turn. K keeps the pointer inside the window while a game is\n"
        "played (full screen always does), R reduces flashing (the window's picture brightens\n"
        "by steps; the game's frames, snapshots and recordings stay as they are); both are\n"
        "remembered. On the high scores a triangle marks a score that can be\n"
        "watched again: Up/Down choose one, Enter or a click plays it, Esc goes back.\n"
        "Keys: P pauses and resumes (so does the window losing focus), Esc asks whether to\n"
        "quit the game (Y back to the title, N goes on), F12 saves a PNG snapshot into\n"
        "$XDG_PICTURES_DIR or ~/Pictures (made if need be), F11 switches between window and full screen (and\n"
        "the next start opens the same way), M mutes and unmutes all sound (remembered too);\n"
        "the close button quits at once. Without the title screen P pauses, Esc quits at\n"
        "once, F12 saves only with --snapshots. A replay in a window says REPLAY with the\n"
        "game's Game Time and a timeline: P pauses the watching, 1, 2, 4 and 8 set the speed,\n"
        "Left/Right seek 10 seconds back/on, Home to the start, End to the last 10 seconds,\n"
        ", and . step one update, a click or drag on the timeline seeks there, and T plays\n"
        "on from here yourself (recorded with your games, never a high score); V makes\n"
        "it into a video in $XDG_VIDEOS_DIR or ~/Videos while the window goes on.\n"
        "When a game ends: the final score and the top ten; a score that enters asks for a\n"
        "name (Enter keeps it, Esc skips); then Play again (Enter) or Title (Esc). Replays,\n"
        "recordings and headless runs never enter the table.\n"
        "Runs with --record, --replay or --headless print 'final score: N' when they end.\n"
        "--help, --version and --list-options need no display.\n"
        "Exit status: 0 on a normal quit, 1 if the game cannot be loaded or run or a\n"
        "recording cannot be written or read (also --record onto an existing file without\n"
        "--overwrite; the reason is printed), 2 for a bad command line or an unknown option\n"
        "name or choice, 130 or 143 when stopped by Ctrl-C or kill (the run ends as after\n"
        "Esc: a recording is finished).\n";
}

// Gets the value of a flag from either spelling. `index` is the caller's loop counter, passed by
// reference, so that a value standing as its own argument is used up here and not read again as a
// flag.
bool launchOptions::takeValue(const std::string& flag, int argc, char** argv, int& index,
                              const std::string* inlineValue, std::string& value) {
    // The attached text wins and leaves `index` alone. It may be empty, as in "--game=": that
    // counts as a value here, and the callers that cannot use an empty one test for it themselves.
    if (inlineValue) {
        value = *inlineValue;
    } else if (index + 1 < argc) {
        // With "--scale 3" at index 1 this moves to 2 and takes "3"; the loop's own ++i then goes
        // on at 3. The argument is taken as it stands, even when it begins with a dash.
        value = argv[++index];
    } else {
        // Reached when the flag is the last argument and nothing is attached to it.
        error = flag + " needs a value";
        return false;
    }
    return true;
}

// Works in two steps: the loop reads the arguments one by one into the fields, then the checks
// after it compare the fields with each other, so the order the flags were typed in does not
// matter to them. The first problem ends it with `error` set, and the fields filled by then stay
// filled. A value flag given twice keeps the later value, except --set, which collects.
bool launchOptions::parse(int argc, char** argv) {
    // The same program answers as gamehost and, installed for players, as korvath.
    if (argc > 0 && argv[0]) {
        // "/usr/bin/korvath" gives "korvath", and a name without a slash is kept whole. A name
        // ending in a slash leaves nothing after it, so the default in calledAs stays.
        const char* slash = std::strrchr(argv[0], '/');
        std::string called = slash ? slash + 1 : argv[0];
        if (!called.empty()) calledAs = called;
    }
    // Starts past the program's name. The counter may also move inside the body, because takeValue
    // advances it over a separate value.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Both "--flag value" and "--flag=value" are accepted.
        std::string flag = arg;
        std::string attached;
        bool hasAttached = false;
        std::string::size_type eq = arg.find('=');
        // Only long flags are split, and only at the first '=', so "--set=Volume=HIGH" becomes the
        // flag "--set" with "Volume=HIGH" attached. "-h=x" stays whole and ends as an unknown
        // option.
        if (arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            flag = arg.substr(0, eq);
            attached = arg.substr(eq + 1);
            hasAttached = true;
        }
        // Null says that nothing was attached, which differs from a pointer to an empty string:
        // the first sends takeValue to the next argument, the second does not.
        const std::string* inlineValue = hasAttached ? &attached : nullptr;
        std::string value;

        // Does not return at once: the rest of the line is still read, so an unknown option after
        // --help makes the parse fail.
        if (flag == "-h" || flag == "--help") {
            help = true;
        } else if (flag == "--version") {
            version = true;
        } else if (flag == "--list-options") {
            listOptions = true;
        } else if (flag == "--scores") {
            listScores = true;
        } else if (flag == "--no-title") {
            noTitle = true;
        } else if (flag == "--scale") {
            if (!takeValue(flag, argc, argv, i, inlineValue, value)) return false;
            long long n = 0;
            // Zero is refused because a scale of 0 stands for "not given", which launchPlan
            // answers with the remembered scale or a default.
            if (!readNumber(value, 1, 8, n)) {
                error = "--scale expects a whole number from 1 to 8, got '" + printableText::of(value) + "'";
                return false;
            }
            scale = static_cast<int>(n);
        } else if (flag == "--game") {
            if (!takeValue(flag, argc, argv, i, inlineValue, value)) return false;
            // An empty gamePath stands for the default game, so without this test "--game=" would
            // quietly run that one.
            if (value.empty()) {
                error = "--game needs a path";
                return false;
            }
            gamePath = value;
        } else if (flag == "--set") {
            if (!takeValue(flag, argc, argv, i, inlineValue, value)) return false;
            std::pair<std::string, std::string> choice;
            // Only the form of the text can be judged here, since no game is loaded yet; whether
            // the game has such an option is asked later, in choicesByCaption. On failure
            // readChoice leaves the reason in `error`.
            if (!optionEditor::readChoice(value, choice, error)) return false;
            // Kept in the order typed. gameChoices::set applies them one after the other, so of
            // two choices for the same option the later one wins.
            choices.push_back(choice);
        } else if (flag == "--seed") {
            if (!takeValue(flag, argc, argv, i, inlineValue, value)) return false;
            long long n = 0;
            // Read as long long because the upper bound, UINT_MAX, does not fit an int. The range
            // check is what makes the cast to unsigned below lossless.
            if (!readNumber(value, 0, UINT_MAX, n)) {
                error = "--seed expects a whole number from 0 to " + std::to_string(UINT_MAX) +
                        ", got '" + printableText::of(value) + "'";
                return false;
            }
            // A flag of its own is needed because 0 is a valid seed: "--seed 0" gives the same
            // numbers each run, while no --seed makes launchPlan::seed take the time.
            seeded = true;
            seed = static_cast<unsigned>(n);
        } else if (flag == "--frames") {
            if (!takeValue(flag, argc, argv, i, inlineValue, value)) return false;
            long long n = 0;
            // Starts at 1 because a frameLimit of 0 means that the run has no limit.
            if (!readNumber(value, 1, INT_MAX, n)) {
                error = "--frames expects a whole number from 1 to " + std::to_string(INT_MAX) +
                        ", got '" + printableText::of(value) + "'";
                return false;
            }
            frameLimit = static_cast<int>(n);
        } else if (flag == "--watch") {
            if (!takeValue(flag, argc, argv, i, inlineValue, value)) return false;
            long long n = 0;
            // Places count from 1, which leaves 0 to mean that no --watch was given; the checks
            // after the loop rely on that. Whether the table has so many entries is not known
            // here.
            if (!readNumber(value, 1, INT_MAX, n)) {
                error = "--watch expects the place of a high score, a whole number from 1, got '" +
                        printableText::of(value) + "'";
                return false;
            }
            watch = static_cast<int>(n);
        } else if (flag == "--screenshot") {
            if (!takeValue(flag, argc, argv, i, inlineValue, value)) return false;
            // Empty means "save nothing" in this field, so an empty name must be an error or the
            // request would vanish without a word. The same holds for the other file names below.
            if (value.empty()) {
                error = "--screenshot needs a file name";
                return false;
            }
            screenshot = value;
        } else if (flag == "--snapshots") {
            if (!takeValue(flag, argc, argv, i, inlineValue, value)) return false;
            if (value.empty()) {
                error = "--snapshots needs a file name";
                return false;
            }
            snapshots = value;
        } else if (flag == "--headless") {
            headless = true;
        } else if (flag == "--draw-all") {
            drawAll = true;
        } else if (flag == "--overwrite") {
            overwrite = true;
        } else if (flag == "--replay-anyway") {
            replayAnyway = true;
        } else if (flag == "--video") {
            if (!takeValue(flag, argc, argv, i, inlineValue, value)) return false;
            if (value.empty()) {
                error = "--video needs a file name";
                return false;
            }
            video = value;
            // A video is made without a window, as fast as the machine goes.
            headless = true;
        } else if (flag == "--score-trace") {
            // Not in the usage: the replay viewer starts this, a pass over its recording.
            if (!takeValue(flag, argc, argv, i, inlineValue, value)) return false;
            long long n = 0;
            // Descriptor 0 is a valid number, so the field uses -1 for "none" and the check after
            // the loop tests for >= 0, not > 0.
            if (!readNumber(value, 0, INT_MAX, n)) {
                error = "--score-trace expects an open file descriptor, got '" + printableText::of(value) + "'";
                return false;
            }
            scoreTrace = static_cast<int>(n);
            headless = true;
        } else if (flag == "--from" || flag == "--to") {
            if (!takeValue(flag, argc, argv, i, inlineValue, value)) return false;
            std::string problem;
            // The conditional picks the field itself, not a copy, so clipTimes::parse can write
            // straight into clipFrom or clipTo. Its reason comes back without the flag's name,
            // which is put in front below.
            if (!clipTimes::parse(value, flag == "--from" ? clipFrom : clipTo, problem)) {
                error = flag + " " + problem;
                return false;
            }
        } else if (flag == "--record" || flag == "--replay" || flag == "--status") {
            if (!takeValue(flag, argc, argv, i, inlineValue, value)) return false;
            // The three flags share one rule, a name that is not empty; the nested conditional
            // after it then selects the member that is assigned.
            if (value.empty()) {
                error = flag + " needs a file name";
                return false;
            }
            (flag == "--record" ? record : flag == "--replay" ? replay : status) = value;
        } else {
            // Shows the whole argument, with any "=value" part, as it was typed. A bare word
            // without dashes ends here too, since the launcher takes no positional arguments.
            error = "unknown option '" + printableText::of(arg) + "'";
            return false;
        }
        // Flags without a value never look at the attached text, so "--headless=yes" would
        // otherwise pass as "--headless". A new flag of this kind has to be added to this list as
        // well as to the chain above.
        if (hasAttached && (flag == "-h" || flag == "--help" || flag == "--list-options" || flag == "--headless" ||
                            flag == "--version" || flag == "--draw-all" || flag == "--scores" || flag == "--no-title" ||
                            flag == "--overwrite" || flag == "--replay-anyway")) {
            error = flag + " takes no value";
            return false;
        }
    }
    // Comes before the other replay checks, which can then count on at most one of the two being
    // given.
    if (watch > 0 && !replay.empty()) {
        error = "--watch cannot be used with --replay: both name the recording to play";
        return false;
    }
    // A recording carries its own seed and choices; another one given here could only clash.
    if (!replay.empty() || watch > 0) {
        // Lets the messages name the flag the player typed, since both ways of replaying share
        // these rules.
        const std::string with = watch > 0 ? "--watch" : "--replay";
        if (!choices.empty()) {
            error = "--set cannot be used with " + with + ": the recording holds the option choices";
            return false;
        }
        if (seeded) {
            error = "--seed cannot be used with " + with + ": the recording holds the seed";
            return false;
        }
        if (!record.empty()) {
            error = "--record cannot be used with " + with + ": a replay is already recorded";
            return false;
        }
    }
    // Without a recording to play there is nothing for the flag to allow, so it is refused rather
    // than ignored.
    if (replayAnyway && replay.empty() && watch == 0) {
        error = "--replay-anyway goes with --replay or --watch: it plays a recording made with other maths";
        return false;
    }
    // A --watch run ends here too: its `replay` is empty, as the two were refused together above.
    // A --video is refused even beside --replay.
    if (scoreTrace >= 0 && (replay.empty() || !video.empty())) {
        error = "--score-trace goes with --replay alone: it sends the score along a recording";
        return false;
    }
    // A video counts as well as a recording, because launchFiles::place consults `overwrite` for
    // both before it turns down an existing file.
    if (overwrite && record.empty() && video.empty()) {
        error = "--overwrite goes with --record: it lets the recording replace an existing file";
        return false;
    }
    // Comes last because it leans on the checks above: a video needs --replay or --watch, and
    // --record was already refused with either, so videoClipFits need not test for it.
    if (!videoClipFits()) return false;
    return true;
}

// --video makes one file from a recording: the options that say how else a run ends or
// what else it saves have no place beside it.
bool launchOptions::videoClipFits() {
    // Without a video only the untouched defaults pass, 0 for the start and -1 for the end. If
    // both ends were given, as in "--from 10 --to 20", the message names --from.
    if (video.empty()) {
        if (clipFrom == 0 && clipTo < 0) return true;
        error = std::string(clipFrom != 0 ? "--from" : "--to") + " goes with --video: it says where the clip begins or ends";
        return false;
    }
    if (replay.empty() && watch == 0) {
        error = "--video needs --replay FILE or --watch N: it makes a recording into a video";
        return false;
    }
    // Picks the first clash in this fixed order, so --frames together with --status is reported as
    // --frames; null means there is none. --headless is missing from the list because --video
    // switches it on itself.
    const char* clash = frameLimit > 0 ? "--frames" : !screenshot.empty() ? "--screenshot" : !snapshots.empty() ? "--snapshots"
                        : !status.empty() ? "--status" : drawAll ? "--draw-all" : nullptr;
    if (clash) {
        // The std::string is needed because two C strings cannot be joined with +.
        error = std::string(clash) + " cannot be used with --video (--from and --to cut the clip)";
        return false;
    }
    return true;
}

// Checks the collected --set choices against the game's table without changing this object.
// gameChoices::apply calls it before it sets any of them, so a bad caption is found while none of
// the --set choices is in effect.
bool launchOptions::choicesByCaption(const gameOption* table, std::string& problem) const {
    return optionEditor::byCaption(table, choices, problem);
}
