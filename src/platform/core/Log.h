#pragma once
// The one log sink. Lines go to stderr by default; tests and tools can replace the sink.
// Logging never throws and never stops the program.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view line) { Write(LogLevel::Info, line); }
  static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  static void Error(std::string_view line) { Write(LogLevel::Error, line); }
  static void Write(LogLevel level, std::string_view line);

  // Replaces the sink; returns the previous one. An empty sink restores stderr.
  static Sink SetSink(Sink sink);
  // Lines below this level are dropped (default: Info, everything is written).
  static void SetMinimumLevel(LogLevel level);
};

// Collects every line written while it lives (and still forwards nothing): for tests.
// A line that Contains or Count has matched is marked as checked: the test fixture treats an
// error line it checked as one it expected (see tests/support/TestWorld.h).
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
    mutable bool checked = false;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return lines_; }
  // True when some line contains the fragment.
  bool Contains(std::string_view fragment) const;
  int Count(std::string_view fragment) const;
  // Also marks every error line as checked.
  int ErrorCount() const;
  // Error lines that no Contains / Count matched and that contain none of the fragments.
  std::vector<std::string> UncheckedErrors(const std::vector<std::string>& expectedFragments) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  Log::Sink previous_;
};

}  // namespace eng
