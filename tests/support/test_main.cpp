/*
 * Lets RunChildScenarioIfRequested act on the arguments before Google Test parses them and runs
 * every test.
 */
#include <gtest/gtest.h>

#include "tests/support/child_process.h"

int main(int argc, char** argv) {
    testing_support::RunChildScenarioIfRequested(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
