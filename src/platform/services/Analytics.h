#pragma once
// Analytics: custom events with a name and a string-keyed dictionary of strings and numbers.
// Each event is appended as one JSON line to <data directory>/analytics.jsonl and written to
// the log; sent events are also kept in memory (Sent()) for tests and tools.
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/World.h"

namespace eng {

using AnalyticsValue = std::variant<std::string, double>;
using AnalyticsData = std::map<std::string, AnalyticsValue>;

enum class AnalyticsResult { Ok, InvalidName, TooManyItems, WriteFailed };
const char* ToString(AnalyticsResult result);

class Analytics : public WorldService {
 public:
  explicit Analytics(World& world) : world_(world) {}

  // Empty: the user's data directory (platform/prefs/DataDirectory.h).
  std::string dataDirectory;
  std::string fileName = "analytics.jsonl";
  // More entries than this in one event are refused, as the hosted service refuses them.
  int maxItems = 10;
  // Off: events are only logged and kept in memory.
  bool writeFile = true;

  struct Event {
    std::string name;
    AnalyticsData data;
    double realTime = 0;
    int64_t frame = 0;
  };

  // Sends one event; an empty name or too many entries is refused (logged, not written). A
  // file that cannot be written gives WriteFailed, but the event still counts as sent.
  AnalyticsResult CustomEvent(const std::string& name, const AnalyticsData& data = {});
  const std::vector<Event>& Sent() const { return sent_; }
  std::string FilePath() const;
  // The JSON line an event is written as (no line feed).
  static std::string ToJsonLine(const Event& event);

 private:
  World& world_;
  std::vector<Event> sent_;
};

}  // namespace eng
