#include "platform/window/VirtualDisplay.h"
#include <cstdio>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/core/Log.h"

namespace eng {

namespace {

struct Server {
  pid_t pid = -1;
  ~Server() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      int status = 0;
      waitpid(pid, &status, 0);
    }
  }
};

Server& TheServer() {
  static Server server;
  return server;
}

std::string FindXvfb() {
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
    std::string p = std::string(dir) + "/Xvfb";
    if (access(p.c_str(), X_OK) == 0) return p;
  }
  return {};
}

}  // namespace

bool StartedVirtualDisplay() { return TheServer().pid > 0; }

bool EnsureDisplay(std::string* error) {
  const char* display = std::getenv("DISPLAY");
  if (display != nullptr && *display != 0) return true;
  if (TheServer().pid > 0) return true;
  std::string xvfb = FindXvfb();
  if (xvfb.empty()) {
    if (error) *error = "no DISPLAY and no Xvfb installed";
    return false;
  }
  // A display number nobody uses: its socket and lock file are both absent.
  for (int n = 90 + static_cast<int>(getpid() % 200); n < 400; ++n) {
    std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
    std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
    if (std::filesystem::exists(socket) || std::filesystem::exists(lock)) continue;
    std::string name = ":" + std::to_string(n);
    // Unwritten output would otherwise be written twice: once more by the child's freopen.
    std::fflush(nullptr);
    const pid_t parent = getpid();
    pid_t pid = fork();
    if (pid < 0) break;
    if (pid == 0) {
      // The child: the server, quiet, and gone with the game however the game ends (a kill
      // included). The parent may have died before the signal was set: then go at once.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (getppid() != parent) _exit(0);
      freopen("/dev/null", "w", stdout);
      freopen("/dev/null", "w", stderr);
      execl(xvfb.c_str(), "Xvfb", name.c_str(), "-screen", "0", "1920x1200x24", "-nolisten", "tcp", "-noreset",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    // Wait for its socket (or its early death, e.g. a display taken meanwhile).
    for (int i = 0; i < 100; ++i) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        break;
      }
      if (std::filesystem::exists(socket)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (pid < 0) continue;
    if (!std::filesystem::exists(socket)) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
      continue;
    }
    TheServer().pid = pid;
    setenv("DISPLAY", name.c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    Log::Info("Display: started a virtual display " + name);
    return true;
  }
  if (error) *error = "could not start Xvfb";
  return false;
}

}  // namespace eng
