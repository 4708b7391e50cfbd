/*
 * An event is checked, stamped with the world's unscaled time and frame number, turned into one
 * line of JSON, and then passed to memory, the log and, if enabled, the file, in that order. A
 * refused event gets no further than an error in the log.
 */
#include "platform/services/Analytics.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/prefs/DataDirectory.h"

namespace eng {

const char* ToString(AnalyticsResult result) {
  switch (result) {
    case AnalyticsResult::Ok: return "Ok";
    case AnalyticsResult::InvalidName: return "InvalidName";
    case AnalyticsResult::TooManyItems: return "TooManyItems";
    case AnalyticsResult::WriteFailed: return "WriteFailed";
  }
  return "?";
}

std::string Analytics::FilePath() const {
  const std::string dir = dataDirectory.empty() ? DefaultDataDirectory().string() : dataDirectory;
  return dir + "/" + fileName;
}

std::string Analytics::ToJsonLine(const Event& event) {
  nlohmann::json data = nlohmann::json::object();
  for (const auto& [key, value] : event.data) {
    if (const auto* s = std::get_if<std::string>(&value)) data[key] = *s;
    else data[key] = std::get<double>(value);
  }
  nlohmann::json line = {{"event", event.name}, {"data", data}, {"time", event.realTime}, {"frame", event.frame}};
  // Invalid UTF-8 in a text is replaced rather than making the whole line unwritable.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

AnalyticsResult Analytics::CustomEvent(const std::string& name, const AnalyticsData& data) {
  if (name.empty()) {
    Log::Error("Analytics: an event needs a name");
    return AnalyticsResult::InvalidName;
  }
  // At the default limit of 10, an event with 10 entries passes and one with 11 is refused whole,
  // not shortened.
  if (static_cast<int>(data.size()) > maxItems) {
    Log::Error("Analytics: " + name + " has " + std::to_string(data.size()) + " entries, at most " +
               std::to_string(maxItems) + " are sent");
    return AnalyticsResult::TooManyItems;
  }
  Event e{name, data, world_.GetTime().unscaledTime, world_.GetTime().frameCount};
  // The line is made before the event is moved into sent_, which may leave e empty.
  const std::string line = ToJsonLine(e);
  sent_.push_back(std::move(e));
  Log::Info("Analytics: " + line);
  if (!writeFile) return AnalyticsResult::Ok;
  std::ofstream out(FilePath(), std::ios::app);
  out << line << '\n';
  // Buffered text may fail only on its way to the file, so the flush must come before the stream
  // is tested.
  out.flush();
  if (!out) {
    Log::Warning("Analytics: cannot write " + FilePath());
    return AnalyticsResult::WriteFailed;
  }
  return AnalyticsResult::Ok;
}

}  // namespace eng
