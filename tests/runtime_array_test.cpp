/*
 * Tests Array1 as a one-based list: Append returns the new element's index, Insert shifts later
 * elements up, and Remove and Take close the gap. The scenarios index past either end in a child
 * process, where the runtime shows a fatal box, so the parent can watch the outcome.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/array1.h"
#include "runtime/fatal.h"
#include "tests/support/child_process.h"

using rt::Array1;
using testing_support::RunChildAndAnswerBox;

// Traces the contents step by step, e.g. after inserting "first" at 1 and removing index 2, "b"
// moves from 3 down to 2.
TEST(Array1, IsOneBasedAndGrows) {
    Array1<std::string> list;
    EXPECT_EQ(list.Append("a"), 1);
    EXPECT_EQ(list.Append("b"), 2);
    list.Insert(1, "first");
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[1], "first");
    EXPECT_EQ(list[3], "b");
    list.Remove(2);
    EXPECT_EQ(list[2], "b");
    EXPECT_EQ(list.Take(1), "first");
    EXPECT_EQ(list.Count(), 1);
    list.Insert(2, "end");  // Count()+1 appends
    EXPECT_EQ(list[2], "end");
}

// Index 0 lies below the first valid index, even with one element present.
SKV_CHILD_SCENARIO(ArrayIndexZero) {
    Array1<int> list;
    list.Append(7);
    return list[0];
}

// The constructor argument gives three elements, so 4 is one past the end.
SKV_CHILD_SCENARIO(ArrayIndexPastEnd) {
    Array1<int> list(3);
    return list[4];
}

SKV_CHILD_SCENARIO(ArrayRemoveFromEmpty) {
    Array1<int> list;
    list.Remove(1);
    return 0;
}

// An index out of range shows the fatal box and ends with -1; the box is
// answered from here so the child can end.
TEST(Array1, OutOfRangeIsFatal) {
    // Each scenario must end without a timeout and with -1, and the box text must start with the
    // fatal header; rfind from 0 tests a prefix.
    for (const char* scenario : {"ArrayIndexZero", "ArrayIndexPastEnd", "ArrayRemoveFromEmpty"}) {
        const auto run = RunChildAndAnswerBox(scenario, "错误");
        EXPECT_FALSE(run.timedOut) << scenario;
        EXPECT_EQ(static_cast<int>(run.exitCode), -1) << scenario;
        EXPECT_EQ(run.boxText.rfind("运行时出错!", 0), 0u) << scenario << ": " << run.boxText;
        EXPECT_NE(run.boxText.find("错误信息："), std::string::npos) << scenario;
    }
}
