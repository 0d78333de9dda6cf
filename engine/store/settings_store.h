// The persistent key-value settings store: int, float and string values under plain string keys.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The rows are read into memory when the store opens; Gets answer from there and a Set is seen at once. The
// file is written by the store's own thread (changes made meanwhile go together in the next commit), so no
// call waits on the disk: a Set is in the file a moment after it returns (a process killed in that moment
// loses it; a power cut may lose the last changes). While the file refuses writes (another process holds
// it locked, the disk is full) the changes wait in memory and are tried again at most once a second. A
// failing key is logged once until it is written. A Get of an absent key, or of a key holding another
// type, answers the given default.
class SettingsStore {
  public:
    // Opens (creating when needed) the store file; falls back to an in-memory store, logged, when the
    // file cannot be opened, so the game still runs. A file that can be read but not written is copied
    // into the in-memory store, so the player's settings still show.
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& file);
    static std::unique_ptr<SettingsStore> OpenInMemory();
    ~SettingsStore();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    // Every key in the store, in byte order.
    std::vector<std::string> Keys() const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Hands the waiting changes to the writer again when a second has passed since a try that failed; the
    // engine calls it every frame.
    void RetryPendingWrites();
    // True while changes are not in the file yet, held ones included.
    bool HasPendingWrites() const;
    // Holds back the changes made from now on: the Gets see them at once, the file only once the hold is
    // released. A saved game's counters so wait for the game's own file to be written. Answers the hold.
    uint64_t Hold();
    // The changes made under `hold`, and under every hold before it, go to the file with the next commit.
    void Release(uint64_t hold);
    // Returns once the writer has no changes in hand: they are in the file, or the file refused them and
    // they wait for the retry. The game waits only where a saved game must not run ahead of its counters;
    // a commit writes the file's pages and waits for the disk only at the store's rare checkpoints.
    void WaitForWrites();
    // Seconds of a steady clock for the retry interval; tests step their own. Empty: the system's.
    void SetClock(std::function<double()> now);

  private:
    struct Impl;
    explicit SettingsStore(std::unique_ptr<Impl> impl);
    // The store over an opened connection once its rows are read; an in-memory store when they cannot be.
    static std::unique_ptr<SettingsStore> Started(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
