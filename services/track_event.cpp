/*
 * Passes each report to the log first, then to the installed sink, and for analytics events on to
 * the activity's callback, all within the caller's own call. The sink, the activity callback and
 * the service functions sit in function-local statics, built on first use and shared by the whole
 * process, so a setter changes them for later callers everywhere. An unset sink or callback is
 * skipped, which leaves just the log line.
 */
#include "services/track_event.h"

#include "engine/core/log.h"

namespace OstraLib {
namespace {

TrackEvent::Sink& CurrentSink() {
    static TrackEvent::Sink sink;
    return sink;
}

TrackEvent::ActivityTrack& CurrentActivityTrack() {
    static TrackEvent::ActivityTrack track;
    return track;
}

TrackingServices& CurrentServices() {
    static TrackingServices services;
    return services;
}

}  // namespace

TrackEvent::ActivityTrack TrackEvent::SetActivityTrack(ActivityTrack track) {
    // Moved out before the slot is refilled, so that the caller can keep it and install it again
    // later.
    ActivityTrack previous = std::move(CurrentActivityTrack());
    CurrentActivityTrack() = std::move(track);
    return previous;
}

void TrackEvent::SetServices(TrackingServices services) {
    CurrentServices() = std::move(services);
}

const TrackingServices& TrackEvent::services() {
    return CurrentServices();
}

TrackEvent::Sink TrackEvent::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void TrackEvent::Send(TrackedEvent event) {
    if (CurrentSink())
        CurrentSink()(event);
}

void TrackEvent::Track(std::string_view eventId) {
    engine::Log("--track {}", eventId);
    Send({TrackedEvent::Kind::Analytics, std::string(eventId), {}});
    if (CurrentActivityTrack())
        CurrentActivityTrack()(eventId, nullptr);
}

void TrackEvent::Track(std::string_view eventId, std::string_view paramName, std::string_view content) {
    engine::Log("--track {} {} {}", eventId, paramName, content);
    TrackedEvent event{TrackedEvent::Kind::Analytics,
                       std::string(eventId),
                       {{std::string(paramName), std::string(content)}}};
    Send(event);
    // The map belongs to the local event, so a callback that needs the parameters after it returns
    // must copy them.
    if (CurrentActivityTrack())
        CurrentActivityTrack()(eventId, &event.values);
}

void TrackEvent::AFTrack(std::string_view eventId) {
    engine::Log("--aftrack {}", eventId);
    Send({TrackedEvent::Kind::Attribution, std::string(eventId), {{std::string(eventId), "1"}}});
}

}  // namespace OstraLib
