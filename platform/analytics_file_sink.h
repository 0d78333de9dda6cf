// The desktop's analytics and attribution sinks: one JSON line per event in a file of the data folder.
#pragma once

#include <filesystem>

#include "services/track_event.h"

// A sink that appends {"kind","event","values"} lines to `file`; failures are logged once.
OstraLib::TrackEvent::Sink MakeAnalyticsFileSink(std::filesystem::path file);
