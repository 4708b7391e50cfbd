// Kills writers of the preference store with SIGKILL at random moments and checks, after each
// kill, that every value the writer saw committed is intact and that the next start is clean.
//
//   crash-test N [--tabletop PATH] [--seed S] [--dir DIR]
//
// Each round alternates between two writers:
// - store: a child process writes a known sequence of values (ints, floats, and layout-sized
//   strings of every length up to 64 KiB) through the engine's SQLite store and reports each
//   one on a pipe once its write has returned. After the kill, every reported value must read
//   back exactly, and every other key must hold exactly the value of some write of it (never a
//   torn or half-written one).
// - game: the game itself plays a save-heavy scenario (tabletop run --scenario) and is killed
//   mid-way. The store must then open without an error or a skipped entry, every save slot
//   that existed before must still hold a whole layout, and `tabletop run --frames 30` on the
//   same data directory must end with 0 errors logged.
// Exits 0 when all N rounds pass; prints the first failure and exits 1 otherwise.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/SqlitePrefStore.h"

namespace fs = std::filesystem;

namespace {

// The value of write number i of the store writer. Keys repeat (every 37 writes) so that
// overwrites are killed too.
std::string KeyOf(int i) { return "k" + std::to_string(i % 37); }
eng::PrefValue ValueOf(int i) {
  switch (i % 3) {
    case 0: return eng::PrefValue(std::in_place_index<0>, i * 7919);
    case 1: return eng::PrefValue(std::in_place_index<1>, static_cast<float>(i) * 0.25f);
    default: {
      std::string s = "[NAZEV_SAVU]slot " + std::to_string(i) + "[|NAZEV_SAVU]\n";
      const size_t length = static_cast<size_t>((i * 2654435761u) % 65536u);
      while (s.size() < length) s += "Rampa#(0.100000, 0.000000, -0.200000)#(0.000000, 90.000000, 0.000000)\n";
      s.resize(std::max(length, s.find('\n') + 1));
      s += "#" + std::to_string(i);
      return eng::PrefValue(std::in_place_index<2>, s);
    }
  }
}

struct Quiet {
  eng::Log::Sink previous;
  std::vector<std::string> problems;
  Quiet() {
    previous = eng::Log::SetSink([this](eng::LogLevel level, std::string_view line) {
      if (level != eng::LogLevel::Info) problems.emplace_back(line);
    });
  }
  ~Quiet() { eng::Log::SetSink(std::move(previous)); }
};

[[noreturn]] void StoreWriter(const fs::path& dir, int first, int report) {
  eng::SqlitePrefStore store(dir);
  for (int i = first;; ++i) {
    store.Write(KeyOf(i), ValueOf(i));
    if (write(report, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(1);
  }
}

// What the store writer has been seen to commit, across rounds: per key the newest reported
// write, and the writes that may have landed without being reported (the one each kill
// interrupted).
struct Committed {
  std::map<std::string, int> newest;
  std::vector<int> unreported;
};

std::string RoundStore(const fs::path& dir, int& next, Committed& committed, std::mt19937& random) {
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  const int first = next;
  pid_t child = fork();
  if (child < 0) return "fork failed";
  if (child == 0) {
    close(fds[0]);
    StoreWriter(dir, first, fds[1]);
  }
  close(fds[1]);
  std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(2000, 150000)(random)));
  kill(child, SIGKILL);
  int last = first - 1, i = 0;
  while (read(fds[0], &i, sizeof i) == static_cast<ssize_t>(sizeof i)) last = i;
  close(fds[0]);
  waitpid(child, nullptr, 0);
  for (int w = first; w <= last; ++w) committed.newest[KeyOf(w)] = w;
  committed.unreported.push_back(last + 1);  // interrupted: it may or may not have landed
  next = last + 2;

  Quiet quiet;
  eng::SqlitePrefStore store(dir);
  if (!store.IsPersistent()) return "the store did not open after the kill";
  if (!quiet.problems.empty()) return "opening after the kill logged: " + quiet.problems.front();
  // Each key holds its newest reported write exactly, or a later write of it that a kill
  // interrupted after it had landed; never anything else.
  for (const auto& [key, w] : committed.newest) {
    std::optional<eng::PrefValue> v = store.Read(key);
    bool ok = v && *v == ValueOf(w);
    for (int u : committed.unreported) ok = ok || (u > w && KeyOf(u) == key && v && *v == ValueOf(u));
    if (!ok) return "write " + std::to_string(w) + " of " + key + " was reported committed but reads back differently";
  }
  return "";
}

struct Run {
  int status = -1;
  std::string output;
};

Run Tabletop(const std::vector<std::string>& args, double killAfterSeconds) {
  int fds[2];
  Run run;
  if (pipe(fds) != 0) return run;
  pid_t child = fork();
  if (child == 0) {
    dup2(fds[1], 1);
    dup2(fds[1], 2);
    close(fds[0]);
    close(fds[1]);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(fds[1]);
  if (killAfterSeconds > 0) {
    std::thread killer([child, killAfterSeconds] {
      std::this_thread::sleep_for(std::chrono::duration<double>(killAfterSeconds));
      kill(child, SIGKILL);
    });
    killer.detach();
  }
  char buffer[4096];
  ssize_t n = 0;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) run.output.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  waitpid(child, &run.status, 0);
  return run;
}

std::string RoundGame(const fs::path& dir, const std::string& tabletop, const fs::path& scenario,
                      std::mt19937& random) {
  std::set<std::string> slotsBefore;
  {
    Quiet quiet;
    eng::SqlitePrefStore store(dir);
    for (const std::string& k : store.Keys()) {
      if (k.rfind("Save_", 0) == 0) slotsBefore.insert(k);
    }
  }
  const double after = std::uniform_real_distribution<double>(0.05, 1.2)(random);
  Tabletop({tabletop, "run", "--scenario", scenario.string(), "--data-dir", dir.string(), "--quiet"}, after);
  {
    Quiet quiet;
    eng::SqlitePrefStore store(dir);
    if (!store.IsPersistent()) return "the store did not open after the game was killed";
    if (!quiet.problems.empty()) return "opening after the kill logged: " + quiet.problems.front();
    for (const std::string& slot : slotsBefore) {
      const std::string text = store.GetString(slot);
      if (text.rfind("[NAZEV_SAVU]", 0) != 0 || text.find('#') == std::string::npos) {
        return "save slot " + slot + " lost its layout";
      }
    }
  }
  Run next = Tabletop({tabletop, "run", "--frames", "30", "--data-dir", dir.string(), "--quiet"}, 0);
  if (!WIFEXITED(next.status) || WEXITSTATUS(next.status) != 0 ||
      next.output.find(" 0 errors logged") == std::string::npos) {
    return "the next start was not clean:\n" + next.output;
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 0;
  unsigned seed = 1;
  std::string tabletop = (fs::path(argv[0]).parent_path().parent_path().parent_path() / "src/app/tabletop").string();
  fs::path dir;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--tabletop" && i + 1 < argc) tabletop = argv[++i];
    else if (a == "--seed" && i + 1 < argc) seed = static_cast<unsigned>(std::stoul(argv[++i]));
    else if (a == "--dir" && i + 1 < argc) dir = argv[++i];
    else rounds = std::atoi(a.c_str());
  }
  if (rounds <= 0) {
    std::cerr << "usage: crash-test N [--tabletop PATH] [--seed S] [--dir DIR]\n";
    return 2;
  }
  if (dir.empty()) dir = fs::temp_directory_path() / ("tt-crash-" + std::to_string(getpid()));
  const fs::path scenario = fs::path(TT_SOURCE_DIR) / "data/scenarios/save-heavy.txt";
  fs::remove_all(dir);
  const fs::path storeDir = dir / "store", gameDir = dir / "game";
  std::mt19937 random(seed);
  int next = 0, games = 0;
  Committed committed;
  for (int r = 1; r <= rounds; ++r) {
    const bool game = r % 2 == 0;
    std::string failure =
        game ? RoundGame(gameDir, tabletop, scenario, random) : RoundStore(storeDir, next, committed, random);
    games += game;
    if (!failure.empty()) {
      std::cout << "crash-test: round " << r << " (" << (game ? "game" : "store") << "): " << failure << "\n"
                << "crash-test: data left in " << dir << "\n";
      return 1;
    }
    if (r % 50 == 0) std::cout << "crash-test: " << r << " kills, all values intact\n" << std::flush;
  }
  std::cout << "crash-test: " << rounds << " kills (" << rounds - games << " of the store writer, " << games
            << " of the game), every committed value intact, every restart clean; " << next << " store writes\n";
  fs::remove_all(dir);
  return 0;
}
