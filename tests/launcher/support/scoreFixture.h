// What the high-score tests share: a fixed day to date entries with, and a table's names in
// order.
#ifndef GAMEHOST_TESTS_SCOREFIXTURE_H
#define GAMEHOST_TESTS_SCOREFIXTURE_H

#include <ctime>
#include <string>
#include <vector>

#include "scoreTable.h"
#include "uiTestSupport.h"

const std::time_t someDay = 1797500000;  // 2026-12-17T09:33:20Z

inline std::vector<std::string> namesOf(const scoreTable& table) {
    std::vector<std::string> names;
    for (const scoreEntry& e : table.entries()) names.push_back(e.name);
    return names;
}

#endif
