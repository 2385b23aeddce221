#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/frame/App.h"

/// An empty folder of this test's own under the temporary folder, named after the test (and
/// the process, so parallel test programs never share one).
inline std::filesystem::path FreshTestFolder(const std::string& tag) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "tubesort-" + tag + "-" + std::to_string(::getpid());
    if (info) name += std::string("-") + info->test_suite_name() + "." + info->name();
    for (char& c : name)
        if (c == '/') c = '_';  // parameterised names carry slashes
    auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    return dir;
}

/// All the bytes of `file` (empty when it cannot be read).
inline std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// `Base` (an EngineTest) booted on a player data folder of its own, so that what one run of
/// the app stores is there for the next (TearDownApp, BootApp); the folder goes with the test.
template <class Base>
class WithDataFolder : public Base {
protected:
    eng::AppOptions Options() override {
        auto o = Base::Options();
        o.dataDir = dataDir_;
        return o;
    }
    void TearDown() override {
        Base::TearDown();
        std::filesystem::remove_all(dataDir_);
    }
    const std::filesystem::path& DataDir() const { return dataDir_; }

private:
    std::filesystem::path dataDir_ = FreshTestFolder("data");
};
