// The persistent key-value settings store: int, float and string values under plain string keys.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A Set is in the file when it returns (a killed process loses nothing; a power cut may lose the last
// changes), unless the file refuses it (another process holds it locked, the disk
// is full): then the value is kept in memory, answers the Gets, and is written again with the next retry,
// at most once a second, so no frame waits more than a few milliseconds for the store. A failing key is
// logged once until it is written. A Get of an absent key, or of a key holding another type, answers the
// given default.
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

    // Writes the values kept in memory when a second has passed since the last try; the engine calls it
    // every frame.
    void RetryPendingWrites();
    bool HasPendingWrites() const;
    // Seconds of a steady clock for the retry interval; tests step their own. Empty: the system's.
    void SetClock(std::function<double()> now);

  private:
    struct Impl;
    explicit SettingsStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
