// The render tests draw on the private Xvfb that ctest starts for them. Run by hand without it, the
// program says so in one line and fails, rather than failing, or crashing in, every test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "WindowedTest.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    // Listing needs no display: ctest lists the tests before its fixture starts the server.
    if (!::testing::GTEST_FLAG(list_tests)) {
        if (const std::string problem = rendertest::fixtureProblem(); !problem.empty()) {
            std::fprintf(stderr, "test_render: %s\n", problem.c_str());
            return 2;
        }
    }
    return RUN_ALL_TESTS();
}
