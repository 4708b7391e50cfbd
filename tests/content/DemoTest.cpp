// The demo, run in the same binary as the other content tests: the game's run-wide state
// (the first scene leaves "Init" once per run, ...) belongs to the world, so an earlier test's
// world leaves nothing behind.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <sstream>

#include "app/HeadlessRunner.h"
#include "app/Options.h"

using namespace tabletop;

// The demo is the program's main job: it must run to its end and show the whole road.
TEST(HeadlessRunner, DemoPlaysTheWholeSession) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tt-demo-" + std::to_string(::getpid()));
  std::string error;
  auto o = ParseOptions({"run", "--demo", "--quiet", "--data-dir", dir.string()}, error);
  ASSERT_TRUE(o);
  o->quiet = false;  // the road is on the log
  std::ostringstream out;
  EXPECT_EQ(RunHeadless(*o, out), 0) << out.str();
  const std::string road = out.str();
  for (const char* event :
       {"road: in the scene \"Menu\"", "road: in the scene \"Sandbox\"", "road: the table is tracked",
        "road: the floor stands on the table", "road: lap finished through the gate", "road: an object is selected",
        "Nahrano...", "road: 1 chaser on the floor", "road: the car is gone", "0 errors logged"}) {
    EXPECT_NE(road.find(event), std::string::npos) << event;
  }
  size_t first = road.find("road: a car stands on the floor");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(road.find("road: a car stands on the floor", first + 1), std::string::npos) << "a new car after the wreck";
  std::filesystem::remove_all(dir);
}
