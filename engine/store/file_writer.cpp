// The writer thread of the data folder's files: one piece of work at a time, each after the store's
// changes made before it and before those made after it.
#include "engine/store/file_writer.h"

#include <utility>

#include "engine/store/settings_store.h"

namespace engine {

FileWriter::FileWriter(SettingsStore* store) : store_(store), thread_([this] { Run(); }) {}

FileWriter::~FileWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void FileWriter::Queue(std::string name, Work work, bool standsAlone, Done done) {
    std::lock_guard lock(mutex_);
    Job job;
    // Only waiting work on the same file at the end of the queue is replaced: work on another file in
    // between releases the store's changes held before it, which must not reach the store's file before
    // this file does.
    if (standsAlone && jobs_.size() > (running_ ? 1u : 0u) && jobs_.back().name == name &&
        !jobs_.back().replaced) {
        job.done = std::move(jobs_.back().done);
        job.replaced = true;
        jobs_.pop_back();
    }
    job.name = std::move(name);
    job.work = std::move(work);
    // Taken under the queue's lock, so the holds are in the queue's order.
    job.hold = store_ ? store_->Hold() : 0;
    if (done)
        job.done.push_back(std::move(done));
    jobs_.push_back(std::move(job));
    wake_.notify_one();
}

void FileWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return !jobs_.empty() || stopping_; });
        if (jobs_.empty())
            return;
        running_ = true;
        Work work = std::move(jobs_.front().work);
        uint64_t hold = jobs_.front().hold;
        lock.unlock();
        // What the store was told before this work is in its file first (or refused by it).
        if (store_)
            store_->WaitForWrites();
        bool ok = work();
        if (store_)
            store_->Release(hold);
        lock.lock();
        answers_.push_back({std::move(jobs_.front().done), ok});
        jobs_.pop_front();
        running_ = false;
        if (jobs_.empty())
            idle_.notify_all();
    }
}

void FileWriter::Finish() {
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return jobs_.empty(); });
    }
    Deliver();
}

std::vector<FileWriter::Answer> FileWriter::TakeAnswers() {
    std::lock_guard lock(mutex_);
    std::vector<Answer> answers;
    answers.swap(answers_);
    return answers;
}

void FileWriter::Deliver() {
    for (Answer& answer : TakeAnswers())
        for (Done& done : answer.done)
            done(answer.ok);
}

bool FileWriter::Busy() const {
    std::lock_guard lock(mutex_);
    return !jobs_.empty();
}

std::vector<std::string> FileWriter::Queued() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const Job& job : jobs_)
        names.push_back(job.name);
    return names;
}

}  // namespace engine
