// The private X server started for offscreen pictures never outlives the game.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/window/VirtualDisplay.h"

namespace {

// The state letter of /proc/PID/stat ('Z' for a zombie), or 0 once the process is gone.
char ProcessState(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return 0;
  size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : 0;
}

pid_t ParentOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return 0;
  size_t close = line.rfind(')');
  if (close == std::string::npos) return 0;
  char state = 0;
  int ppid = 0;
  if (sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) != 2) return 0;
  return ppid;
}

pid_t ChildOf(pid_t parent) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    pid_t pid = std::stoi(name);
    if (ParentOf(pid) == parent) return pid;
  }
  return 0;
}

}  // namespace

TEST(VirtualDisplay, TheServerEndsWithAKilledGame) {
  // The "game" is a fork of this process: it must start a server of its own.
  if (eng::StartedVirtualDisplay())
    GTEST_SKIP() << "this process already runs a virtual display (ctest runs each test alone)";
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t game = fork();
  ASSERT_GE(game, 0);
  if (game == 0) {
    close(fds[0]);
    unsetenv("DISPLAY");
    std::string error;
    char ok = eng::EnsureDisplay(&error) && eng::StartedVirtualDisplay() ? '1' : '0';
    if (write(fds[1], &ok, 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  close(fds[1]);
  char ok = 0;
  ASSERT_EQ(read(fds[0], &ok, 1), 1);
  close(fds[0]);
  pid_t server = ChildOf(game);
  kill(game, SIGKILL);
  waitpid(game, nullptr, 0);
  ASSERT_EQ(ok, '1') << "the game could not start its virtual display";
  ASSERT_GT(server, 0);
  // The kernel signals the server when the game dies; it then needs a moment to exit.
  char state = ProcessState(server);
  for (int i = 0; i < 200 && state != 0 && state != 'Z'; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    state = ProcessState(server);
  }
  EXPECT_TRUE(state == 0 || state == 'Z') << "the server is still running after the game was killed";
  if (state != 0 && state != 'Z') kill(server, SIGKILL);
}
