// The main of every test binary: GoogleTest with the per-case reset and leak check installed.
#include <gtest/gtest.h>

#include "support/TestProcess.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::installCaseListener();
    return RUN_ALL_TESTS();
}
