// The web layer: GET requests on worker threads, their results handed to the main thread as posted work.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/routine/routine_runner.h"

namespace engine {
class Engine;
}

namespace engine::net {

struct HttpRequest {
    std::string url;
    // The whole exchange, redirects included, and the connection set-up of each hop.
    std::chrono::milliseconds timeout{10000};
    std::chrono::milliseconds connectTimeout{5000};
    // Bytes of body accepted; one more ends the transfer, whether or not the server announced a length.
    size_t maxBody = size_t{1} << 20;
    int maxRedirects = 3;
    // Optional streaming receiver, called on the worker thread with each piece of a 2xx body in order;
    // answering false stops the transfer. Without it the body is collected in the result.
    std::function<bool(std::string_view)> receive;
    // Optional, on the worker thread before the first piece of a 2xx body: the length the server
    // announced, when it did.
    std::function<void(uint64_t)> receiveLength;
};

enum class HttpError {
    None,
    RefusedUrl,       // the address breaks the scheme rule (https, or http to the loopback)
    RefusedRedirect,  // a redirect pointed somewhere the scheme rule refuses
    TooManyRedirects,
    Connect,  // no connection was made: refused, no such host, or none within the connect limit
    Timeout,
    BodyTooLarge,  // the body went past maxBody and was cut there
    Status,        // an answer outside 2xx
    Stopped,       // the receiver stopped it, or the request was cancelled
    Transfer,      // anything else the transfer reported
};

struct HttpResult {
    HttpError error = HttpError::None;
    long status = 0;   // the last answer's HTTP status, 0 when none came
    std::string body;  // the body (cut at maxBody) unless a receiver took it
    std::string url;   // the last address asked, after redirects
    std::string detail;

    bool ok() const { return error == HttpError::None; }
    // One line for the log: "ok 200 (123 bytes)", "timed out after 10000 ms", ...
    std::string Describe() const;
};

// One request in flight. The main thread reads done() and result(); the worker never touches them.
class HttpTask {
  public:
    bool done() const { return done_; }
    const HttpResult& result() const { return result_; }
    // From any thread: the transfer stops at its next chance and the completion callback never runs.
    void Cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }
    // Blocks until the worker has posted the result (it is delivered in the next frame), or the time
    // passes; true when it has. For tests and shut-down, never for the frame loop.
    bool WaitPosted(std::chrono::milliseconds limit);

  private:
    friend class HttpClient;
    void MarkPosted();
    std::atomic<bool> cancelled_{false};
    bool done_ = false;
    HttpResult result_;
    std::mutex postedMutex_;
    std::condition_variable postedCv_;
    bool posted_ = false;
};

// A few workers take the requests from one queue, so two hundred icons asked at once cost no more threads
// than four.
class HttpClient {
  public:
    static constexpr size_t kWorkers = 4;
    // How a worker is started; std::thread's constructor by default. Tests put one that fails in its place.
    using ThreadStarter = std::function<std::thread(std::function<void()>)>;

    explicit HttpClient(Engine& engine);
    ~HttpClient();  // cancels what is queued and in flight and waits for the workers
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues the request and returns at once. `done` (optional) runs on the main thread at the start of
    // a frame, after task->done() became true, unless the task was cancelled first. When no worker runs
    // and none can be started (the system's thread limit), the request fails with the reason.
    std::shared_ptr<HttpTask> Get(HttpRequest request, std::function<void(const HttpResult&)> done = {});

    size_t WorkerCount() const;
    void SetThreadStarter(ThreadStarter starter) { startThread_ = std::move(starter); }

  private:
    struct Job {
        std::shared_ptr<HttpTask> task;
        HttpRequest request;
        std::function<void(const HttpResult&)> done;
    };
    void Work();
    // Hands the result to the main thread and wakes anyone waiting for it.
    void Deliver(Job& job, HttpResult result);

    Engine& engine_;
    ThreadStarter startThread_;
    mutable std::mutex mutex_;  // everything below
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::vector<std::thread> workers_;
    size_t idle_ = 0;  // workers waiting for a job
    std::vector<std::shared_ptr<HttpTask>> running_;
    bool stopping_ = false;
};

// Something a routine can co_await without holding up a frame: over once the result is delivered or the
// task cancelled. The wait holds the task alive.
WaitUntil Delivered(std::shared_ptr<const HttpTask> task);

// The transfer itself, on the calling thread; `stop` is polled while it runs. The worker's body: libcurl's
// on the desktop (curl_fetch.cpp), the browser's fetch in the browser (engine/web/browser_fetch.cpp).
HttpResult Fetch(const HttpRequest& request, const std::atomic<bool>& stop);
// A result that failed with this error, for the transfers.
HttpResult FailedFetch(HttpError error, std::string url, std::string detail, long status = 0);

}  // namespace engine::net
