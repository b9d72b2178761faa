/*
 * Splits the seconds into a whole part for the calendar fields and a fraction for the
 * milliseconds.
 */
#include "platform/services/date_time.h"

#include <cmath>
#include <ctime>

#include <fmt/format.h>

namespace platform {

std::string DateTime::ToString() const {
  // Floor keeps the fraction positive before 1970: -0.25 gives second -1 and 750 ms.
  const double whole = std::floor(secondsSinceEpoch);
  const auto seconds = static_cast<std::time_t>(whole);
  const int millis = std::min(999, static_cast<int>((secondsSinceEpoch - whole) * 1000));
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900,
                     utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
}

}  // namespace platform
