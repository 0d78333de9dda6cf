#include "services/track_event.h"

#include "engine/core/log.h"

namespace OstraLib {
namespace {

TrackEvent::Sink& CurrentSink() {
    static TrackEvent::Sink sink;
    return sink;
}

}  // namespace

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
}

void TrackEvent::Track(std::string_view eventId, std::string_view paramName, std::string_view content) {
    engine::Log("--track {} {} {}", eventId, paramName, content);
    Send({TrackedEvent::Kind::Analytics,
          std::string(eventId),
          {{std::string(paramName), std::string(content)}}});
}

void TrackEvent::AFTrack(std::string_view eventId) {
    engine::Log("--aftrack {}", eventId);
    Send({TrackedEvent::Kind::Attribution, std::string(eventId), {{std::string(eventId), "1"}}});
}

}  // namespace OstraLib
