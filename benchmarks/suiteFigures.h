// What the frame suite's sources share: the clock every figure is taken with, and the
// figures themselves, which main() writes to the results file the report is made from.
#ifndef KORVATH_SUITEFIGURES_H
#define KORVATH_SUITEFIGURES_H

#include <map>
#include <string>

class suiteFigures {
public:
    // The CPU time of this thread, in microseconds.
    static double nowUs();
    // Each figure by its key, as the report reads it.
    static std::map<std::string, double>& results();
};

#endif
