#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    // Tests never open a real window or sound card, however they are started (ctest's
    // discovered tests do not carry more than one environment setting through).
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::testing::InitGoogleTest(&argc, argv);
    // Engine log lines would drown the test report; failures print what they need.
    eng::Log::SetConsole(false);
    return RUN_ALL_TESTS();
}
