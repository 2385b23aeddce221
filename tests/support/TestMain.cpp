#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace {

/// A folder of this test process's own under the temporary folder, made the temporary folder
/// of everything the tests write (std::filesystem::temp_directory_path, ::testing::TempDir and
/// the programs the tests start): no test writes a fixed name where another user's or another
/// run's files may already stand.
std::string PrivateTempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tubesort-test-XXXXXX";
    if (!::mkdtemp(pattern.data())) return {};
    ::setenv("TMPDIR", pattern.c_str(), 1);
    ::setenv("TEST_TMPDIR", pattern.c_str(), 1);
    return pattern;
}

}  // namespace

int main(int argc, char** argv) {
    // Tests never open a real window or sound card, however they are started (ctest's
    // discovered tests do not carry more than one environment setting through).
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string temp = PrivateTempFolder();
    ::testing::InitGoogleTest(&argc, argv);
    // Engine log lines would drown the test report; failures print what they need.
    eng::Log::SetConsole(false);
    const int status = RUN_ALL_TESTS();
    std::error_code ec;
    if (!temp.empty()) std::filesystem::remove_all(temp, ec);
    return status;
}
