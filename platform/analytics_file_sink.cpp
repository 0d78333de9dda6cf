/*
 * Appends one JSON object per call to a file under the data folder, opening and closing the file
 * each time, so no stream is held between events. Tracked events share their files with the
 * service start and stop lines, while activity events go to their own. An empty folder turns all
 * writing off.
 */
#include "platform/analytics_file_sink.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace {

void AppendLine(const std::filesystem::path& file, const nlohmann::ordered_json& line) {
    if (file.empty())
        return;
    std::ofstream out(file, std::ios::app);
    out << line.dump() << '\n';
    // One flag serves every file: after the first failure is logged, later ones stay silent.
    static bool warned = false;
    if (!out && !warned) {
        warned = true;
        engine::LogWarning("tracking file {} cannot be written", file.string());
    }
}

}  // namespace

void TrackingFiles::Write(const OstraLib::TrackedEvent& event) const {
    bool analytics = event.kind == OstraLib::TrackedEvent::Kind::Analytics;
    if (folder.empty())
        return;
    AppendLine(folder / (analytics ? kAnalytics : kAttribution),
               {{"event", event.eventId}, {"values", event.values}});
}

void TrackingFiles::WriteActivityEvent(std::string_view eventId,
                                       const std::map<std::string, std::string>* values) const {
    if (folder.empty())
        return;
    nlohmann::ordered_json line{{"method", "facebookTrack"}, {"event", eventId}};
    // A null map leaves "values" out of the line, while an empty map still writes it as {}.
    if (values)
        line["values"] = *values;
    AppendLine(folder / kActivity, line);
}

OstraLib::TrackingServices TrackingFiles::Services() const {
    // An empty folder has to stay empty here. Joined with a file name it would become a relative
    // path, and AppendLine would write into the working directory.
    std::filesystem::path analytics = folder.empty() ? folder : folder / kAnalytics;
    std::filesystem::path attribution = folder.empty() ? folder : folder / kAttribution;
    OstraLib::TrackingServices services;
    // The lambdas capture the paths by value, so the services stay usable after this TrackingFiles
    // is gone.
    services.startAnalytics = [analytics](std::string_view key, std::string_view channel) {
        AppendLine(analytics, {{"session", "start"}, {"channel", channel}, {"appKeySet", !key.empty()}});
    };
    services.stopAnalytics = [analytics] { AppendLine(analytics, {{"session", "stop"}}); };
    services.startAttribution = [attribution](std::string_view, std::string_view appId,
                                              std::string_view receiver) {
        AppendLine(attribution, {{"start", appId}, {"receiver", receiver}});
    };
    return services;
}
