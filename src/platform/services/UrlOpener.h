#pragma once
// Opening web pages. Only http and https addresses are opened; anything else (file:, intent:,
// javascript:, ...) and addresses with spaces or control characters are refused and logged.
// In Launch mode the system's opener (xdg-open) is started with the address as its one
// argument, without a shell; in Record mode (the default: tests and the headless runner) the
// address is only recorded and logged. The service installs itself as the application's
// open-URL handler, so Application::OpenURL goes through it.
#include <sys/types.h>
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace eng {

enum class UrlOpenMode { Record, Launch };

class UrlOpener : public WorldService {
 public:
  explicit UrlOpener(World& world);
  ~UrlOpener() override;
  UrlOpener(const UrlOpener&) = delete;
  UrlOpener& operator=(const UrlOpener&) = delete;

  UrlOpenMode mode = UrlOpenMode::Record;
  std::string opener = "xdg-open";  // looked up on PATH

  // True when the address was accepted (recorded, or the opener started).
  bool Open(const std::string& url);
  static bool IsOpenable(const std::string& url);

  const std::vector<std::string>& Opened() const { return opened_; }
  const std::vector<std::string>& Refused() const { return refused_; }

  // Collects finished opener processes.
  void OnEndOfFrame() override;

 private:
  World& world_;
  std::vector<std::string> opened_;
  std::vector<std::string> refused_;
  std::vector<pid_t> children_;
};

}  // namespace eng
