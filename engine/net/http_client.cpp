/*
 * Runs web requests on a small pool of worker threads and hands the results back through the
 * engine. Get queues a job and starts a worker if needed; Work takes jobs in order and calls Fetch
 * without holding the lock; Deliver posts a closure that stores the result and calls the callback.
 * mutex_ guards the queue, the running tasks and the idle count. The engine has to outlive the
 * client, since workers may still post while the destructor waits for them.
 */
#include "engine/net/http_client.h"

#include <fmt/format.h>

#include <memory>
#include <mutex>
#include <system_error>

#include "engine/core/engine.h"

namespace engine::net {

HttpResult FailedFetch(HttpError error, std::string url, std::string detail, long status) {
    HttpResult r;
    r.error = error;
    r.url = std::move(url);
    r.detail = std::move(detail);
    r.status = status;
    return r;
}

std::string HttpResult::Describe() const {
    switch (error) {
        case HttpError::None:
            return fmt::format("ok {} ({} bytes)", status, body.size());
        case HttpError::Status:
            return fmt::format("HTTP {}", status);
        default:
            // The remaining errors carry their own text, set through FailedFetch.
            return detail;
    }
}

void HttpTask::MarkPosted() {
    {
        std::lock_guard lock(postedMutex_);
        posted_ = true;
    }
    postedCv_.notify_all();
}

bool HttpTask::WaitPosted(std::chrono::milliseconds limit) {
    std::unique_lock lock(postedMutex_);
    // True as soon as the result is posted, even if that was before the call; false when the limit
    // passes first. Posted is not yet done: done_ is set when the engine runs the closure.
    return postedCv_.wait_for(lock, limit, [this] { return posted_; });
}

WaitUntil Delivered(std::shared_ptr<const HttpTask> task) {
    // Cancelled ends the wait too, because a cancelled task never becomes done.
    return WaitUntil{[task = std::move(task)] { return task->done() || task->cancelled(); }};
}

HttpClient::HttpClient(Engine& engine)
    : engine_(engine),
      startThread_([](std::function<void()> body) { return std::thread(std::move(body)); }) {}

HttpClient::~HttpClient() {
    std::deque<Job> dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Queued jobs are taken out under the lock, and their callbacks are never called;
        // MarkPosted below releases threads waiting on them.
        dropped.swap(queue_);
        for (auto& task : running_)
            task->Cancel();
    }
    wake_.notify_all();
    for (Job& job : dropped) {
        job.task->Cancel();
        job.task->MarkPosted();
    }
    // Joined without the lock, which a worker needs once more after its fetch.
    for (auto& worker : workers_)
        worker.join();
}

size_t HttpClient::WorkerCount() const {
    std::lock_guard lock(mutex_);
    return workers_.size();
}

void HttpClient::Deliver(Job& job, HttpResult result) {
    std::shared_ptr<HttpTask> task = job.task;
    engine_.Post([task, done = std::move(job.done), result = std::move(result)]() mutable {
        // Checked when the closure runs, so a cancel after the transfer still suppresses the
        // callback.
        if (task->cancelled())
            return;
        task->result_ = std::move(result);
        task->done_ = true;
        if (done)
            done(task->result_);
    });
    task->MarkPosted();
}

void HttpClient::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        --idle_;
        if (stopping_)
            return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // Listed before the lock is released, so the destructor can cancel it during the fetch.
        running_.push_back(job.task);
        lock.unlock();
        HttpResult result = job.task->cancelled()
                                ? FailedFetch(HttpError::Stopped, job.request.url, "stopped")
                                : Fetch(job.request, job.task->cancelled_);
        Deliver(job, std::move(result));
        lock.lock();
        std::erase(running_, job.task);
    }
}

std::shared_ptr<HttpTask> HttpClient::Get(HttpRequest request, std::function<void(const HttpResult&)> done) {
    auto task = std::make_shared<HttpTask>();
    std::unique_lock lock(mutex_);
    queue_.push_back(Job{task, std::move(request), std::move(done)});
    // An idle worker may not have woken for an earlier job yet: with one idle and two jobs queued,
    // 1 < 2 starts another.
    if (idle_ < queue_.size() && workers_.size() < kWorkers) {
        try {
            workers_.push_back(startThread_([this] { Work(); }));
        } catch (const std::system_error& e) {
            // With no worker at all the job would wait forever, so it is taken back, still the
            // last one under this lock, and fails through the usual delivery.
            if (workers_.empty()) {
                Job job = std::move(queue_.back());
                queue_.pop_back();
                lock.unlock();
                Deliver(job, FailedFetch(HttpError::Transfer, job.request.url,
                                         fmt::format("could not start a web worker: {}", e.what())));
                return task;
            }
            // The workers that run take it in turn.
        }
    }
    lock.unlock();
    wake_.notify_one();
    return task;
}

}  // namespace engine::net
