/*
 * Checks web addresses and either records them or hands them to an external opener process. The
 * constructor routes the application's open-URL handler to Open, which asks IsOpenable first and
 * then acts according to mode. Started processes are kept by pid until OnEndOfFrame finds them
 * finished, so it has to run regularly to collect them.
 */
#include "platform/services/UrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"

extern char** environ;

namespace eng {

UrlOpener::UrlOpener(World& world) : world_(world) {
  world_.App().openUrlHandler = [this](const std::string& url) { Open(url); };
}

UrlOpener::~UrlOpener() {
  // The handler captured this, so it must go before the object does.
  world_.App().openUrlHandler = nullptr;
  // One last collection that does not wait: openers still running are left to run.
  OnEndOfFrame();
}

bool UrlOpener::IsOpenable(const std::string& url) {
  std::string lower(url.size(), '\0');
  std::transform(url.begin(), url.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  size_t hostStart = 0;
  if (lower.rfind("http://", 0) == 0) hostStart = 7;
  else if (lower.rfind("https://", 0) == 0) hostStart = 8;
  else return false;
  if (hostStart >= url.size() || url[hostStart] == '/') return false;  // no host
  return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
}

bool UrlOpener::Open(const std::string& url) {
  if (!IsOpenable(url)) {
    refused_.push_back(url);
    Log::Error("UrlOpener: refused, only http and https addresses are opened | " + url);
    return false;
  }
  if (mode == UrlOpenMode::Record) {
    opened_.push_back(url);
    Log::Info("UrlOpener: open (recorded) | " + url);
    return true;
  }
  // argv, not a command line: the address reaches the opener as one argument, untouched.
  std::string program = opener;
  // argv needs writable char pointers, hence local copies of both strings; they outlive the spawn
  // call.
  std::string arg = url;
  char* argv[] = {program.data(), arg.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Input and output go to /dev/null so the opener neither reads this program's terminal nor
  // prints to it; its error output is still inherited.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  // Returns an error number directly rather than through errno. Zero means the process was
  // started, not that a page was shown.
  const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    Log::Error("UrlOpener: cannot start " + opener + " | " + url);
    return false;
  }
  children_.push_back(pid);
  opened_.push_back(url);
  Log::Info("UrlOpener: open | " + url);
  return true;
}

void UrlOpener::OnEndOfFrame() {
  children_.erase(std::remove_if(children_.begin(), children_.end(),
                                 [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; }),
                  children_.end());
}

}  // namespace eng
