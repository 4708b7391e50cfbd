#pragma once
// A game run driven by a scenario, in-process: the world is set up as the runners set it up
// (device profile, screen, a fresh data directory, the scenes of the build), the scenario
// plays into it frame by frame, and the test looks at the world between frames. The statics
// the game keeps for a whole run are reset first, so each run starts like a fresh program.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "TestWorld.h"
#include "app/Options.h"
#include "app/Scenario.h"
#include "app/Setup.h"

namespace tabletop::test {

class ScenarioRun {
 public:
  // scene: where the run starts ("" = the first scene of the build); profile: a device profile;
  // language: the phone's system language ("" = the profile's), as --language gives it.
  ScenarioRun(const std::string& script, const std::string& scene = "Sandbox", const std::string& profile = "phone",
              const std::string& language = "") {
    static int run = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("tt-scenario-" + std::to_string(::getpid()) + "-" + std::to_string(run++));
    std::filesystem::remove_all(dir_);
    Options o;
    o.command = "run";
    o.scene = scene;
    o.profile = profile;
    o.language = language;
    o.dataDir = dir_.string();
    std::string error;
    ok = SetUpWorld(tw.world, o, error);
    EXPECT_TRUE(ok) << error;
    ScenarioParse p = ParseScenario(script);
    EXPECT_TRUE(p.errors.empty()) << p.errors.front();
    player_ = std::make_unique<ScenarioPlayer>(tw.world, std::move(p.commands));
  }
  ~ScenarioRun() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Plays frames up to and including `frame` (frame 1 is the first).
  void PlayTo(int64_t frame) {
    while (frame_ < frame) {
      ++frame_;
      player_->Before(frame_);
      tw.world.Step(1.0f / 60.0f);
    }
  }
  int64_t Frame() const { return frame_; }

  eng::test::TestWorld tw;
  eng::World& world = tw.world;
  bool ok = false;

 private:
  std::filesystem::path dir_;
  std::unique_ptr<ScenarioPlayer> player_;
  int64_t frame_ = 0;
};

}  // namespace tabletop::test
