// The build date from the version numbers and its short text form.
#include "ui/build_date.h"

#include <fmt/format.h>

#include "engine/core/log.h"

std::chrono::sys_seconds BuildDate::DateOf(const BuildVersion& version) {
    using namespace std::chrono;
    // Each revision step adds two seconds, multiplied in 64 bits so a large one cannot overflow:
    // build 366 with revision 21600 is noon on 1 January 2001.
    return sys_days{year{2000} / January / 1} + days{version.build} + seconds{2LL * version.revision};
}

std::string BuildDate::Format(std::chrono::sys_seconds date, std::string_view fmt) {
    using namespace std::chrono;
    if (fmt != "g")
        engine::LogWarning("--build date format {} unknown, using g", fmt);
    // floor rounds to the earlier midnight, so the time of day is not negative even before 1970.
    sys_days day = floor<days>(date);
    year_month_day ymd{day};
    hh_mm_ss time{date - day};
    long long hour = time.hours().count();
    // Hours 0 and 12 both read 12; 13 reads 1.
    long long hour12 = hour % 12 == 0 ? 12 : hour % 12;
    return fmt::format("{}/{}/{} {}:{:02} {}", static_cast<unsigned>(ymd.month()),
                       static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()), hour12,
                       time.minutes().count(), hour < 12 ? "AM" : "PM");
}
