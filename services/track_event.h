// The analytics facade: every report of the game goes through here to the analytics and attribution sinks.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace OstraLib {

// One report as the sinks see it; attribution events carry {eventId: "1"}.
struct TrackedEvent {
    enum class Kind { Analytics, Attribution } kind;
    std::string eventId;
    std::map<std::string, std::string> values;
};

class TrackEvent {
  public:
    using Sink = std::function<void(const TrackedEvent&)>;

    static void Track(std::string_view eventId);
    static void Track(std::string_view eventId, std::string_view paramName, std::string_view content);
    static void AFTrack(std::string_view eventId);

    // Where reports go besides the log; the desktop build appends them to a file, tests capture them.
    // Returns the previous sink.
    static Sink SetSink(Sink sink);

  private:
    static void Send(TrackedEvent event);
};

}  // namespace OstraLib
