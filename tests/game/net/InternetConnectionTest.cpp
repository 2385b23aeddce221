/*
 * Checks the ads manager's connection probe, which answers yes when a fetch of its probe address
 * succeeds and the device also reports a route. The fetches go to a loopback server whose reply
 * each test chooses, and the answers are collected in vectors while frames are stepped. A new
 * probe replaces one still pending, whose callback is then dropped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/net/NetworkStatus.h"
#include "game/ads/AdsManager.h"
#include "support/NetFixture.h"
#include "support/ScriptedAds.h"

namespace {

using eng::NetworkReachability;
using eng::NetworkStatus;

class InternetConnectionTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        ads = ScriptedAds::Install();
        Step();
    }
    void TearDown() override {
        NetworkStatus::Clear();
        NetTest::TearDown();
    }
    // Appends every answer, so a callback that ran twice would show up as a second element. The
    // vector is held by reference and must outlive the probe.
    std::function<void(bool)> Record(std::vector<bool>& into) {
        return [&into](bool v) { into.push_back(v); };
    }

    ScriptedAds ads;
    // The server looks this up at each request, so a test can change the reply without a new
    // server. It is declared before the server so that it is destroyed after it.
    std::function<LoopbackHttpServer::Reply(const LoopbackHttpServer::Request&)> reply =
        [](const auto&) { return LoopbackHttpServer::Reply{}; };
    LoopbackHttpServer server{[this](const LoopbackHttpServer::Request& q) { return reply(q); }};
};

TEST_F(InternetConnectionTest, YesOnlyWhenTheFetchWorksAndTheDeviceReportsARoute) {
    struct Case {
        const char* name;
        NetworkReachability status;
        int httpStatus;
        bool refused;
        bool expected;
    };
    const Case cases[] = {
        {"online", NetworkReachability::LocalNetwork, 200, false, true},
        {"mobile data", NetworkReachability::MobileData, 204, false, true},
        // A route without the internet behind it: the device says reachable, the fetch fails.
        {"route, no internet", NetworkReachability::LocalNetwork, 200, true, false},
        {"route, error status", NetworkReachability::MobileData, 503, false, false},
        {"fetch works, no route reported", NetworkReachability::None, 200, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetworkStatus::Set(c.status);
        reply = [&](const auto&) {
            LoopbackHttpServer::Reply r;
            r.status = c.httpStatus;
            return r;
        };
        // A refused row never reaches the server, so its status of 200 plays no part in the
        // answer.
        ads.manager->internetProbeAddress = c.refused ? RefusedLoopbackUrl() : server.Url("/probe");
        std::vector<bool> answers;
        ads.manager->InternetConnection(Record(answers));
        EXPECT_TRUE(answers.empty()) << "the answer comes in a later frame";
        ASSERT_TRUE(StepUntilReal([&] { return !answers.empty(); }));
        // Further frames give a repeated answer the chance to arrive before the exact comparison.
        Step(5);
        EXPECT_EQ(answers, std::vector<bool>{c.expected});
    }
    // Every fetch went to the probe address the manager was given.
    for (const auto& q : server.Requests()) EXPECT_EQ(q.target, "/probe");
}

TEST_F(InternetConnectionTest, ASecondProbeCancelsTheFirstWhoseCallbackNeverComes) {
    NetworkStatus::Set(NetworkReachability::LocalNetwork);
    reply = [](const LoopbackHttpServer::Request& q) {
        LoopbackHttpServer::Reply r;
        if (q.target == "/slow") r.holdUntil = "slow";
        return r;
    };
    std::vector<bool> first, second;
    ads.manager->internetProbeAddress = server.Url("/slow");
    ads.manager->InternetConnection(Record(first));
    // Makes sure the first fetch is really in flight when the second call replaces it; the next
    // test covers the case without this wait.
    ASSERT_TRUE(server.WaitForRequests(1));
    ads.manager->internetProbeAddress = server.Url("/fast");
    ads.manager->InternetConnection(Record(second));

    ASSERT_TRUE(StepUntilReal([&] { return !second.empty(); }));
    EXPECT_EQ(second, std::vector<bool>{true});
    // The server still holds the slow reply here, so the first fetch can end only by being
    // cancelled. Releasing it earlier would let it finish by itself and prove nothing.
    EXPECT_TRUE(WorkersEnd()) << "the first probe's fetch was cancelled, not left waiting";
    server.Release("slow");
    Step(30);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second.size(), 1u);
}

TEST_F(InternetConnectionTest, TwoProbesInTheSameFrameCallOnlyTheSecond) {
    NetworkStatus::Set(NetworkReachability::LocalNetwork);
    ads.manager->internetProbeAddress = server.Url("/probe");
    std::vector<bool> first, second;
    ads.manager->InternetConnection(Record(first));
    ads.manager->InternetConnection(Record(second));
    ASSERT_TRUE(StepUntilReal([&] { return !second.empty(); }));
    ASSERT_TRUE(WorkersEnd());
    // Both fetches are over by now, so a late first callback would have to show within these
    // frames.
    Step(30);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<bool>{true});
}

}  // namespace
