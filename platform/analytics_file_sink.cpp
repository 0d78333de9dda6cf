/*
 * Turns tracked events and the starts and stops of services into JSON objects and appends each to
 * one of three files. Every path ends in AppendLine, which does the writing and reports failures.
 * The callbacks from Services hold their own copy of the folder, so they outlive the object that
 * made them.
 */
#include "platform/analytics_file_sink.h"

#include <mutex>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace {

void AppendLine(const engine::DataFolder& folder, std::string_view name, const nlohmann::ordered_json& line) {
    if (folder.root().empty())
        return;
    std::string why = folder.AppendLine(name, line.dump());
    if (why.empty())
        return;
    static std::mutex mutex;
    // Shared by the whole process and keyed by full path, so a short-lived TrackingFiles does not
    // repeat a warning. The mutex guards it when several threads fail at once.
    static std::set<std::string, std::less<>> warned;
    std::lock_guard lock(mutex);
    std::string file = folder.PathOf(name).string();
    if (warned.insert(file).second)
        engine::LogWarning("tracking file {} cannot be written: {}; its lines are dropped until it can", file,
                           why);
}

}  // namespace

void TrackingFiles::Write(const OstraLib::TrackedEvent& event) const {
    bool analytics = event.kind == OstraLib::TrackedEvent::Kind::Analytics;
    AppendLine(folder, analytics ? kAnalytics : kAttribution,
               {{"event", event.eventId}, {"values", event.values}});
}

void TrackingFiles::WriteActivityEvent(std::string_view eventId,
                                       const std::map<std::string, std::string>* values) const {
    nlohmann::ordered_json line{{"method", "facebookTrack"}, {"event", eventId}};
    // A null map leaves "values" out, while an empty one is written as {}.
    if (values)
        line["values"] = *values;
    AppendLine(folder, kActivity, line);
}

OstraLib::TrackingServices TrackingFiles::Services() const {
    OstraLib::TrackingServices services;
    services.startAnalytics = [folder = folder](std::string_view key, std::string_view channel) {
        // The key is reduced to whether one was given.
        AppendLine(folder, kAnalytics,
                   {{"session", "start"}, {"channel", channel}, {"appKeySet", !key.empty()}});
    };
    services.stopAnalytics = [folder = folder] { AppendLine(folder, kAnalytics, {{"session", "stop"}}); };
    services.startAttribution = [folder = folder](std::string_view, std::string_view appId,
                                                  std::string_view receiver) {
        AppendLine(folder, kAttribution, {{"start", appId}, {"receiver", receiver}});
    };
    return services;
}
