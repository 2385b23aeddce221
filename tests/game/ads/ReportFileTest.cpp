
/*
 * Checks the desktop report services by reading back what they write, one JSON object to a line.
 * Events go in through an AdsManager or straight into a service, and the lines are then parsed and
 * compared by service, event, values and time. Most tests use a data folder of their own; the last
 * has none and finds the lines in memory. Whether the player has agreed to share play data decides
 * if anything is written, so tests that go through the manager set that answer themselves.
 */
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/NetworkStatus.h"
#include "game/ads/AdsManager.h"
#include "game/ads/LocalReportServices.h"
#include "game/ads/ReportFile.h"
#include "game/panels/PrivacyPanel.h"
#include "game/progress/GameManagerCounters.h"
#include "support/DataFolder.h"
#include "support/EngineFixture.h"
#include "support/ScriptedAds.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// A file that does not exist gives an empty list, since reading from the failed stream ends at
// once. The checks that nothing was written rely on this.
std::vector<std::string> ReadLines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// ordered_json keeps keys in the order they stand in the line, so the result can be compared with
// a list; the plain json type would sort them.
std::vector<std::string> KeysOf(const ordered_json& j) {
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    return keys;
}

// "yyyy-mm-ddThh:mm:ss+hhmm"
bool LooksLikeLocalTime(const std::string& t) {
    // In the shape, d stands for any digit and + for either sign; everything else must match
    // itself. Only the form is checked: an offset of -0330 passes and so would a month of 99,
    // while a Z in place of the offset fails on length.
    const std::string shape = "dddd-dd-ddTdd:dd:dd+dddd";
    if (t.size() != shape.size()) return false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        char want = shape[i];
        // The cast matters because isdigit is undefined for a negative char, which a byte above
        // 127 can be.
        bool ok = want == 'd'   ? std::isdigit(static_cast<unsigned char>(t[i])) != 0
                  : want == '+' ? (t[i] == '+' || t[i] == '-')
                                : t[i] == want;
        if (!ok) return false;
    }
    return true;
}

/// A player data folder of its own for every test.
class ReportFileTest : public WithDataFolder<EngineTest> {
protected:
    void TearDown() override {
        // The network status is shared by the whole process, so without this a test that went
        // offline would leave the next one offline too.
        eng::NetworkStatus::Clear();
        WithDataFolder<EngineTest>::TearDown();
    }
    fs::path ReportPath() const { return DataDir() / ReportFile::kFileName; }
};

// The manager as the game places it, over the desktop services, with the device offline so
// that the video service stays quiet.
TEST_F(ReportFileTest, EachReportIsOneParseableLineWithItsValuesInOrder) {
    PrefManager::Set(keys::SharePlayData, true);
    eng::NetworkStatus::Set(eng::NetworkReachability::None);
    // A text found nowhere else, so meeting it in the file or the log can only mean that the key
    // was passed on.
    const std::string key = "app-key-5b7e21";
    auto* manager = eng::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    manager->adServiceKey = AppKey(key);
    Step(240);  // start-up, then two offline loads of a second each
    manager->OnLevelCompleteEvent(12);
    manager->ImpressionSuccessEvent(ScriptedRewardedVideo::Impression(0.02, 0.07), "Shop");

    auto lines = ReadLines(ReportPath());
    // The start writes one line, the completed level two, one for each service, and the ad revenue
    // one.
    ASSERT_EQ(lines.size(), 4u);
    std::vector<ordered_json> j;
    for (const auto& line : lines) {
        // With exceptions off, a bad line gives a discarded value, and the check below can print
        // the line instead of the test ending in a throw.
        j.push_back(ordered_json::parse(line, nullptr, false));
        ASSERT_FALSE(j.back().is_discarded()) << line;
        EXPECT_EQ(KeysOf(j.back()),
                  (std::vector<std::string>{"service", "event", "values", "time"}));
    }
    EXPECT_EQ(j[0]["service"], "analytics");
    EXPECT_EQ(j[0]["event"], "initialize");
    EXPECT_EQ(j[1]["event"], "LevelCompleted");
    EXPECT_EQ(j[1]["values"]["value"], 12.0);

    EXPECT_EQ(j[2]["service"], "attribution");
    EXPECT_EQ(j[2]["event"], "sng_level_achieved");
    EXPECT_EQ(KeysOf(j[2]["values"]),
              (std::vector<std::string>{"sng_attr_level", "interstitial_views", "rewarded_views",
                                        "ltv", "time", "coin_value"}));
    // Attribution gets the level as text, where analytics above gets the number 12.0.
    EXPECT_EQ(j[2]["values"]["sng_attr_level"], "12");
    EXPECT_EQ(j[2]["values"]["coin_value"], "5");

    EXPECT_EQ(j[3]["event"], LocalAttribution::kAdRevenueEvent);
    EXPECT_EQ(
        KeysOf(j[3]["values"]),
        (std::vector<std::string>{"adPlatform", "currency", "revenue", "adUnitId", "adUnitName",
                                  "impressionId", "networkName", "placementName", "adType"}));
    EXPECT_EQ(j[3]["values"]["currency"], "USD");
    // The report carries the revenue of this view, 0.02, and not the second figure, 0.07.
    EXPECT_EQ(j[3]["values"]["revenue"], 0.02);
    EXPECT_EQ(j[3]["values"]["placementName"], "Shop");

    // The key went to the video service and nowhere else.
    EXPECT_EQ(ReadAll(ReportPath()).find(key), std::string::npos);
    for (const auto& [level, line] : LogLines())
        EXPECT_EQ(line.find(key), std::string::npos) << line;
    EXPECT_EQ(LogCount(eng::LogLevel::Info, "no network, no video"), 1) << "said once offline";
}

TEST_F(ReportFileTest, WithoutAYesNothingIsWrittenUntilThePlayerSaysYes) {
    struct Case {
        const char* name;
        bool answered;  // a no; otherwise the question is still open
    } cases[] = {{"unanswered", false}, {"no", true}};
    // The order of the cases matters: each pass ends by storing a no, so the unanswered case has
    // to come first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::NetworkStatus::Set(eng::NetworkReachability::None);
        // Reports are appended, so lines from the pass before would upset the counts.
        fs::remove(ReportPath());
        // The figure adds up over the passes; without the reset the second would find more than
        // 0.07.
        Korvane::GameManagerCounters::SetLTV_Revenue(0);
        if (c.answered) PrivacyPanel::SetSharesPlayData(false);
        auto* object = eng::GameObject::Create("AdsManager");
        auto* manager = object->AddComponent<AdsManager>();
        Step(3);  // the first frame starts the services
        manager->OnLevelCompleteEvent(4);
        manager->ImpressionSuccessEvent(ScriptedRewardedVideo::Impression(0.02, 0.07), "Shop");
        EXPECT_TRUE(ReadLines(ReportPath()).empty()) << ReadAll(ReportPath());
        EXPECT_FLOAT_EQ(Korvane::GameManagerCounters::LTV_Revenue(), 0.07f)
            << "the game's own figure is still kept";

        // Changed in the privacy page: the next level is reported, after the start-up.
        PrivacyPanel::SetSharesPlayData(true);
        manager->OnLevelCompleteEvent(5);
        auto lines = ReadLines(ReportPath());
        // The late start-up line, then level 5 once for each service. Level 4 and the impression
        // from before the yes are not made up for.
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(ordered_json::parse(lines[0])["event"], "initialize");
        EXPECT_EQ(ordered_json::parse(lines[1])["values"]["value"], 5.0);
        PrivacyPanel::SetSharesPlayData(false);
        manager->OnLevelCompleteEvent(6);
        EXPECT_EQ(ReadLines(ReportPath()).size(), 3u) << "a later no stops them again";
        // Only one manager may exist at a time; the step lets this one go before the next pass
        // adds its own, which would otherwise remove itself.
        eng::Destroy(object);
        Step();
    }
}

TEST_F(ReportFileTest, TheTimeIsTheDevicesLocalTimeWithItsOffset) {
    ReportFile file(ReportPath());
    file.Append("analytics", "e", ordered_json::object());
    auto line = ordered_json::parse(ReadLines(ReportPath()).at(0));
    std::string time = line["time"];
    EXPECT_TRUE(LooksLikeLocalTime(time)) << time;
    EXPECT_EQ(time, ReportFile::LocalTimestamp()) << "the fixture's clock stands still";
}

TEST_F(ReportFileTest, LinesAreAppendedAcrossRunsAndOddTextStaysParseable) {
    {
        // The inner block ends the first service before the second opens the same path, as two
        // runs of the game would. Two lines afterwards mean that the file was continued, not
        // started over.
        LocalAttribution first(std::make_shared<ReportFile>(ReportPath()));
        first.TrackEvent("first", {{"k", "v"}});
    }
    LocalAttribution second(std::make_shared<ReportFile>(ReportPath()));
    // A raw newline in the key would split the report over two lines, and \xff is not valid UTF-8,
    // which the JSON library refuses to write by default. The value may come back altered, so only
    // the key is compared.
    second.TrackEvent("second", {{"quote\"and\nnewline", std::string("bad \xff utf-8")}});

    auto lines = ReadLines(ReportPath());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(ordered_json::parse(lines[0])["event"], "first");
    auto j = ordered_json::parse(lines[1], nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << lines[1];
    EXPECT_EQ(KeysOf(j["values"]), std::vector<std::string>{"quote\"and\nnewline"});
}

using ReportFileWithoutFolderTest = EngineTest;

TEST_F(ReportFileWithoutFolderTest, WithoutADataFolderReportsStayInMemory) {
    auto file = std::make_shared<ReportFile>(ReportFile::ForCurrentApp());
    EXPECT_TRUE(file->Path().empty());
    // The file is shared with the service, so the test can read the lines it keeps.
    LocalAnalytics analytics(file);
    analytics.Initialize();
    analytics.NewDesignEvent("LevelCompleted", 3);
    ASSERT_EQ(file->RecentLines().size(), 2u);
    EXPECT_EQ(ordered_json::parse(file->RecentLines()[1])["values"]["value"], 3.0);

    // With the two reports above this makes kRecentLines + 12, so the 12 oldest must go: those two
    // and e0 to e9. The newest, numbered kRecentLines + 9, stays at the back.
    for (std::size_t i = 0; i < ReportFile::kRecentLines + 10; ++i)
        analytics.NewDesignEvent("e" + std::to_string(i), 0);
    EXPECT_EQ(file->RecentLines().size(), ReportFile::kRecentLines) << "memory stays bounded";
    EXPECT_EQ(ordered_json::parse(file->RecentLines().back())["event"],
              "e" + std::to_string(ReportFile::kRecentLines + 9));
}

}  // namespace
