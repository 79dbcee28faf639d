// The name a table's case gets in the test list: its own `name`, with every character but
// letters and digits made '_' (the only ones GoogleTest takes).
#ifndef KORVATH_TESTS_LAB_CASENAME_H
#define KORVATH_TESTS_LAB_CASENAME_H

#include <gtest/gtest.h>

#include <cctype>
#include <string>

struct caseName {
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& info) const {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    }
};

#endif
