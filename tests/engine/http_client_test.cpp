// The web layer against a real server on the loopback: answers, faults, the address rule and the cap.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/net/curl_api.h"
#include "engine/net/http_client.h"
#include "engine/net/url_policy.h"
#include "engine/net/utf8.h"
#include "support/loopback_http_server.h"
#include "support/mapped_library.h"

namespace engine::net {
namespace {

using namespace std::chrono_literals;
using Server = LoopbackHttpServer;

// Short limits keep the stalling cases quick; the defaults are 10 s and 5 s.
HttpRequest Quick(std::string url) {
    HttpRequest r;
    r.url = std::move(url);
    // The connect limit is the shorter one, so a connection that cannot be made runs out of it
    // before the whole request does.
    r.timeout = 400ms;
    r.connectTimeout = 300ms;
    return r;
}

// Runs the request through the engine and delivers its result in one frame.
HttpResult GetThroughEngine(Engine& eng, HttpRequest request) {
    // The worker posts its result, and the frame on this thread then marks the task done and runs
    // its callback; the result is read only after that. The wait of 5 s is far longer than the
    // short limits, so a request that ignored them fails here rather than hanging the test.
    auto task = eng.http().Get(std::move(request));
    EXPECT_TRUE(task->WaitPosted(5s));
    eng.Frame(1 / 60.0f);
    EXPECT_TRUE(task->done());
    return task->result();
}

TEST(HttpClientTest, DefaultsAreTenSecondsFiveSecondsAndOneMebibyte) {
    HttpRequest r;
    EXPECT_EQ(r.timeout, 10s);
    EXPECT_EQ(r.connectTimeout, 5s);
    EXPECT_EQ(r.maxBody, 1024u * 1024u);
}

TEST(HttpClientTest, AGoodAnswerArrivesOnTheMainThreadInTheNextFrame) {
    Server server;
    server.On("/settings", Server::Reply(200, R"({"a":1})"));
    Engine eng(EngineConfig{});
    std::thread::id calledOn;
    std::string body;
    auto task = eng.http().Get(Quick(server.Url("/settings")), [&](const HttpResult& r) {
        calledOn = std::this_thread::get_id();
        body = r.body;
    });
    ASSERT_TRUE(task->WaitPosted(5s));
    EXPECT_FALSE(task->done());  // posted, not yet delivered
    eng.Frame(1 / 60.0f);
    ASSERT_TRUE(task->done());
    EXPECT_TRUE(task->result().ok()) << task->result().Describe();
    EXPECT_EQ(task->result().status, 200);
    EXPECT_EQ(body, R"({"a":1})");
    // The callback ran inside Frame on this thread, which is why it can write to plain locals
    // without a lock.
    EXPECT_EQ(calledOn, std::this_thread::get_id());
}

// One way a server can misbehave and how the request must end. The name is both the path on the
// server and the trace label; the status is the last one received before the fault, or 0 when no
// header came.
struct FaultCase {
    const char* name;
    Server::Handler handler;
    HttpError error;
    long status;
};

TEST(HttpClientTest, EveryFaultEndsInAReasonAndNoCrash) {
    const std::string big(10u << 20, 'x');
    // The stalled answer promises 100 bytes and sends 4, so the request times out with its status
    // 200 already known, while /never sends nothing and keeps 0. The two large bodies are 10 MiB
    // against the default cap of 1 MiB.
    std::vector<FaultCase> cases = {
        {"/never", [](Server::Exchange& ex) { ex.Hold(); }, HttpError::Timeout, 0},
        {"/stall",
         [](Server::Exchange& ex) {
             ex.Send(
                 "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100\r\n\r\n{\"a\"");
             ex.Hold();
         },
         HttpError::Timeout, 200},
        {"/500", Server::Reply(500, "oops"), HttpError::Status, 500},
        {"/big-unannounced",
         [&big](Server::Exchange& ex) {
             // With no Content-Length the size is not known in advance, so only counting the bytes
             // as they arrive can stop this one.
             ex.Send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
             ex.Send(big);
         },
         HttpError::BodyTooLarge, 200},
        {"/big-announced", Server::Reply(200, big), HttpError::BodyTooLarge, 200},
        {"/to-file", Server::RedirectTo("file:///etc/passwd"), HttpError::RefusedRedirect, 302},
        {"/to-plain-http", Server::RedirectTo("http://example.com/x"), HttpError::RefusedRedirect, 302},
        {"/loop", Server::RedirectTo("/loop"), HttpError::TooManyRedirects, 302},
    };
    Server server;
    for (auto& c : cases)
        server.On(c.name, c.handler);
    Engine eng(EngineConfig{});
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpResult r = GetThroughEngine(eng, Quick(server.Url(c.name)));
        EXPECT_EQ(r.error, c.error) << r.Describe();
        EXPECT_EQ(r.status, c.status);
        EXPECT_FALSE(r.Describe().empty());
        EXPECT_EQ(r.Describe().find('\n'), std::string::npos);
        EXPECT_LE(r.body.size(), HttpRequest{}.maxBody);
    }
}

TEST(HttpClientTest, ConnectionRefusedIsAConnectError) {
    Engine eng(EngineConfig{});
    HttpResult r = GetThroughEngine(
        eng, Quick("http://127.0.0.1:" + std::to_string(Server::ClosedPort()) + "/settings"));
    EXPECT_EQ(r.error, HttpError::Connect) << r.Describe();
}

// A TLS handshake that never comes is the connect limit running out, whatever the transport calls it.
TEST(HttpClientTest, AHandshakeThatNeverEndsIsAConnectErrorNamingTheConnectLimit) {
    Server server;  // takes the connection and waits for a request line that never comes
    Engine eng(EngineConfig{});
    HttpRequest request = Quick("https://127.0.0.1:" + std::to_string(server.port()) + "/settings");
    // Raised well above the connect limit of 300 ms, so the error can only come from that limit
    // and not from the whole request's.
    request.timeout = 2s;
    HttpResult r = GetThroughEngine(eng, request);
    EXPECT_EQ(r.error, HttpError::Connect) << r.Describe();
    // Searching backwards from position 0 can match only at the start, so this checks the
    // beginning of the message.
    EXPECT_EQ(r.Describe().rfind("could not connect within 300 ms", 0), 0u) << r.Describe();
}

// Plain http never leaves the machine, and the loopback is asked directly, whatever proxy the
// environment names.
TEST(HttpClientTest, NoProxyFromTheEnvironmentCarriesALoopbackRequest) {
    Server server;
    server.On("/settings", Server::Reply(200, "[]"));
    Server proxy;  // a proxy would be asked for the whole address
    Engine eng(EngineConfig{});
    for (const char* variable : {"http_proxy", "ALL_PROXY", "all_proxy", "HTTPS_PROXY"}) {
        SCOPED_TRACE(variable);
        // Each variable is set alone and removed before the next, so a failure names the one that
        // was obeyed.
        ASSERT_EQ(::setenv(variable, proxy.Url("").c_str(), 1), 0);
        HttpResult r = GetThroughEngine(eng, Quick(server.Url("/settings")));
        ::unsetenv(variable);
        EXPECT_TRUE(r.ok()) << r.Describe();
        EXPECT_EQ(r.body, "[]");
    }
    EXPECT_EQ(proxy.requests(), 0);
}

// Two hundred requests at once run on a few workers, not on a thread each.
TEST(HttpClientTest, ManyRequestsShareAFewWorkers) {
    Server server;
    server.On("/icon", Server::Reply(200, "x"));
    Engine eng(EngineConfig{});
    std::vector<std::shared_ptr<HttpTask>> tasks;
    int delivered = 0;
    for (int i = 0; i < 200; ++i)
        tasks.push_back(eng.http().Get(Quick(server.Url("/icon")),
                                       [&delivered](const HttpResult& r) { delivered += r.ok() ? 1 : 0; }));
    // Checked once with the requests just queued and again after delivery, so neither a burst nor
    // the finished work may grow the pool past its limit.
    EXPECT_LE(eng.http().WorkerCount(), HttpClient::kWorkers);
    for (auto& task : tasks)
        ASSERT_TRUE(task->WaitPosted(5s));
    eng.Frame(1 / 60.0f);
    EXPECT_EQ(delivered, 200);
    EXPECT_LE(eng.http().WorkerCount(), HttpClient::kWorkers);
}

// Under the system's thread limit no worker can be started: the request fails with the reason, and the
// game goes on; a worker that did start takes the requests the others could not.
TEST(HttpClientTest, AWorkerThatCannotStartIsAFailedRequest) {
    Server server;
    server.On("/icon", Server::Reply(200, "x"));
    Engine eng(EngineConfig{});
    // How many more threads the starter below will give. The check uses the value before the
    // decrement: with 1 the first call starts a thread and leaves 0, and the next call throws.
    int allowed = 0;
    // Throws what std::thread itself throws when the system has no thread to give, so the client
    // meets the same kind of failure.
    eng.http().SetThreadStarter([&allowed](std::function<void()> body) {
        if (allowed-- <= 0)
            throw std::system_error(EAGAIN, std::generic_category(), "thread limit");
        return std::thread(std::move(body));
    });
    // A failed start still ends in a delivered result, so a waiting caller is not left hanging.
    HttpResult refused = GetThroughEngine(eng, Quick(server.Url("/icon")));
    EXPECT_EQ(refused.error, HttpError::Transfer);
    EXPECT_EQ(refused.Describe().rfind("could not start a web worker: thread limit", 0), 0u)
        << refused.Describe();
    EXPECT_EQ(eng.http().WorkerCount(), 0u);

    // Set afresh, since the refused attempt has taken the counter below zero.
    allowed = 1;
    std::vector<std::shared_ptr<HttpTask>> tasks;
    for (int i = 0; i < 10; ++i)
        tasks.push_back(eng.http().Get(Quick(server.Url("/icon"))));
    for (auto& task : tasks)
        ASSERT_TRUE(task->WaitPosted(5s));
    eng.Frame(1 / 60.0f);
    for (auto& task : tasks)
        EXPECT_TRUE(task->result().ok()) << task->result().Describe();
    EXPECT_EQ(eng.http().WorkerCount(), 1u);
}

TEST(HttpClientTest, AnUnannouncedBodyIsCutExactlyAtTheCap) {
    Server server;
    server.On("/big", [](Server::Exchange& ex) {
        ex.Send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        ex.Send(std::string(10u << 20, 'y'));
    });
    Engine eng(EngineConfig{});
    HttpRequest request = Quick(server.Url("/big"));
    // The server sends 10 MiB, yet exactly the first 1000 bytes are kept beside the error.
    request.maxBody = 1000;
    HttpResult r = GetThroughEngine(eng, request);
    EXPECT_EQ(r.error, HttpError::BodyTooLarge);
    EXPECT_EQ(r.body, std::string(1000, 'y'));
}

TEST(HttpClientTest, ARedirectInsideTheLoopbackIsFollowed) {
    Server server;
    server.On("/old", Server::RedirectTo("/new"));
    server.On("/new", Server::Reply(200, "[]"));
    Engine eng(EngineConfig{});
    HttpResult r = GetThroughEngine(eng, Quick(server.Url("/old")));
    EXPECT_TRUE(r.ok()) << r.Describe();
    EXPECT_EQ(r.body, "[]");
    // The result names the address that finally answered, not the one asked for.
    EXPECT_EQ(r.url, server.Url("/new"));
}

TEST(HttpClientTest, AddressesOutsideTheRuleAreRefusedBeforeAnyConnection) {
    std::atomic<bool> stop{false};
    // The check has to read the host properly instead of comparing the beginning of the text: one
    // of these starts like a loopback address, but what stands before the @ is a user name and the
    // host is example.com. Port 99999 fails because ports end at 65535.
    for (const char* url :
         {"file:///etc/passwd", "ftp://127.0.0.1/x", "http://example.com/settings", "http://10.0.0.1/",
          "gopher://127.0.0.1/", "/relative", "https://", "",
          // Forms a transport could read another host from: a user name, a backslash, escapes or blanks
          // in the host, a broken bracket or port.
          "http://127.0.0.1@example.com/", "https://user@example.com/", "http://example.com\\@127.0.0.1/",
          "http://127.0.0.1%2f@example.com/", "http://127.0.0.1 .example.com/", "http://[::1/",
          "http://[::1]x/", "http://127.0.0.1:99999/", "http://127.0.0.1:/", "http://127.0.0.1:8a/",
          "http://localhost\t/", "://127.0.0.1/", "1http://127.0.0.1/"}) {
        SCOPED_TRACE(url);
        HttpRequest request;
        request.url = url;
        EXPECT_EQ(Fetch(request, stop).error, HttpError::RefusedUrl);
    }
    // Https may go to any host, while plain http is allowed only to the loopback; case in the
    // scheme does not matter. Only the rule is asked here, so no connection is made.
    for (const char* url : {"https://example.com/a", "http://127.0.0.1:8080/a", "http://localhost/a",
                            "http://127.1.2.3/a", "http://[::1]:99/a", "HTTPS://Example.com/"})
        EXPECT_EQ(UrlRefusal(url), "") << url;
}

TEST(HttpClientTest, AddressPartsAreReadInLowerCase) {
    std::optional<UrlParts> parts = ReadUrl("HTTP://LocalHost:8080/Path?q=A#F");
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->scheme, "http");
    EXPECT_EQ(parts->host, "localhost");
    parts = ReadUrl("https://[::1]/");
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->host, "[::1]");
}

// The transport is loaded at the first request: an engine that asks nothing never maps it, and a
// library that cannot be loaded fails every request with a reason instead of the game.
TEST(HttpClientTest, TheTransportIsLoadedAtTheFirstRequest) {
    auto mapped = [] { return LibraryMapped("libcurl"); };
    if (mapped())
        GTEST_SKIP() << "an earlier request of this process loaded it";
    Server server;
    server.On("/a", Server::Reply(200, "x"));
    Engine eng(EngineConfig{});
    for (int i = 0; i < 3; ++i)
        eng.Frame(1 / 60.0f);
    std::atomic<bool> stop{false};
    HttpRequest refused;
    refused.url = "http://example.com/";
    // A refused address must not load the library either: the rule is applied before the transport
    // is needed.
    EXPECT_EQ(Fetch(refused, stop).error, HttpError::RefusedUrl);
    EXPECT_FALSE(mapped()) << "loaded before any request";
    EXPECT_TRUE(GetThroughEngine(eng, Quick(server.Url("/a"))).ok());
    EXPECT_TRUE(mapped());
}

TEST(HttpClientTest, AMissingTransportIsAClearError) {
    std::string error;
    EXPECT_EQ(LoadCurlFrom("liblumatile-no-such-transport.so.0", error), nullptr);
    EXPECT_EQ(error.rfind("web requests unavailable: ", 0), 0u) << error;
    EXPECT_NE(error.find("liblumatile-no-such-transport"), std::string::npos) << error;
    error.clear();
    // The C library does load, so this reaches the second way to fail: a library that lacks a
    // needed function.
    EXPECT_EQ(LoadCurlFrom("libc.so.6", error), nullptr) << "a library without the transport's functions";
    EXPECT_NE(error.find("has no curl_global_init"), std::string::npos) << error;
}

TEST(HttpClientTest, LoopbackHosts) {
    for (const char* host : {"127.0.0.1", "127.255.0.9", "localhost", "::1", "[::1]"})
        EXPECT_TRUE(IsLoopbackHost(host)) << host;
    // Near misses: too few or too many parts, a part above 255, a trailing letter, and an address
    // just past the 127 range.
    for (const char* host :
         {"128.0.0.1", "127.0.0", "127.0.0.1.5", "127.0.0.256", "127.0.0.1x", "example.com", "", "10.0.0.1"})
        EXPECT_FALSE(IsLoopbackHost(host)) << host;
}

TEST(HttpClientTest, TheReceiverGetsTheBodyInOrderAndCanStopIt) {
    Server server;
    std::string body;
    for (int i = 0; i < 20000; ++i)
        body += std::to_string(i % 10);
    server.On("/icon", Server::Reply(200, body));
    Engine eng(EngineConfig{});

    std::string got;
    HttpRequest all = Quick(server.Url("/icon"));
    all.receive = [&got](std::string_view piece) {
        got += piece;
        return true;
    };
    HttpResult r = GetThroughEngine(eng, all);
    EXPECT_TRUE(r.ok());
    // With a receiver the pieces go to it and nothing is kept in the result.
    EXPECT_TRUE(r.body.empty());
    EXPECT_EQ(got, body);

    HttpRequest first = Quick(server.Url("/icon"));
    // Refusing the first piece ends the request with Stopped, which is kept apart from a transfer
    // fault.
    first.receive = [](std::string_view) { return false; };
    EXPECT_EQ(GetThroughEngine(eng, first).error, HttpError::Stopped);
}

TEST(HttpClientTest, FramesGoOnWhileARequestHangsAndARoutineWaitsForIt) {
    Server server;
    server.On("/never", [](Server::Exchange& ex) { ex.Hold(); });
    Engine eng(EngineConfig{});
    auto task = eng.http().Get(Quick(server.Url("/never")));
    bool finished = false;
    // The lambda captures nothing and takes the task and the pointer as parameters, because a
    // coroutine copies its parameters into its own frame. Captures would live in the temporary
    // lambda, which is gone by the time the routine resumes.
    eng.routines.Start([](std::shared_ptr<HttpTask> t, bool* out) -> Routine {
        co_await Delivered(t);
        *out = true;
    }(task, &finished));
    for (int i = 0; i < 3; ++i)
        eng.Frame(1 / 60.0f);
    EXPECT_FALSE(task->done());
    EXPECT_FALSE(finished);
    ASSERT_TRUE(task->WaitPosted(5s));
    // One frame does both steps: it delivers the timed out result and resumes the routine that
    // waited for it.
    eng.Frame(1 / 60.0f);
    EXPECT_TRUE(finished);
    EXPECT_EQ(task->result().error, HttpError::Timeout);
}

TEST(HttpClientTest, ACancelledRequestNeverCallsBackAndShutDownEndsTheWorkers) {
    Server server;
    server.On("/never", [](Server::Exchange& ex) { ex.Hold(); });
    bool called = false;
    {
        Engine eng(EngineConfig{});
        HttpRequest slow;
        slow.url = server.Url("/never");  // the 10 s default: only the cancel ends it
        auto task = eng.http().Get(slow, [&called](const HttpResult&) { called = true; });
        task->Cancel();
        // The wait is shorter than the 10 s limit, so only the cancel can have ended the request
        // in time. A cancelled task is still posted, but the frame does not mark it done.
        ASSERT_TRUE(task->WaitPosted(5s));
        eng.Frame(1 / 60.0f);
        EXPECT_FALSE(task->done());
        // Still held by the server when the block ends. The flag outlives the engine, so a
        // callback run during shutdown would show in it.
        eng.http().Get(slow, [&called](const HttpResult&) { called = true; });
    }  // the engine's end cancels the second one and joins it
    EXPECT_FALSE(called);
}

TEST(Utf8Test, WellFormedAndBrokenText) {
    for (std::string_view ok : {"", "plain", "caf\xc3\xa9", "\xe4\xb8\xad\xe6\x96\x87", "\xf0\x9f\x98\x80"})
        EXPECT_TRUE(IsValidUtf8(ok)) << ok;
    for (std::string_view bad : {"\xff", "\x80", "\xc3", "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80",
                                 "\xf4\x90\x80\x80", "ab\xe4\xb8"})
        EXPECT_FALSE(IsValidUtf8(bad));
}

}  // namespace
}  // namespace engine::net
