#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

#include "platform/services/date_time.h"

namespace platform {

// A value as the remote configuration service holds it: a text, read as a number on demand.
struct RemoteValue {
  std::string text;
  // The whole text as a decimal number; NaN when it is not one (so a caller can tell).
  double AsDouble() const;
  const std::string& AsString() const { return text; }
};

enum class FetchTaskEnd { Canceled, Faulted, Completed };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };

struct FetchInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
  DateTime throttledEndTime;
  DateTime fetchTime;  // of the last successful fetch
};

// The remote configuration service's client. Every call is made on the main thread, and the
// fetch's end is delivered there.
class RemoteConfigClient {
 public:
  using Default = std::variant<float, std::string>;

  virtual ~RemoteConfigClient() = default;
  // The values that a key reads as when the server supplies none.
  virtual void SetDefaults(const std::map<std::string, Default>& defaults) = 0;
  // Fetches fresh values unless those fetched less than `cacheExpirationSeconds` ago may do.
  virtual void Fetch(double cacheExpirationSeconds, std::function<void(FetchTaskEnd)> done) = 0;
  virtual FetchInfo Info() const = 0;
  // The fetched values become the ones read, at once for the reads that follow.
  virtual void Activate() = 0;
  virtual RemoteValue GetValue(const std::string& key) const = 0;
  virtual void Tick() {}
};

}  // namespace platform
