// A long headless session of random play: placing objects and chasers, driving, selecting,
// saving and loading layouts, new cars. It samples the process's resident memory and the
// scene's object count and fails when either keeps growing.
//
//   soak FRAMES [--seed S] [--every N] [--write-play FILE]
//
// --write-play writes the generated session as a scenario, so `tabletop run --scenario FILE`
// replays it (with the road printed) to look into a failure.
// The play is generated from the seed (the same seed plays the same session) and fed through
// the scenario player, as a scripted player would. After a warm-up (the first tenth), the
// samples are cut into quarters; the session fails when the last quarter's mean is above the
// second quarter's by more than the allowance (objects: 50 % + 30; memory: 10 % + 24 MiB),
// which a bounded session never reaches and a leak of one object or a few KiB per action does.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Scenario.h"
#include "app/Setup.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {

double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The scripted session: the start-up, the table found, the floor and the car placed, then a
// random action every one to two seconds until the last frame.
std::string RandomPlay(int64_t frames, unsigned seed) {
  std::mt19937 random(seed);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  auto real = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };
  std::ostringstream s;
  s << "1 phone at 0 1.1 -0.3 look 0 0.45 0.33\n"
       "6 tap-ui Preskocit\n"          // the first launch's graphics benchmark
       "12 tap-ui GUI/Vyber VR/Bez\n"  // and its question for a phone viewer: none
       "40 tap-ui Hrat\n"
       "70 tap-ui UI/Uvod/Karta/OK\n"
       "80 phone sweep 0 0.75 0.05 0 0.45 0.3 0.08 2 8\n"
       "200 phone at 0 1.1 -0.3 look 0 0.45 0.33\n"
       "220 tap-ui UI/Objekty/Karta/Zavrit\n"
       "240 tap-room 0 0.45 0.3\n"
       "270 tap-ui UI/Hlavni Panel/Napoveda/OK\n"
       // Slot 3 keeps a layout of one ramp for the whole session: loading it is the reset
       // that keeps the number of placed objects bounded, as a player clearing the table.
       "280 tap-ui UI/Hlavni Panel/ObjektyTlacitko\n"
       "310 tap-ui UI/Objekty/Karta/RampaNizka\n"
       "320 tap-room -0.2 0.48 0.48\n"
       "360 tap-ui UI/Hlavni Panel/UlozitTlacitko\n"
       "380 tap-ui UI/Ulozit/Karta/Jmeno\n"
       "386 type  ramp\n"
       "392 tap-ui UI/Ulozit/Karta/Slot 3/UlozSlot3\n";
  const char* objects[] = {"RampaNizka", "RampaStrma", "Plosina", "Kostka", "Zed",
                           "Kuzel",      "Sud",        "Mic",     "Brana",  "Enemak"};
  auto floorPoint = [&] {
    std::ostringstream p;
    p.precision(3);
    p << std::fixed << real(-0.4f, 0.4f) << " 0.48 " << real(0.08f, 0.52f);
    return p.str();
  };
  int64_t f = 450;
  while (f < frames - 200) {
    const int slot = 1 + pick(2);  // slots 1 and 2 take the session's layouts
    switch (pick(8)) {
      case 0:
      case 1:  // place an object (a chaser among them)
        s << f << " tap-ui UI/Hlavni Panel/ObjektyTlacitko\n"
          << f + 30 << " tap-ui UI/Objekty/Karta/" << objects[pick(10)] << "\n"
          << f + 40 << " tap-room " << floorPoint() << "\n";
        break;
      case 2:  // drive forward or back, steering
        s << f << " drag-ui UI/Hlavni Panel/Ovladani UI/Slidery/Dopredu 0 " << (pick(2) ? 40 : -60) << " "
          << real(0.4f, 1.5f) << "\n"
          << f + 5 << " drag-ui UI/Hlavni Panel/Ovladani UI/Slidery/Strany " << (pick(2) ? 60 : -60) << " 0 "
          << real(0.3f, 1.0f) << "\n";
        break;
      case 3:  // select something, move it, confirm
        s << f << " tap-room " << floorPoint() << "\n"
          << f + 40 << " drag-ui Posun " << pick(80) - 40 << " " << pick(80) - 40 << " 0.4\n"
          << f + 80 << " tap-ui Potvrdit\n";
        break;
      case 4:  // save
        s << f << " tap-ui UI/Hlavni Panel/UlozitTlacitko\n"
          << f + 20 << " tap-ui UI/Ulozit/Karta/Jmeno\n"
          << f + 26 << " type  " << pick(100) << "\n"
          << f + 32 << " tap-ui UI/Ulozit/Karta/Slot " << slot << "/UlozSlot" << slot << "\n";
        break;
      case 5:
      case 6: {  // load (slot 3, the one ramp, as often as the others) and put the layout down
        const int from = pick(2) ? 3 : slot;
        s << f << " tap-ui UI/Hlavni Panel/UlozitTlacitko\n"
          << f + 30 << " tap-ui UI/Ulozit/Karta/Slot " << from << "/NactiSlot" << from << "\n"
          << f + 60 << " tap-ui UI/Hlavni Panel/Umisteni/PolozSem\n"
          << f + 62 << " tap-ui UI/Ulozit/Karta/Zpet\n";  // an empty slot leaves the card open
        break;
      }
      default:  // a tap on the floor: a new car when there is none
        s << f << " tap-room " << floorPoint() << "\n";
        break;
    }
    f += 100 + pick(60);
  }
  return s.str();
}

double Mean(const std::vector<double>& v, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += v[i];
  return to > from ? sum / static_cast<double>(to - from) : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
  int64_t frames = 0;
  unsigned seed = 1;
  int64_t every = 1000;
  std::string playFile;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--seed" && i + 1 < argc) seed = static_cast<unsigned>(std::stoul(argv[++i]));
    else if (a == "--every" && i + 1 < argc) every = std::max<int64_t>(1, std::stoll(argv[++i]));
    else if (a == "--write-play" && i + 1 < argc) playFile = argv[++i];
    else frames = std::atoll(a.c_str());
  }
  if (frames < 2000) {
    std::cerr << "usage: soak FRAMES (at least 2000) [--seed S] [--every N]\n";
    return 2;
  }
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tt-soak-" + std::to_string(getpid()));
  int errors = 0, warnings = 0;
  std::vector<std::string> warningKinds;  // the first few distinct warnings, for the summary
  eng::Log::Sink previous = eng::Log::SetSink([&](eng::LogLevel level, std::string_view line) {
    if (level == eng::LogLevel::Error) {
      if (++errors <= 5) std::cout << "soak: error: " << line << "\n";
    } else if (level == eng::LogLevel::Warning) {
      ++warnings;
      const std::string text(line);
      if (std::find(warningKinds.begin(), warningKinds.end(), text) == warningKinds.end() && warningKinds.size() < 8) {
        warningKinds.push_back(text);
      }
    }
  });

  tabletop::Options options;
  options.command = "run";
  options.dataDir = dir.string();
  options.seed = seed;
  std::vector<double> objects, memory;
  {
    eng::World world(seed);
    std::string error;
    if (!tabletop::SetUpWorld(world, options, error)) {
      std::cout << "soak: " << error << "\n";
      return 1;
    }
    const std::string text = RandomPlay(frames, seed);
    if (!playFile.empty()) std::ofstream(playFile) << "1 road on\n" << text;
    tabletop::ScenarioParse play = tabletop::ParseScenario(text);
    tabletop::ScenarioPlayer player(world, std::move(play.commands));
    for (int64_t frame = 1; frame <= frames; ++frame) {
      player.Before(frame);
      world.Step(1.0f / 60.0f);
      if (frame % every == 0) {
        objects.push_back(static_cast<double>(world.AllObjects().size()));
        memory.push_back(ResidentMiB());
      }
      if (frame == frames) {
        // The most common object names at the end: where a growth lives.
        std::map<std::string, int> census;
        for (eng::SceneObject* o : world.AllObjects()) ++census[o->Name()];
        std::vector<std::pair<int, std::string>> most;
        for (const auto& [name, count] : census) most.emplace_back(count, name);
        std::sort(most.rbegin(), most.rend());
        std::cout << "soak: most common objects at the end:";
        for (size_t i = 0; i < most.size() && i < 8; ++i) std::cout << " " << most[i].second << " x" << most[i].first;
        std::cout << "\n";
      }
      if (frame % (every * 100) == 0) {
        std::cout << "soak: frame " << frame << ", " << objects.back() << " objects, " << memory.back() << " MiB\n"
                  << std::flush;
      }
    }
  }
  eng::Log::SetSink(std::move(previous));
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);

  const size_t n = objects.size(), start = n / 10, quarter = (n - start) / 4;
  const double objectsEarly = Mean(objects, start + quarter, start + 2 * quarter);
  const double objectsLate = Mean(objects, start + 3 * quarter, n);
  const double memoryEarly = Mean(memory, start + quarter, start + 2 * quarter);
  const double memoryLate = Mean(memory, start + 3 * quarter, n);
  const double objectsMax = *std::max_element(objects.begin(), objects.end());
  const double memoryMax = *std::max_element(memory.begin(), memory.end());
  std::printf(
      "soak: %lld frames, %zu samples; objects %.0f -> %.0f (max %.0f); memory %.1f -> %.1f MiB (max %.1f); "
      "%d errors, %d warnings logged\n",
      static_cast<long long>(frames), n, objectsEarly, objectsLate, objectsMax, memoryEarly, memoryLate, memoryMax,
      errors, warnings);
  for (const std::string& w : warningKinds) std::printf("soak: a warning seen: %s\n", w.c_str());
  bool ok = errors == 0;
  if (objectsLate > objectsEarly * 1.5 + 30) {
    std::printf("soak: FAIL: the object count keeps growing\n");
    ok = false;
  }
  if (memoryLate > memoryEarly * 1.1 + 24) {
    std::printf("soak: FAIL: memory keeps growing\n");
    ok = false;
  }
  if (errors > 0) std::printf("soak: FAIL: errors were logged\n");
  return ok ? 0 : 1;
}
