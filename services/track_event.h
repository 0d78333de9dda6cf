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

// The analytics and attribution services' own start and stop. The keys are per-app registrations: the
// services get them, nothing logs or stores them.
struct TrackingServices {
    std::function<void(std::string_view appKey, std::string_view channel)> startAnalytics;
    std::function<void()> stopAnalytics;
    std::function<void(std::string_view devKey, std::string_view appId, std::string_view receiver)>
        startAttribution;
};

class TrackEvent {
  public:
    using Sink = std::function<void(const TrackedEvent&)>;
    // The activity's event call (facebookTrack): the event id and, for events with a parameter, its map.
    using ActivityTrack =
        std::function<void(std::string_view eventId, const std::map<std::string, std::string>* values)>;

    static void Track(std::string_view eventId);
    static void Track(std::string_view eventId, std::string_view paramName, std::string_view content);
    static void AFTrack(std::string_view eventId);

    // Where reports go besides the log; the desktop build appends them to a file, tests capture them.
    // Returns the previous sink.
    static Sink SetSink(Sink sink);
    // The activity's side of every analytics event; the ad layer installs it. Returns the previous one.
    static ActivityTrack SetActivityTrack(ActivityTrack track);
    static void SetServices(TrackingServices services);
    static const TrackingServices& services();

  private:
    static void Send(TrackedEvent event);
};

}  // namespace OstraLib
