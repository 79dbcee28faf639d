// Refuses a results folder that is a file, a merge's own input, or another study's.
#include "labOutput.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "atomicFile.h"

const std::vector<std::string>& labOutput::names() {
    static const std::vector<std::string> all = {"study.txt",    "games.csv",    "waves.csv",  "best.rec",
                                                 "worst.rec",    "summary.txt",  "survival.csv", "scores.csv",
                                                 "survival.png", "scores.png",   "waves.png"};
    return all;
}

bool labOutput::fits(const std::string& out, const labStudy& study, const std::vector<std::string>& inputs,
                     std::string& problem) {
    struct stat folder = {};
    if (stat(out.c_str(), &folder) != 0) {
        // Made later, with its parents; what stands in the way is said then.
        if (errno == ENOENT) return true;
        problem = "cannot use the results folder " + out + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(folder.st_mode)) {
        problem = "the results folder " + out + " is a file, not a folder";
        return false;
    }
    // A merge writes the whole study's files: written into one of its shards, that shard is
    // gone once the merge is done. A symlink or another spelling is the same folder.
    for (const std::string& input : inputs) {
        struct stat shard = {};
        if (stat(input.c_str(), &shard) == 0 && shard.st_dev == folder.st_dev && shard.st_ino == folder.st_ino) {
            problem = "the results folder " + out + " is the shard folder " + input +
                      " the merge reads: give the merge a folder of its own";
            return false;
        }
    }
    // A folder of another study's results is refused rather than cleared: the lab deletes
    // nothing it was not asked to, and a mistyped --out costs no earlier study. What it
    // would leave is worse than a refusal: the old summary and charts beside new rows.
    std::string text, why;
    const std::string studyFile = out + "/study.txt";
    atomicFile::readResult read = atomicFile::read(studyFile, 1 << 20, text, why);
    const std::string advice = ": give an empty or a new folder";
    if (read == atomicFile::readResult::missing) {
        // study.txt is the last of a shard's files and comes before the summary and charts:
        // a folder with only the first of those is a run cut short (a full disk), to be made
        // again, but a summary or a chart without study.txt is an older lab's study.
        for (const std::string& name : names()) {
            if (name.compare(0, 8, "summary.") != 0 && name.compare(0, 9, "survival.") != 0 &&
                name.compare(0, 7, "scores.") != 0 && name != "waves.png")
                continue;
            struct stat file = {};
            if (lstat((out + "/" + name).c_str(), &file) == 0) {
                problem = out + " holds " + name + " of results with no study.txt" + advice;
                return false;
            }
        }
        return true;
    }
    labStudy there;
    if (read != atomicFile::readResult::read || !there.read(text, why)) {
        problem = out + " holds a study.txt that is no lab study's (" + studyFile +
                  (read == atomicFile::readResult::read ? ": " : " ") + why + ")" + advice;
        return false;
    }
    std::string difference;
    if (!there.sameStudy(study, difference)) {
        problem = out + " holds the results of another study (" + difference + ")" + advice;
        return false;
    }
    if (there.shard != study.shard) {
        problem = out + " holds shard " + std::to_string(there.shard) + " of " + std::to_string(there.shards) +
                  " of this study, not shard " + std::to_string(study.shard) + advice;
        return false;
    }
    return true;
}
