// The data folder's files written off the main thread, one after another in the order they were asked for
// and in order with the settings store, so no frame waits for the disk to sync a saved game.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class SettingsStore;

// Every piece of work is done on the writer's thread in the order it was queued. With a store, it is in
// order with the store's changes too: those made before the work was queued are in the store's file before
// the work starts, and those made after it go there only once it is done (whether or not it wrote), so
// the store's file never runs ahead of the files. Work still waiting may be replaced by newer work on the
// same file that needs nothing before it; the changes held by the work it replaces then wait for it. Only
// work that replaced nothing is replaced, so the store's changes of at most one piece of work besides its
// own wait for any file: a kill just after a file is written finds the store at most one step behind.
class FileWriter {
  public:
    // The work: writes or removes one file; answers whether the file is as asked.
    using Work = std::function<bool()>;
    // Told the work's answer, on the main thread (Deliver, Finish).
    using Done = std::function<void(bool done)>;

    explicit FileWriter(SettingsStore* store = nullptr);
    // Does the work still queued first.
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Queues work on the file `name`. `standsAlone`: it needs none of the store's changes before it (a
    // file that holds the whole game), so it replaces the last work queued when that is on the same file,
    // has not started and replaced nothing itself.
    void Queue(std::string name, Work work, bool standsAlone, Done done = {});
    // Returns once all queued work is done, and tells its answers. Where the game must wait: before a
    // saved game is read again, when the app goes to the background, at the end.
    void Finish();
    // Tells the answers of the work done since the last call; the engine calls it every frame.
    void Deliver();
    // True while work waits or runs.
    bool Busy() const;
    // The files the work on which waits or runs, in order (tests).
    std::vector<std::string> Queued() const;

  private:
    struct Job {
        std::string name;
        Work work;
        uint64_t hold = 0;      // the store's hold on the changes made after it was queued
        bool replaced = false;  // it took the place of other work
        std::vector<Done> done;
    };
    struct Answer {
        std::vector<Done> done;
        bool ok = false;
    };

    void Run();
    std::vector<Answer> TakeAnswers();

    SettingsStore* store_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // the writer: work, or the end
    std::condition_variable idle_;  // Finish: the queue ran empty
    std::deque<Job> jobs_;          // the first one runs while `running_`
    bool running_ = false;
    bool stopping_ = false;
    std::vector<Answer> answers_;
    std::thread thread_;
};

}  // namespace engine
