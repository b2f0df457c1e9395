// Fixture bases for suites that need the toolkit up (GDI+, the default font,
// the caption sprite, the shared tooltip, the message-box class).
#pragma once

#include <gtest/gtest.h>

#include "ui/toolkit_start.h"

namespace testing_support {

// Starts the toolkit before the suite's first test, as every such suite does.
class ToolkitSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ui::ToolkitStart(); }
};

// Starts the toolkit only for the first of these suites in the executable:
// later suites share that start (and its default font).
class ToolkitOnceSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static const int started = ui::ToolkitStart();
        (void)started;
    }
};

}  // namespace testing_support
