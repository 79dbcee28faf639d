// A failing program says one line, named after itself, and ends with the status it was
// given; a message that lets the run go on reads the same way.
#include <gtest/gtest.h>

#include <string>

#include "programExit.h"

namespace {

TEST(programExitTest, aFailureIsOneLineNamedAfterTheProgramAndKeepsItsStatus) {
    struct caseRow {
        const char* program;
        int status;
        std::string message;
    };
    const caseRow rows[] = {
        {"gamehost", programExit::failure, "cannot enter the game's data folder /x"},
        {"korvath-lab", programExit::usage, "--games wants a number (see korvath-lab --help)"},
        {"gamehost", 0, "100% sure: %s %d stay as they are"},
    };
    for (const caseRow& row : rows) {
        testing::internal::CaptureStderr();
        int status = programExit(row.program).fail(row.status, row.message);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, row.status) << row.message;
        EXPECT_EQ(said, std::string(row.program) + ": " + row.message + "\n");
    }
}

TEST(programExitTest, aNoteSaysTheSameLineWithoutEndingAnything) {
    testing::internal::CaptureStderr();
    programExit("gamehost").say("no attract demo: demo.rec is missing");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "gamehost: no attract demo: demo.rec is missing\n");
}

}  // namespace
