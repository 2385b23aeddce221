/*
 * Checks what the ads manager reports to the analytics and attribution services when a level is
 * completed or a rewarded video pays out. A test calls the manager directly or lets the scripted
 * video service earn a reward, then reads the records that the scripted report services kept. The
 * stored counters link the two paths: an impression raises the lifetime value there, and the next
 * level report reads it back as text.
 */
#include <locale>
#include <string>
#include <vector>

#include "game/progress/GameManagerCounters.h"
#include "game/progress/ResourceManager.h"
#include "support/EngineFixture.h"
#include "support/ScriptedAds.h"

namespace {

using Korvane::GameManagerCounters;

// Keeps the map's own iteration order, so comparing the result with a list checks the order of the
// attributes as well as their names.
std::vector<std::string> Keys(const AttributeMap& m) {
    std::vector<std::string> keys;
    for (auto& [k, v] : m) keys.push_back(k);
    return keys;
}
// Returns the first match. An absent key gives a marker text that names it, so the failed
// comparison says which attribute is missing.
std::string ValueOf(const AttributeMap& m, const std::string& key) {
    for (auto& [k, v] : m)
        if (k == key) return v;
    return "<missing " + key + ">";
}

class AdsReportsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ads = ScriptedAds::Install();
        Step();
    }
    ScriptedAds ads;
};

TEST_F(AdsReportsTest, ALevelOnAFreshInstallationReportsZerosAndTheStartingCoins) {
    ads.manager->OnLevelCompleteEvent(1);

    // The size is asserted, not merely expected, because indexing an empty list on the next lines
    // would be undefined behaviour.
    ASSERT_EQ(ads.analytics->designEvents.size(), 1u);
    EXPECT_EQ(ads.analytics->designEvents[0].id, "LevelCompleted");
    EXPECT_EQ(ads.analytics->designEvents[0].value, 1.f);

    ASSERT_EQ(ads.attribution->events.size(), 1u);
    const auto& e = ads.attribution->events[0];
    EXPECT_EQ(e.name, "sng_level_achieved");
    // Order is compared on its own, and the pairs with their values follow, so a failure shows
    // which of the two is wrong.
    EXPECT_EQ(Keys(e.attributes),
              (std::vector<std::string>{"sng_attr_level", "interstitial_views", "rewarded_views",
                                        "ltv", "time", "coin_value"}));
    EXPECT_EQ(e.attributes, (AttributeMap{{"sng_attr_level", "1"},
                                          {"interstitial_views", "0"},
                                          {"rewarded_views", "0"},
                                          {"ltv", "0"},
                                          {"time", "0"},
                                          {"coin_value", "5"}}));
}

TEST_F(AdsReportsTest, TheLevelReportReadsEveryStoredValueAtThatMoment) {
    GameManagerCounters::SetInterstitialCount(3);
    GameManagerCounters::SetRewardedCount(7);
    // 1.25 is exact in binary, so the expected text below owes nothing to rounding.
    GameManagerCounters::SetLTV_Revenue(1.25f);
    GameManagerCounters::SetGamePlayTime(4321);
    ResourceManager::SetTotalCoins(987);
    ads.manager->OnLevelCompleteEvent(12);
    // Changing one counter between the reports shows that values are read at each call: the first
    // record must still say 7 while the second says 8.
    GameManagerCounters::SetRewardedCount(8);
    // A negative level is passed on unclamped, as -3 to analytics and as the text "-3" to
    // attribution.
    ads.manager->OnLevelCompleteEvent(-3);

    ASSERT_EQ(ads.analytics->designEvents.size(), 2u);
    EXPECT_EQ(ads.analytics->designEvents[0].value, 12.f);
    EXPECT_EQ(ads.analytics->designEvents[1].value, -3.f);
    ASSERT_EQ(ads.attribution->events.size(), 2u);
    EXPECT_EQ(ads.attribution->events[0].attributes, (AttributeMap{{"sng_attr_level", "12"},
                                                                   {"interstitial_views", "3"},
                                                                   {"rewarded_views", "7"},
                                                                   {"ltv", "1.25"},
                                                                   {"time", "4321"},
                                                                   {"coin_value", "987"}}));
    EXPECT_EQ(ValueOf(ads.attribution->events[1].attributes, "sng_attr_level"), "-3");
    EXPECT_EQ(ValueOf(ads.attribution->events[1].attributes, "rewarded_views"), "8");
}

TEST_F(AdsReportsTest, TheLifetimeValueIsWrittenWithSevenDigitsAndTheLocalesSeparator) {
    struct Case {
        float value;
        const char* text;
    };
    // Seven significant digits without trailing zeros: 1234.5678 is cut to 1234.568, and the
    // single-precision sum 0.1 + 0.2 comes out as a plain 0.3. 12345678 has eight digits before
    // the point, one more than fits, so it switches to exponent form.
    for (const Case& c : {Case{0.f, "0"}, Case{0.04f, "0.04"}, Case{1234.5678f, "1234.568"},
                          Case{0.1f + 0.2f, "0.3"}, Case{12345678.f, "1.234568e+07"}}) {
        EXPECT_EQ(AdsManager::FormatLifetimeValue(c.value), c.text) << c.value;
    }

    // Grouping is switched off, so the decimal sign is the one difference from the classic locale.
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        std::string do_grouping() const override { return ""; }
    };
    // The new locale owns the facet and deletes it with its last user, so there is no matching
    // delete here.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Comma));
    std::string withComma = AdsManager::FormatLifetimeValue(0.04f);
    // Restored before the check, so that neither its failure message nor a later test is formatted
    // with the comma.
    std::locale::global(previous);
    EXPECT_EQ(withComma, "0,04");
}

// The stored value grows by each impression's lifetime figure, whatever it earned itself.
TEST_F(AdsReportsTest, TwoImpressionsRaiseTheLifetimeValueByTheirLifetimeFigures) {
    // The first figure is what the impression earned and the second is its lifetime figure. They
    // are far apart, so adding the wrong one would show at once.
    ads.video->EarnReward(ScriptedRewardedVideo::Impression(0.5, 0.01));
    EXPECT_EQ(GameManagerCounters::LTV_Revenue(), 0.01f);
    ads.video->EarnReward(ScriptedRewardedVideo::Impression(0.7, 0.03));
    // Exact equality is possible because the expected value is the same float addition; the
    // comparison with the double 0.04 needs a tolerance.
    EXPECT_EQ(GameManagerCounters::LTV_Revenue(), 0.01f + 0.03f) << "summed in single precision";
    EXPECT_NEAR(GameManagerCounters::LTV_Revenue(), 0.04, 1e-6);

    ASSERT_EQ(ads.attribution->revenues.size(), 2u);
    EXPECT_EQ(ads.attribution->revenues[0].revenue, 0.5);
    EXPECT_EQ(ads.attribution->revenues[1].revenue, 0.7);

    ads.manager->OnLevelCompleteEvent(2);
    EXPECT_EQ(ValueOf(ads.attribution->events.back().attributes, "ltv"), "0.04");
    EXPECT_EQ(ValueOf(ads.attribution->events.back().attributes, "rewarded_views"), "2");
}

TEST_F(AdsReportsTest, TheRevenueRecordTakesEachFieldFromItsImpressionField) {
    ads.manager->adRevenuePlatform = "platform-x";
    ImpressionData d;
    // Every text is different, so two swapped fields cannot pass. The names do not line up one to
    // one: the record's ad unit id and name come from the instance, and its ad type from the ad
    // unit.
    d.auctionId = "A-1";
    d.adUnit = "unit";
    d.adNetwork = "network";
    d.instanceName = "instance name";
    d.instanceId = "instance id";
    d.revenue = 0.125;
    // Differs from the revenue of 0.125, so the final check proves that the stored value took this
    // figure.
    d.lifetimeRevenue = 2;
    ads.manager->ImpressionSuccessEvent(d, "Shop");

    ASSERT_EQ(ads.attribution->revenues.size(), 1u);
    const AdRevenueRecord& r = ads.attribution->revenues[0];
    EXPECT_EQ(r.adPlatform, "platform-x");
    EXPECT_EQ(r.currency, "USD");
    EXPECT_EQ(r.revenue, 0.125);
    EXPECT_EQ(r.adUnitId, "instance id");
    EXPECT_EQ(r.adUnitName, "instance name");
    EXPECT_EQ(r.impressionId, "A-1");
    EXPECT_EQ(r.networkName, "network");
    EXPECT_EQ(r.placementName, "Shop");
    EXPECT_EQ(r.adType, "unit");
    EXPECT_EQ(GameManagerCounters::LTV_Revenue(), 2.f);
}

TEST_F(AdsReportsTest, TheRewardHandlerReportsUnderTheRewardedPlacementsName) {
    ads.video->EarnReward();
    ASSERT_EQ(ads.attribution->revenues.size(), 1u);
    EXPECT_EQ(ads.attribution->revenues[0].placementName,
              ScriptedRewardedVideo::Placement().placementName);
}

// Without both figures there is nothing honest to report: no record, no change.
TEST_F(AdsReportsTest, AnImpressionWithoutItsFiguresSendsNothingAndKeepsTheLifetimeValue) {
    // Starting above zero lets the last check catch a reset as well as an increase.
    GameManagerCounters::SetLTV_Revenue(0.5f);
    auto withoutRevenue = ScriptedRewardedVideo::Impression();
    withoutRevenue.revenue.reset();
    auto withoutLifetime = ScriptedRewardedVideo::Impression();
    withoutLifetime.lifetimeRevenue.reset();
    auto withoutEither = withoutRevenue;
    withoutEither.lifetimeRevenue.reset();

    int rewards = 0;
    // The last case is an empty optional: a reward that arrives with no impression at all.
    for (const OptionalImpression& impression :
         {OptionalImpression(withoutRevenue), OptionalImpression(withoutLifetime),
          OptionalImpression(withoutEither), OptionalImpression()}) {
        ads.video->EarnReward(impression);
        EXPECT_EQ(GameManagerCounters::RewardedCount(), ++rewards) << "the reward still counts";
    }
    EXPECT_TRUE(ads.attribution->revenues.empty());
    EXPECT_EQ(GameManagerCounters::LTV_Revenue(), 0.5f);
}

}  // namespace
