/*
 * Checks how InternetTime turns an HTTP reply into its `now` value and one of five static events,
 * by sending requests to a loopback server. A test sets `reply`, calls GetInternetTime with a tag,
 * then steps frames until the server has answered and the routine has resumed. The fixture's
 * subscriptions write what is raised into `raised`, so names, times and order are compared
 * together. `reply` has to be set before the request goes out, and connection and log counts run
 * on through a test, so loops compare against running totals.
 */
#include "game/net/InternetTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/net/RealTime.h"
#include "support/NetFixture.h"

namespace {

using namespace std::chrono;

constexpr const char* kPath = "/api/Time/current/zone?timeZone=Greenwich";

// Adds the time of day to a calendar date with no time zone step; the fraction goes in as
// microseconds, so 28.25 seconds is s = 28, us = 250000.
DateTime Utc(int y, unsigned mo, unsigned d, int h, int mi, int s, int us = 0) {
    return DateTime(sys_days(year(y) / month(mo) / day(d))) + hours(h) + minutes(mi) + seconds(s) +
           microseconds(us);
}

/// What the five events raised, in order.
struct Raised {
    std::string event;
    DateTime at;
    bool operator==(const Raised&) const = default;
};

class InternetTimeTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        Listen(InternetTime::OnUpdateDoubleEarningFinishTime, "OnUpdateDoubleEarningFinishTime");
        Listen(InternetTime::OnLoadDoubleEarningFinishTime, "OnLoadDoubleEarningFinishTime");
        Listen(InternetTime::OnCheckOfflineEarning, "OnCheckOfflineEarning");
        Listen(InternetTime::OnGetPassedTime, "OnGetPassedTime");
        Listen(InternetTime::OnSaveDateTime, "OnSaveDateTime");
        service = eng::GameObject::Create("InternetTime")->AddComponent<InternetTime>();
        // A new service starts with kDefaultRequestURI; without this line the tests would call
        // that address instead of the loopback server.
        service->SetRequestURI(server.Url(kPath));
    }
    void TearDown() override {
        // The callbacks hold `this` and the events outlive the fixture, so a subscription left
        // behind would write into a destroyed `raised`.
        for (auto& [event, token] : tokens) event->Unsubscribe(token);
        NetTest::TearDown();
    }
    void Listen(InternetTime::TimeEvent& e, std::string name) {
        tokens.emplace_back(&e, e.Subscribe([this, name](DateTime t) {
            raised.push_back({name, t});
        }));
    }
    /// Steps until the server has answered `n` requests in all and their routines had a
    /// frame to resume in.
    bool Answered(int n) {
        // `n` is the total since the server started, not since the last call: a test's third
        // request waits for 3. False means the wait gave up.
        if (!StepUntilReal([&] { return server.ClosedConnections() >= n && WorkersEnd(); }))
            return false;
        Step(2);
        return true;
    }
    static LoopbackHttpServer::Reply Json(std::string body, int status = 200) {
        LoopbackHttpServer::Reply r;
        r.status = status;
        r.body = std::move(body);
        r.headers = {{"Content-Type", "application/json"}};
        return r;
    }
    // Counts the lines that report a failed request, not the requests sent; zero means no failure
    // was logged.
    int Sent() const { return LogCount(eng::LogLevel::Info, "Error While Sending: "); }

    // Declared before `server` because members are destroyed in reverse order: the server, whose
    // handler calls this function, goes first.
    std::function<LoopbackHttpServer::Reply(const LoopbackHttpServer::Request&)> reply =
        [](const auto&) { return Json(R"({"dateTime":"2026-12-23T16:35:28.25"})"); };
    LoopbackHttpServer server{[this](const LoopbackHttpServer::Request& q) { return reply(q); }};
    InternetTime* service = nullptr;
    std::vector<Raised> raised;
    std::vector<std::pair<InternetTime::TimeEvent*, InternetTime::TimeEvent::Token>> tokens;
};

TEST_F(InternetTimeTest, AReplyWithOnlyDateTimeSetsNowAndRaisesTheTagsEventOnce) {
    service->GetInternetTime("GetPassedTime");
    ASSERT_TRUE(Answered(1));
    const DateTime expected = Utc(2026, 12, 23, 16, 35, 28, 250000);
    EXPECT_EQ(service->now, expected);
    EXPECT_EQ(raised, (std::vector<Raised>{{"OnGetPassedTime", expected}}));
    Step(30);
    EXPECT_EQ(raised.size(), 1u);

    // One GET of the configured address with the one header, and nothing else sent.
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, kPath);
    EXPECT_EQ(requests[0].headers["content-type"], "application/json");
    EXPECT_EQ(requests[0].body, "");
    EXPECT_EQ(Sent(), 0);
}

TEST_F(InternetTimeTest, EachTagRaisesItsOwnEventAndOtherTagsOnlyUpdateNow) {
    struct Case {
        std::string tag;
        std::string event;  // empty: none
    };
    const Case cases[] = {
        {"UpdateDoubleEarningFinishTime", "OnUpdateDoubleEarningFinishTime"},
        {"LoadDoubleEarningFinishTime", "OnLoadDoubleEarningFinishTime"},
        {"CheckOfflineEarning", "OnCheckOfflineEarning"},
        {"GetPassedTime", "OnGetPassedTime"},
        {"SaveDateTime", "OnSaveDateTime"},
        {"getpassedtime", ""},  // compared exactly
        {"GetPassedTime ", ""},
        {"Unknown", ""},
        {"", ""},
    };
    // Gives each case its own date and doubles as the number of requests sent so far, so a `now`
    // left over from the case before cannot pass.
    int day = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE("tag \"" + c.tag + "\"");
        raised.clear();
        const int thisDay = day++;
        // The day is padded to two digits, so the third case answers 2026-01-03T08:00:00. It is
        // captured by value because `reply` outlives the loop body.
        reply = [thisDay](const auto&) {
            return Json(R"({"dateTime":"2026-01-)" + std::string(thisDay < 10 ? "0" : "") +
                        std::to_string(thisDay) + R"(T08:00:00"})");
        };
        service->GetInternetTime(c.tag);
        ASSERT_TRUE(Answered(thisDay));
        const DateTime expected = Utc(2026, 1, unsigned(thisDay), 8, 0, 0);
        EXPECT_EQ(service->now, expected);
        if (c.event.empty())
            EXPECT_TRUE(raised.empty());
        else
            EXPECT_EQ(raised, (std::vector<Raised>{{c.event, expected}}));
    }
    raised.clear();
    reply = [](const auto&) { return Json(R"({"dateTime":"2026-12-23T16:35:28.25"})"); };
    service->Test();
    // Nine cases have left `day` at 10, which is also the total with this tenth request.
    ASSERT_TRUE(Answered(day));
    EXPECT_EQ(service->now, Utc(2026, 12, 23, 16, 35, 28, 250000)) << "Test updates now";
    EXPECT_TRUE(raised.empty());
}

TEST_F(InternetTimeTest, TwoRequestsInFlightRaiseTheirEventsInTheOrderTheRepliesArrive) {
    reply = [](const LoopbackHttpServer::Request& q) {
        const bool first = q.target.find("first") != std::string::npos;
        auto r = Json(first ? R"({"dateTime":"2026-03-01T10:00:00"})"
                            : R"({"dateTime":"2026-03-02T11:00:00"})");
        r.holdUntil = first ? "first" : "second";
        return r;
    };
    // The address changes between the two calls, and the first request still goes to /first: the
    // URI in force when GetInternetTime is called is the one used.
    service->SetRequestURI(server.Url("/first"));
    service->GetInternetTime("SaveDateTime");
    service->SetRequestURI(server.Url("/second"));
    service->GetInternetTime("CheckOfflineEarning");
    ASSERT_TRUE(server.WaitForRequests(2));
    Step(5);
    EXPECT_TRUE(raised.empty()) << "nothing before a reply";

    server.Release("second");
    ASSERT_TRUE(StepUntilReal([&] { return raised.size() == 1; }));
    EXPECT_EQ(raised[0], (Raised{"OnCheckOfflineEarning", Utc(2026, 3, 2, 11, 0, 0)}));
    EXPECT_EQ(service->now, Utc(2026, 3, 2, 11, 0, 0));

    server.Release("first");
    ASSERT_TRUE(StepUntilReal([&] { return raised.size() == 2; }));
    EXPECT_EQ(raised[1], (Raised{"OnSaveDateTime", Utc(2026, 3, 1, 10, 0, 0)}));
    // `now` steps back from 2 March 11:00 to 1 March 10:00 here; the later of the two times is not
    // kept.
    EXPECT_EQ(service->now, Utc(2026, 3, 1, 10, 0, 0)) << "now is the latest reply to arrive";
}

TEST_F(InternetTimeTest, AFailedRequestLogsOneLineAndChangesNothing) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        bool refused;
        std::string line;
    };
    // The 500 reply carries a valid time, so the status alone must stop it from being used. The
    // oversized body is 65537 bytes, one more than the cap.
    const Case cases[] = {
        {"error status", 500, R"({"dateTime":"2026-12-23T16:35:28"})", false,
         "Error While Sending: HTTP error 500"},
        {"not found", 404, "", false, "Error While Sending: HTTP error 404"},
        {"body over a time reply's cap", 200, std::string(RealTime::kMaxReplyBytes + 1, ' '), false,
         "Error While Sending: the reply body is larger than 65536 bytes"},
        {"refused connection", 200, "", true, "Error While Sending: Failed to connect"},
    };
    const DateTime before = Utc(2000, 1, 1, 0, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service->now = before;
        reply = [&](const auto&) { return Json(c.body, c.status); };
        service->SetRequestURI(c.refused ? RefusedLoopbackUrl(kPath) : server.Url(kPath));
        // The log keeps the lines of earlier cases, and the failure prefix is in each expected
        // line, so both counts are compared with their value before the request.
        const int sentBefore = Sent(), linesBefore = LogCount(eng::LogLevel::Info, c.line);
        service->GetInternetTime("GetPassedTime");
        // Waits for the log line instead of using Answered, because a refused connection never
        // reaches the server's count.
        ASSERT_TRUE(StepUntilReal([&] { return Sent() > sentBefore; }));
        Step(10);
        EXPECT_EQ(Sent(), sentBefore + 1);
        EXPECT_EQ(LogCount(eng::LogLevel::Info, c.line), linesBefore + 1);
        EXPECT_EQ(service->now, before);
        EXPECT_TRUE(raised.empty());
    }
}

TEST_F(InternetTimeTest, AReplyThatIsNotATimeEndsTheRequestWithoutAnEvent) {
    // The bodies fail at different points: no JSON, not an object, dateTime missing, of the wrong
    // kind, not a date, or a day that February does not have.
    const char* bodies[] = {
        "not json at all",
        "two\nlines",
        "[\"2026-12-23T16:35:28\"]",
        R"({"year":2026,"month":12,"day":23})",  // no dateTime
        R"({"dateTime":"tomorrow"})",
        R"({"dateTime":20261223})",
        R"({"dateTime":"2026-02-30T00:00:00"})",
    };
    const DateTime before = Utc(2000, 1, 1, 0, 0, 0);
    int answered = 0;
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        service->now = before;
        reply = [body](const auto&) { return Json(body); };
        service->GetInternetTime("SaveDateTime");
        ASSERT_TRUE(Answered(++answered));
        EXPECT_EQ(service->now, before);
        EXPECT_TRUE(raised.empty());
    }
    EXPECT_EQ(Sent(), 0) << "the request itself succeeded";
    EXPECT_EQ(LogCount(eng::LogLevel::Warning, "the time service's"), answered)
        << "each reply that is not a time says why, once";
    for (const auto& [level, line] : LogLines())
        EXPECT_EQ(line.find('\n'), std::string::npos) << "a reply cannot split a log line";
}

TEST_F(InternetTimeTest, DestroyedWhileARequestIsInFlightNeverResumes) {
    reply = [](const auto&) {
        auto r = Json(R"({"dateTime":"2026-12-23T16:35:28"})");
        r.holdUntil = "late";
        return r;
    };
    service->now = Utc(2000, 1, 1, 0, 0, 0);
    service->GetInternetTime("GetPassedTime");
    // The request must have reached the server before the object goes, or nothing would be in
    // flight to cancel.
    ASSERT_TRUE(server.WaitForRequests(1));
    eng::DestroyImmediate(service->gameObject());
    EXPECT_EQ(InternetTime::Instance(), nullptr);
    // The server still holds the reply at this point, so the worker cannot have ended by receiving
    // it.
    EXPECT_TRUE(WorkersEnd()) << "the request is cancelled with its routine";
    server.Release("late");
    Step(10);
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(Sent(), 0) << "a cancelled request is not a failure to report";
}

TEST_F(InternetTimeTest, OnePerSceneAndAGoneServiceLeavesItsPlaceFree) {
    EXPECT_EQ(InternetTime::Instance(), service);
    auto* second = eng::GameObject::Create("Second");
    eng::Handle<InternetTime> copy = second->AddComponent<InternetTime>();
    eng::Handle<eng::GameObject> secondObject = second;
    Step();
    EXPECT_FALSE(secondObject) << "a second service removes its own object";
    EXPECT_FALSE(copy);
    EXPECT_EQ(InternetTime::Instance(), service);

    eng::DestroyImmediate(service->gameObject());
    // No frame runs between the two lines: DestroyImmediate has to clear Instance at once for the
    // new service to take the place.
    auto* next = eng::GameObject::Create("Next")->AddComponent<InternetTime>();
    EXPECT_EQ(InternetTime::Instance(), next);
    EXPECT_EQ(next->RequestURI(), InternetTime::kDefaultRequestURI);
}

}  // namespace
