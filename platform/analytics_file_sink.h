// The desktop's analytics, attribution and activity-event services: JSON lines in files of the data
// folder, one object a line, written as the events happen.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/store/data_folder.h"
#include "services/track_event.h"

struct TrackingFiles {
    static constexpr std::string_view kAnalytics = "analytics.jsonl";
    static constexpr std::string_view kAttribution = "attribution.jsonl";
    static constexpr std::string_view kActivity = "activity_events.jsonl";

    explicit TrackingFiles(std::filesystem::path dataFolder) : folder(std::move(dataFolder)) {}
    // Through the folder's own file layer (tests give it a full disk).
    explicit TrackingFiles(engine::DataFolder dataFolder) : folder(std::move(dataFolder)) {}

    // {"event","values"} to analytics.jsonl or attribution.jsonl by the event's kind.
    void Write(const OstraLib::TrackedEvent& event) const;
    // {"method":"facebookTrack","event","values"} to activity_events.jsonl.
    void WriteActivityEvent(std::string_view eventId, const std::map<std::string, std::string>* values) const;
    // Session and service starts as lines of their own files; the keys are never written.
    OstraLib::TrackingServices Services() const;

    // Each line is appended whole or not at all (DataFolder::AppendLine); the first line a file refuses is
    // logged with the reason. An empty root: nothing is written.
    engine::DataFolder folder;
};
