#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Engine log lines would drown the test report; failures print what they need.
    eng::Log::SetConsole(false);
    return RUN_ALL_TESTS();
}
