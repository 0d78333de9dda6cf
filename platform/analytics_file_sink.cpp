#include "platform/analytics_file_sink.h"

#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

OstraLib::TrackEvent::Sink MakeAnalyticsFileSink(std::filesystem::path file) {
    auto warned = std::make_shared<bool>(false);
    return [file = std::move(file), warned](const OstraLib::TrackedEvent& event) {
        nlohmann::ordered_json line{
            {"kind", event.kind == OstraLib::TrackedEvent::Kind::Analytics ? "analytics" : "attribution"},
            {"event", event.eventId},
            {"values", event.values}};
        std::ofstream out(file, std::ios::app);
        out << line.dump() << '\n';
        if (!out && !*warned) {
            *warned = true;
            engine::LogWarning("analytics file {} cannot be written", file.string());
        }
    };
}
