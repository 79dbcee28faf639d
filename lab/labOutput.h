// The results folder a lab run or a merge is about to write, checked before anything is
// played or written: a folder (not a file), none of the shard folders a merge reads (by what
// it is, however it is named), and holding no other study's results, so that a run never
// leaves an old study's summary and charts beside its own files or overwrites its inputs.
#ifndef KORVATH_LAB_LABOUTPUT_H
#define KORVATH_LAB_LABOUTPUT_H

#include <string>
#include <vector>

#include "labStudy.h"

class labOutput {
public:
    // Whether `out` (as given) may receive the results of `study`, a merge of `inputs` when
    // there are any; false with one line in `problem`. A folder that holds this very study,
    // this same share of it, is a run made again and may be written over.
    static bool fits(const std::string& out, const labStudy& study, const std::vector<std::string>& inputs,
                     std::string& problem);

    // Every name the lab writes into a results folder.
    static const std::vector<std::string>& names();
};

#endif
