// One instance of the game per data folder: two would overwrite each other's settings and best scores,
// and one would delete the other's temporary save file as left over.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// An advisory lock (flock) on a file in the data folder, held while the object lives; the system lets it
// go when the process ends, however it ends.
class InstanceLock {
  public:
    static constexpr const char* kFileName = "lumatile.lock";

    enum class Outcome {
        Held,     // this process holds it
        Taken,    // another process does: `reason` names it
        Unknown,  // no lock file could be made (a read-only folder, say): `reason` says why
    };

    // Tries once, without waiting. The holder's process id is written into the file for the message of
    // the next one that tries.
    static InstanceLock Take(const std::filesystem::path& folder);
    ~InstanceLock();
    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&&) = delete;

    Outcome outcome = Outcome::Unknown;
    std::string reason;  // for Taken and Unknown; for Held, set only when the process id was not noted

  private:
    InstanceLock() = default;
    int fd_ = -1;
};

}  // namespace engine
