// The report's section that sets this build against an earlier one measured in the same run
// (the frame suite, the lab, the replay's status file, the start-up), with the targets.
#ifndef KORVATH_BENCH_BASELINESECTION_H
#define KORVATH_BENCH_BASELINESECTION_H

#include <map>
#include <ostream>
#include <string>

class baselineSection {
public:
    using figures = std::map<std::string, double>;

    // `base` and `now` are the frame suite's figures of both builds, `side` what
    // sideBySide.sh measured, `baseStartup` and `nowStartup` the two start-up tables.
    static void write(std::ostream& o, const std::string& baseName, const figures& base, const figures& now,
                      const figures& side, const std::string& baseStartup, const std::string& nowStartup);

    // The "Nx" of the start-up table's last line, or a negative number.
    static double startupRatio(const std::string& table);
};

#endif
