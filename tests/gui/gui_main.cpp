// The main of every gui test program: GoogleTest's, keeping what a failing test leaves.

#include "gui/failure_artifacts.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    kavrion::testing::keep_failure_artifacts();
    return RUN_ALL_TESTS();
}
