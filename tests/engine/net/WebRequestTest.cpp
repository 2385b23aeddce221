/*
 * Sends real HTTP requests to a server on the loopback address and checks what a coroutine gets
 * back. A Fetcher builds the request, applies optional settings, awaits the send and keeps the
 * response, while the test steps frames until that response is there. The transfer itself runs on
 * a worker, and its result reaches the routine in a later frame. Besides plain replies the tests
 * cover error replies, limits on size, time and redirects, refusals before sending, and cancelling
 * by destroying the owner or closing the app.
 */
#include "engine/net/WebRequest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "engine/net/TransferLibrary.h"
#include "support/NetFixture.h"

namespace {

/// Sends one request from a routine and keeps what came back.
class Fetcher : public eng::Component {
public:
    // Empty until the routine has gone on after its await, which makes it the sign the tests wait
    // for. resumedFrame is written in the same resumption, so it is valid as soon as this has a
    // value.
    std::optional<eng::WebResponse> got;
    long long resumedFrame = -1;
    /// Settings of the request, applied before it is sent.
    std::function<void(eng::WebRequest&)> configure;

    // The routine belongs to this component and the request lives inside the routine. Destroying
    // the game object therefore ends both, which the cancel tests rely on.
    void Fetch(std::string method, std::string url,
               std::vector<std::pair<std::string, std::string>> headers = {},
               std::string body = {}) {
        StartCoroutine(Run(std::move(method), std::move(url), std::move(headers), std::move(body)));
    }

private:
    // The parameters are taken by value, so they are kept in the coroutine's own frame. References
    // would dangle once Fetch has returned and the routine is still waiting.
    eng::Routine Run(std::string method, std::string url,
                     std::vector<std::pair<std::string, std::string>> headers, std::string body) {
        eng::WebRequest request(method, url);
        for (auto& [k, v] : headers) request.SetRequestHeader(k, v);
        request.SetBody(body);
        if (configure) configure(request);
        // The routine goes on after this for every outcome, also for a refused or failed request:
        // failures arrive as a response with success false, not as an exception.
        co_await request.SendWebRequest();
        got = request.Response();
        resumedFrame = eng::Time::FrameCount();
    }
};

class WebRequestTest : public NetTest {
protected:
    Fetcher* NewFetcher() { return eng::GameObject::Create("Fetcher")->AddComponent<Fetcher>(); }
};

TEST_F(WebRequestTest, GetDeliversStatusBodyAndHeadersOnTheMainThreadInALaterFrame) {
    LoopbackHttpServer server([](const auto&) {
        LoopbackHttpServer::Reply r;
        r.status = 201;
        r.body = "hello \xc3\xa9";
        return r;
    });
    Fetcher* f = NewFetcher();
    // Taken before the send, so the strict comparison below proves that at least one frame lies
    // between sending and resuming.
    const long long sentFrame = eng::Time::FrameCount();
    f->Fetch("GET", server.Url("/a?b=c"), {{"Content-Type", "application/json"}});
    EXPECT_FALSE(f->got) << "nothing can be delivered inside the call that sent it";
    ASSERT_TRUE(StepUntilReal([&] { return f->got.has_value(); }));
    EXPECT_GT(f->resumedFrame, sentFrame);
    EXPECT_TRUE(f->got->success);
    EXPECT_EQ(f->got->status, 201);
    EXPECT_EQ(f->got->text, "hello \xc3\xa9");
    EXPECT_EQ(f->got->error, "");

    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/a?b=c");
    // Header names do not depend on case in HTTP; this one was sent as Content-Type and is looked
    // up in lower case.
    EXPECT_EQ(requests[0].headers["content-type"], "application/json");
    EXPECT_EQ(requests[0].body, "");
}

TEST_F(WebRequestTest, OtherMethodsCarryTheirBody) {
    LoopbackHttpServer server([](const LoopbackHttpServer::Request& q) {
        LoopbackHttpServer::Reply r;
        // The reply echoes method and body, so one comparison shows that both reached the server.
        r.body = q.method + ":" + q.body;
        return r;
    });
    Fetcher* f = NewFetcher();
    f->Fetch("PUT", server.Url("/put"), {}, "{\"x\":1}");
    ASSERT_TRUE(StepUntilReal([&] { return f->got.has_value(); }));
    EXPECT_TRUE(f->got->success);
    EXPECT_EQ(f->got->text, "PUT:{\"x\":1}");
}

TEST_F(WebRequestTest, ErrorStatusFailsButKeepsStatusAndBody) {
    LoopbackHttpServer server([](const auto&) {
        LoopbackHttpServer::Reply r;
        r.status = 503;
        r.body = "busy";
        return r;
    });
    Fetcher* f = NewFetcher();
    f->Fetch("GET", server.Url("/"));
    ASSERT_TRUE(StepUntilReal([&] { return f->got.has_value(); }));
    // The transfer itself worked, so status and body are kept for the caller; only success and the
    // error text mark the failure.
    EXPECT_FALSE(f->got->success);
    EXPECT_EQ(f->got->status, 503);
    EXPECT_EQ(f->got->text, "busy");
    EXPECT_EQ(f->got->error, "HTTP error 503");
}

TEST_F(WebRequestTest, RefusedConnectionFailsWithTheTransferError) {
    Fetcher* f = NewFetcher();
    f->Fetch("GET", RefusedLoopbackUrl());
    ASSERT_TRUE(StepUntilReal([&] { return f->got.has_value(); }));
    EXPECT_FALSE(f->got->success);
    // No reply arrived, so there is no status to report, and the reason has to come from the
    // transfer.
    EXPECT_EQ(f->got->status, 0);
    EXPECT_NE(f->got->error.find("connect"), std::string::npos) << f->got->error;
}

// A body over the cap fails and is not kept; one exactly at it is read. With a length the
// transfer stops at the header; without one, as the body grows. A request can set a smaller
// cap of its own, never a larger one.
TEST_F(WebRequestTest, BodyOverTheCapFailsWithoutKeepingItAndOneAtTheCapIsRead) {
    // 1048576 bytes, as the expected messages spell out.
    constexpr std::size_t kFull = eng::WebRequest::kMaxBodyBytes;
    struct Case {
        const char* name;
        std::size_t ownCap;  // 0: none set
        std::size_t bodyBytes;
        // The server gives no length and marks the end of the body by closing the connection, so
        // the size is known only as the bytes come in.
        bool closeDelimited;
        std::string error;  // empty: read whole
    };
    const Case cases[] = {
        {"over the cap, with length", 0, kFull + 1, false,
         "the reply body is larger than 1048576 bytes"},
        {"over the cap, no length", 0, kFull + 1, true,
         "the reply body is larger than 1048576 bytes"},
        {"at the cap", 0, kFull, true, ""},
        {"over its own cap, with length", 1000, 1001, false,
         "the reply body is larger than 1000 bytes"},
        {"over its own cap, no length", 1000, 1001, true,
         "the reply body is larger than 1000 bytes"},
        {"at its own cap", 1000, 1000, true, ""},
        {"its own cap cannot be larger", kFull * 2, kFull + 1, true,
         "the reply body is larger than 1048576 bytes"},
    };
    // The cap in force is the smaller of the request's own and kFull, and only a body past it
    // fails: 1000 bytes pass a cap of 1000 and 1001 do not. An own cap of twice kFull changes
    // nothing, so kFull + 1 bytes fail with the message that names 1048576.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a server of its own, as the reply depends on the case. The handler may
        // hold c by reference because the server is destroyed before the loop moves on.
        LoopbackHttpServer server([&c](const auto&) {
            LoopbackHttpServer::Reply r;
            r.body.assign(c.bodyBytes, 'x');
            r.closeDelimited = c.closeDelimited;
            return r;
        });
        Fetcher* f = NewFetcher();
        // Zero means that the setter is not called at all, so the request keeps its default cap.
        if (c.ownCap) f->configure = [&c](eng::WebRequest& r) { r.SetMaxBodyBytes(c.ownCap); };
        f->Fetch("GET", server.Url("/big"));
        ASSERT_TRUE(StepUntilReal([&] { return f->got.has_value(); }));
        EXPECT_EQ(f->got->success, c.error.empty()) << f->got->error;
        EXPECT_EQ(f->got->error, c.error);
        // A failed read must leave no part of the body behind, not even the bytes that came before
        // the cap was passed.
        EXPECT_EQ(f->got->text.size(), c.error.empty() ? c.bodyBytes : 0u);
    }
}

// The transfer library takes a status line of a version it does not know for a finished
// transfer with no status: that is no success.
TEST_F(WebRequestTest, AReplyWithoutAStatusIsNoSuccess) {
    LoopbackHttpServer server([](const auto&) {
        LoopbackHttpServer::Reply r;
        r.raw = "HTTP/20.1 =0\r\n}";
        return r;
    });
    Fetcher* f = NewFetcher();
    f->Fetch("GET", server.Url("/odd"));
    ASSERT_TRUE(StepUntilReal([&] { return f->got.has_value(); }));
    EXPECT_FALSE(f->got->success);
    EXPECT_EQ(f->got->status, 0);
    EXPECT_EQ(f->got->error, "the reply carries no HTTP status");
}

// A reply that keeps coming, a byte now and then, never trips the stall time-out; the
// request's time limit ends it all the same.
TEST_F(WebRequestTest, AReplyDrippingInEndsAtTheRequestsTimeLimit) {
    LoopbackHttpServer server([](const auto&) {
        LoopbackHttpServer::Reply r;
        // At one byte every 20 ms the whole body would take 2000 seconds, while the limit of 300
        // ms ends it after about 15 bytes. The transfer is thus still busy, not stalled, when the
        // limit strikes.
        r.body.assign(100000, 'd');
        r.dripEvery = std::chrono::milliseconds(20);
        return r;
    });
    Fetcher* f = NewFetcher();
    f->configure = [](eng::WebRequest& r) { r.SetTimeout(std::chrono::milliseconds(300)); };
    f->Fetch("GET", server.Url("/drip"));
    ASSERT_TRUE(StepUntilReal([&] { return f->got.has_value(); }))
        << "the request is still running long past its time limit";
    EXPECT_FALSE(f->got->success);
    EXPECT_NE(f->got->error.find("timed out"), std::string::npos) << f->got->error;
    // The worker has to end as well; a routine that has resumed does not prove that.
    EXPECT_TRUE(WorkersEnd());
}

TEST_F(WebRequestTest, RedirectsAreFollowedWithinTheLimitAndNeverToOtherSchemes) {
    LoopbackHttpServer server([](const LoopbackHttpServer::Request& q) {
        // Each path is one kind of redirect. Anything else, /end included, is the final page.
        LoopbackHttpServer::Reply r;
        if (q.target == "/hop") {
            r.status = 302;
            r.headers = {{"Location", "/end"}};
        } else if (q.target == "/loop") {
            r.status = 302;
            r.headers = {{"Location", "/loop"}};
        } else if (q.target == "/file") {
            r.status = 302;
            // If this were followed, a server could have a file of the local machine delivered as
            // its reply.
            r.headers = {{"Location", "file:///etc/hostname"}};
        } else {
            r.body = "arrived";
        }
        return r;
    });
    struct Case {
        const char* path;
        bool success;
        std::size_t requests;
    };
    // The counts include the first request: /hop is asked and then /end, which makes 2; /loop is
    // asked once and then once for each redirect allowed; /file is asked once and its target is
    // never fetched.
    const Case cases[] = {
        {"/hop", true, 2},
        {"/loop", false, 1 + eng::WebRequest::kMaxRedirects},
        {"/file", false, 1},
    };
    // The one server serves all the cases and its list of requests keeps growing, so each case is
    // measured by the difference to the count before it.
    std::size_t before = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Fetcher* f = NewFetcher();
        f->Fetch("GET", server.Url(c.path));
        ASSERT_TRUE(StepUntilReal([&] { return f->got.has_value(); }));
        EXPECT_EQ(f->got->success, c.success) << f->got->error;
        if (c.success) {
            EXPECT_EQ(f->got->text, "arrived");
        }
        EXPECT_EQ(server.Requests().size() - before, c.requests);
        before = server.Requests().size();
    }
}

TEST_F(WebRequestTest, AddressesAndHeadersThatAreNotAllowedAreRefusedBeforeSending) {
    struct Case {
        std::string url, method, headerName, headerValue, expect;
    };
    const Case cases[] = {
        {"file:///etc/passwd", "GET", "", "", "is not an http or https address"},
        {"ftp://127.0.0.1/x", "GET", "", "", "is not an http or https address"},
        {"127.0.0.1/no-scheme", "GET", "", "", "is not a web address"},
        {"http://127.0.0.1/a b", "GET", "", "", "contains spaces or control characters"},
        {"", "GET", "", "", "is not a web address"},
        {"http://127.0.0.1/", "GE T", "", "", "is not an HTTP method"},
        {"http://127.0.0.1/", "GET", "X-Bad", "a\r\nHost: elsewhere", "header \"X-Bad\""},
        {"http://127.0.0.1/", "GET", "Bad Name", "v", "header \"Bad Name\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url + " " + c.method + " " + c.headerName);
        Fetcher* f = NewFetcher();
        std::vector<std::pair<std::string, std::string>> headers;
        // An empty name stands for a case without a header of its own.
        if (!c.headerName.empty()) headers.emplace_back(c.headerName, c.headerValue);
        f->Fetch(c.method, c.url, headers);
        EXPECT_EQ(eng::WebRequest::RunningWorkers(), 0) << "a refused request starts no worker";
        // One frame is enough, since no transfer has to be waited for: the refusal is settled in
        // the send and only its delivery is left for the next frame.
        Step();
        ASSERT_TRUE(f->got.has_value()) << "a refused request still resumes its routine";
        EXPECT_FALSE(f->got->success);
        EXPECT_NE(f->got->error.find(c.expect), std::string::npos) << f->got->error;
    }
    // The scheme is compared without regard to case.
    EXPECT_TRUE(eng::WebRequest::IsAllowedAddress("HTTPS://example.com/x?y=1"));
}

TEST_F(WebRequestTest, DestroyingTheOwnerWhileInFlightCancelsAndFreesTheWorker) {
    LoopbackHttpServer server([](const auto&) {
        LoopbackHttpServer::Reply r;
        r.never = true;
        return r;
    });
    Fetcher* f = NewFetcher();
    f->Fetch("GET", server.Url("/slow"));
    // Waits until the request has reached the server, so the destruction hits a transfer that is
    // waiting for its reply and not one that has yet to connect.
    ASSERT_TRUE(server.WaitForRequests(1));
    EXPECT_EQ(eng::WebRequest::RunningWorkers(), 1);
    eng::DestroyImmediate(f->gameObject());
    EXPECT_TRUE(WorkersEnd()) << "the cancelled worker must end although the reply never comes";
    // Some more frames, in which nothing may try to resume the routine that is gone. f points to a
    // destroyed component by now and must not be used.
    Step(3);
}

TEST_F(WebRequestTest, ClosingTheAppCancelsRequestsStillInFlight) {
    LoopbackHttpServer server([](const auto&) {
        LoopbackHttpServer::Reply r;
        r.never = true;
        return r;
    });
    NewFetcher()->Fetch("GET", server.Url("/slow"));
    NewFetcher()->Fetch("GET", server.Url("/slow2"));
    // Both requests must be in flight before the app closes, so that the teardown has more than
    // one worker to cancel.
    ASSERT_TRUE(server.WaitForRequests(2));
    // The replies never come: a teardown that waited for them would not end at all.
    TearDownApp();
    // There is no waiting here: the workers must have ended by the time the teardown returns.
    EXPECT_EQ(eng::WebRequest::RunningWorkers(), 0) << "a cancel wakes the worker at once";
    // The fixture's own tear-down still follows this test, so an app is booted again for it.
    BootApp();
}

// The game's way: the library is loaded for the first requests on a thread of their own, and
// the main thread only ever looks whether it is there yet. The library is loaded once per
// process, so the requests run in a fresh process of this test alone: the earlier tests of the
// program have loaded it already.
TEST_F(WebRequestTest, TheFirstRequestsWaitFrameByFrameForTheLibraryThenGoOrAreRefused) {
    // In this style the child process starts the program anew and runs only this test. The fast
    // style would fork the present process, with the library already loaded.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Runs in the child process only. A failed ASSERT leaves just this lambda, so the child
    // reports failures through its exit code: 0 if all checks held, 1 otherwise. Output is flushed
    // by hand before that, because _Exit does not flush it.
    auto firstRequests = [this] {
        // Has to come before the first send, which is what starts the loading.
        eng::net::TransferLibrary::SetLoadOnFirstRequest(true);
        ASSERT_FALSE(eng::net::TransferLibrary::Settled()) << "nothing is loaded before a request";
        LoopbackHttpServer server([](const auto&) {
            LoopbackHttpServer::Reply r;
            r.body = "ok";
            return r;
        });
        Fetcher* allowed = NewFetcher();
        Fetcher* refused = NewFetcher();
        allowed->Fetch("GET", server.Url("/first"));
        refused->Fetch("GET", "ftp://127.0.0.1/x");
        EXPECT_EQ(eng::WebRequest::RunningWorkers(), 0)
            << "the send returns at once, before the library is there to check the address";
        // Here even the refused request needs real time: its address is checked once the library
        // has settled, so both routines wait for the same loading.
        ASSERT_TRUE(StepUntilReal([&] { return allowed->got && refused->got; }));
        EXPECT_TRUE(eng::net::TransferLibrary::Settled());
        EXPECT_TRUE(allowed->got->success) << allowed->got->error;
        EXPECT_EQ(allowed->got->text, "ok");
        EXPECT_FALSE(refused->got->success);
        EXPECT_NE(refused->got->error.find("is not an http or https address"), std::string::npos)
            << refused->got->error;
        // Only the allowed request may have reached the server.
        EXPECT_EQ(server.Requests().size(), 1u);

        // Once it is there, a request starts inside its send, as anywhere else.
        LoopbackHttpServer slow([](const auto&) {
            LoopbackHttpServer::Reply r;
            r.never = true;
            return r;
        });
        Fetcher* later = NewFetcher();
        later->Fetch("GET", slow.Url("/later"));
        // The server never replies, so this worker cannot have finished before it is counted.
        EXPECT_EQ(eng::WebRequest::RunningWorkers(), 1);
        eng::DestroyImmediate(later->gameObject());
        EXPECT_TRUE(WorkersEnd());
    };
    // The loaded library's exit handlers are not run: the game ends with _Exit too.
    EXPECT_EXIT(
        {
            firstRequests();
            std::fflush(stdout);
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
