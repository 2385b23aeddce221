/*
 * Checks a file read that runs on a worker: creating the load starts it, the tests poll until it
 * is done, and an empty error then means success.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/store/FileLoad.h"
#include "support/DataFolder.h"

namespace {

namespace fs = std::filesystem;

// Failure counts as done too, so both outcomes end this loop; it has no time limit.
void WaitFor(const eng::FileLoad& load) {
    while (!load.Done()) std::this_thread::yield();
}

TEST(FileLoadTest, ReadsTheWholeFileOnItsWorker) {
    const fs::path dir = FreshTestFolder("load");
    fs::create_directories(dir);
    std::string bytes(300'000, 'x');
    bytes[0] = '\0';
    bytes.back() = '\xff';
    // The temporary stream closes at the end of this statement, so the file is fully written
    // before the load opens it.
    std::ofstream(dir / "f.bin", std::ios::binary) << bytes;
    eng::FileLoad load(dir / "f.bin");
    WaitFor(load);
    EXPECT_EQ(load.Error(), "");
    EXPECT_EQ(std::string(load.Bytes().begin(), load.Bytes().end()), bytes);
    fs::remove_all(dir);
}

TEST(FileLoadTest, AMissingFileOrNoNameFailsWithAnErrorNamingIt) {
    const fs::path missing = FreshTestFolder("load") / "none.png";
    eng::FileLoad a(missing), b("");
    WaitFor(a);
    WaitFor(b);
    EXPECT_NE(a.Error().find(missing.string()), std::string::npos) << a.Error();
    EXPECT_TRUE(a.Bytes().empty());
    EXPECT_NE(b.Error(), "");
}

// Each load dies without a wait for Done, so its destructor may meet a running worker.
TEST(FileLoadTest, DroppingALoadStillRunningWaitsForItsWorker) {
    // Under the sanitizers a worker writing into a freed load would be caught here.
    for (int i = 0; i < 20; ++i) eng::FileLoad load("/proc/self/status");
}

}  // namespace
