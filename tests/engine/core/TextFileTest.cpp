/*
 * Tests appending lines to a file that starts afresh at a size limit, and the refusal to write
 * when the path is not a plain file. Each test works in a fresh folder that is removed afterwards.
 */
#include "engine/core/TextFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/DataFolder.h"

namespace fs = std::filesystem;

namespace {

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = FreshTestFolder("text");
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(TextFileTest, PastItsLimitTheFileStartsAgainKeepingOneOldCopy) {
    const fs::path f = dir / "reports.jsonl";
    const std::string line(99, 'x');  // 100 bytes with its newline
    for (int i = 0; i < 35; ++i) ASSERT_TRUE(eng::AppendLine(f, line, 1000));
    EXPECT_EQ(fs::file_size(f), 500u) << "35 lines: three files of 10, the last of 5";
    EXPECT_EQ(fs::file_size(dir / "reports.jsonl.1"), 1000u);
    EXPECT_FALSE(fs::exists(dir / "reports.jsonl.1.1"));
    EXPECT_EQ(ReadWholeFile(f).substr(0, 100), line + "\n") << "whole lines only";
}

TEST_F(TextFileTest, ALinkOrAFifoInItsPlaceIsRefusedWithoutWaiting) {
    const fs::path target = dir / "elsewhere.txt";
    { std::ofstream(target) << "keep\n"; }
    fs::create_symlink(target, dir / "linked.log");
    EXPECT_FALSE(eng::AppendLine(dir / "linked.log", "line"));
    EXPECT_EQ(ReadWholeFile(target), "keep\n");
    // Opening a FIFO for writing normally blocks until a reader comes. None ever does here, so a
    // plain open would hang the test.
    ASSERT_EQ(::mkfifo((dir / "fifo.log").c_str(), 0644), 0);
    EXPECT_FALSE(eng::AppendLine(dir / "fifo.log", "line")) << "and returns at once";
}

}  // namespace
