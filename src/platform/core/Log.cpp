/*
 * Sends each line that passes the minimum level to one process-wide sink, or to stderr while that
 * sink is empty. A LogCapture swaps in its own sink for its lifetime and puts the previous one
 * back at the end, so nested captures must end in reverse order of creation.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace eng {
namespace {
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
LogLevel& MinimumLevel() {
  static LogLevel level = LogLevel::Info;
  return level;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  // Filtered before the sink is chosen, so a LogCapture doesn't see dropped lines either.
  if (static_cast<int>(level) < static_cast<int>(MinimumLevel())) return;
  if (const Sink& sink = CurrentSink()) {
    sink(level, line);
    return;
  }
  const char* prefix = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warn] " : "";
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void Log::SetMinimumLevel(LogLevel level) { MinimumLevel() = level; }

LogCapture::LogCapture() {
  // The sink holds this, so the capture must stay at one address while installed.
  previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

// Marks every matching line, not just the first, and UncheckedErrors then skips them.
int LogCapture::Count(std::string_view fragment) const {
  int n = 0;
  for (const auto& l : lines_) {
    if (l.text.find(fragment) == std::string::npos) continue;
    l.checked = true;
    ++n;
  }
  return n;
}

int LogCapture::ErrorCount() const {
  int n = 0;
  for (const auto& l : lines_) {
    if (l.level != LogLevel::Error) continue;
    l.checked = true;  // the test looked at the errors
    ++n;
  }
  return n;
}

std::vector<std::string> LogCapture::UncheckedErrors(const std::vector<std::string>& expectedFragments) const {
  std::vector<std::string> out;
  for (const auto& l : lines_) {
    if (l.level != LogLevel::Error || l.checked) continue;
    bool expected = false;
    // One matching fragment is enough; an empty one would excuse every error.
    for (const std::string& f : expectedFragments) expected = expected || l.text.find(f) != std::string::npos;
    if (!expected) out.push_back(l.text);
  }
  return out;
}

}  // namespace eng
