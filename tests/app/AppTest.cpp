// The command line, scenario scripts and the headless runner end to end.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestWorld.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/Recorder.h"
#include "app/Scenario.h"
#include "platform/ar/ArPlatform.h"
#include "platform/input/Input.h"

using namespace tabletop;

// A table of accepted and refused command lines comes first, then the values that accepted ones
// parse to. Refusals are matched by a fragment of the message, so the rest of the wording can
// change, but the fragments have to stay.
TEST(Options, CommandLines) {
  // errorFragment is compared only when ok is false, so accepted rows leave it empty.
  struct Case {
    std::vector<std::string> args;
    bool ok;
    std::string errorFragment;
  };
  const Case cases[] = {
      {{"run"}, true, ""},
      {{"run", "--frames", "10", "--dt", "0.02", "--seed", "7", "--profile", "tablet"}, true, ""},
      {{"play", "--landscape", "--scene", "Menu"}, true, ""},
      {{"play", "--demo", "--unpaced"}, true, ""},
      {{"run", "--demo", "--unpaced"}, false, "--unpaced is for play"},
      {{"run", "--frames", "-3"}, false, "whole number"},
      {{"run", "--frames"}, false, "needs a value"},
      {{"run", "--dt", "0"}, false, "--dt"},
      {{"run", "--dt", "abc"}, false, "--dt"},
      {{"run", "--wat"}, false, "unknown option"},
      {{"run", "--demo", "--language", "cs"}, true, ""},
      {{"play", "--language", "Japanese"}, true, ""},
      {{"run", "--language", "xx"}, false, "--language takes"},
      {{"run", "--language", "czech"}, false, "--language takes"},
      {{"run", "--language"}, false, "needs a value"},
      {{"fly"}, false, "unknown command"},
      {{}, false, "usage"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto o = ParseOptions(c.args, error);
    // The last argument names the failing row. The row with no arguments has none, and calling
    // back() on an empty vector is undefined, hence the check.
    EXPECT_EQ(o.has_value(), c.ok) << (c.args.empty() ? "" : c.args.back());
    if (!c.ok) {
      EXPECT_NE(error.find(c.errorFragment), std::string::npos) << error;
    }
  }
  std::string error;
  // --at is left out on purpose, so screenshotAt has to come from --frames, here 10.
  auto o = ParseOptions({"run", "--frames", "10", "--dt", "0.02", "--seed", "7", "--screenshot", "a.png"}, error);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->frames, 10);
  EXPECT_FLOAT_EQ(o->dt, 0.02f);
  EXPECT_EQ(o->seed, 7u);
  EXPECT_EQ(o->screenshotAt, 10) << "a screenshot without --at is taken at the last frame";
  EXPECT_EQ(o->language, "") << "the profile's language";
  // A code stands for the language's name, which the device profile carries.
  for (const auto& [given, name] :
       {std::pair{"ru", "Russian"}, std::pair{"zh", "Chinese"}, std::pair{"Czech", "Czech"}}) {
    // "ru" and "zh" are turned into names, while the full name "Czech" passes through as given.
    // Names are matched with their case: the table above has "czech" refused.
    o = ParseOptions({"run", "--language", given}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->language, name);
  }
}

// Seven lines go in: one comment, three good commands and three bad lines. The good ones are
// written for frames 5, 2 and 7 and must come out as 2, 5, 7. The bad ones have a frame that is no
// number, a touch without its position, and frame 0, which is refused because frames count from 1.
TEST(Scenario, ParsesSortsAndReportsBadLines) {
  ScenarioParse p = ParseScenario(
      "# comment\n"
      "5 key down Space\n"
      "2 tap 100 200   # trailing comment\n"
      "x touch down 0 1 2\n"
      "3 touch down 0\n"
      "0 quit\n"
      "7 quit\n");
  // ASSERT rather than EXPECT, because the checks below index into the list and would read past
  // its end if it were shorter.
  ASSERT_EQ(p.commands.size(), 3u);
  EXPECT_EQ(p.commands[0].frame, 2);
  EXPECT_EQ(p.commands[0].words[0], "tap");
  EXPECT_EQ(p.commands[1].frame, 5);
  EXPECT_EQ(p.commands[2].words[0], "quit");
  ASSERT_EQ(p.errors.size(), 3u);
  // Line numbers count comment lines too: "x touch down" is the third command but the fourth line
  // of the text. Errors keep the order of the text.
  EXPECT_NE(p.errors[0].find("line 4"), std::string::npos);
  EXPECT_NE(p.errors[1].find("line 5"), std::string::npos);
}

TEST(Scenario, PlaysTouchesAndKeysIntoTheInputSnapshot) {
  eng::test::TestWorld t;
  ScenarioParse p = ParseScenario("1 tap 100 200\n2 press Space\n4 quit\n");
  ScenarioPlayer player(t.world, p.commands);
  auto& input = t.world.Service<eng::Input>();
  std::vector<std::string> seen;
  // Before has to come ahead of Step: it feeds the frame's commands to the input, and Step turns
  // them into the snapshot read below. Quit is tested at the top of the loop, so frame 4, which
  // asks for it, is still stepped and recorded.
  for (int64_t frame = 1; frame <= 4 && !player.QuitRequested(); ++frame) {
    player.Before(frame);
    t.world.Step(1.0f / 60);
    std::string s = std::to_string(frame) + ":";
    // The phase is written as its enum number, so the expected strings below depend on the order
    // of the enumerators. One tap lasts three frames: 0 in frame 1, 2 in frame 2 and 3 in frame 3.
    for (const eng::Touch& touch : input.Touches()) s += " touch" + std::to_string(static_cast<int>(touch.phase));
    // KeyPressed holds only for the frame in which the key goes down, so "space" shows in frame 2
    // and not in frame 3.
    if (input.KeyPressed(eng::Key::Space)) s += " space";
    seen.push_back(s);
  }
  EXPECT_TRUE(player.QuitRequested());
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], "1: touch0");        // began
  EXPECT_EQ(seen[1], "2: touch2 space");  // stationary
  EXPECT_EQ(seen[2], "3: touch3");        // ended, still listed in its frame
  EXPECT_EQ(seen[3], "4:");
}

TEST(HeadlessRunner, RunsTheFirstSceneAndReportsSetupErrors) {
  // The process id in the name keeps test processes running side by side out of each other's data.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tt-app-" + std::to_string(::getpid()));
  std::string error;
  auto o = ParseOptions({"run", "--frames", "5", "--data-dir", dir.string()}, error);
  ASSERT_TRUE(o);
  std::ostringstream out;
  EXPECT_EQ(RunHeadless(*o, out), 0) << out.str();
  EXPECT_NE(out.str().find("ran 5 frames"), std::string::npos) << out.str();

  // The parser accepts a profile name it cannot match; the runner is what refuses it, with exit
  // code 1 and the name in its output.
  o = ParseOptions({"run", "--profile", "no-such-device", "--data-dir", dir.string()}, error);
  std::ostringstream bad;
  EXPECT_EQ(RunHeadless(*o, bad), 1);
  EXPECT_NE(bad.str().find("no-such-device"), std::string::npos);
  std::filesystem::remove_all(dir);
}

// --video: every frame through the runner's renderer into the file; a file that cannot be a
// video stops the run as a setup error.
TEST(HeadlessRunner, VideoTakesEveryFrame) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tt-app-video-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // Stands in for a real renderer. Each frame is 64 x 48 pixels of 4 bytes, 12288 in all, filled
  // with one value that grows with the frame count: count 6 gives 60. The cast to a byte would
  // wrap from count 26 on, well beyond the six frames run here.
  FrameRender render = [](eng::World& world, std::vector<uint8_t>& rgba, int& w, int& h) {
    w = 64;
    h = 48;
    rgba.assign(static_cast<size_t>(w * h * 4), static_cast<uint8_t>(world.GetTime().frameCount * 10));
    return true;
  };
  std::string error;
  auto o =
      ParseOptions({"run", "--frames", "6", "--data-dir", dir.string(), "--video", (dir / "v.mp4").string()}, error);
  ASSERT_TRUE(o) << error;
  std::ostringstream out;
  EXPECT_EQ(RunHeadless(*o, out, {}, render), 0) << out.str();
  EXPECT_NE(out.str().find("6 frames of 64 x 48"), std::string::npos) << out.str();
  EXPECT_GT(std::filesystem::file_size(dir / "v.mp4"), 0u);

  // Parsing does not look at the extension. The runner refuses .gif when it sets up the video, so
  // this is exit code 1 and not a parse error.
  o = ParseOptions({"run", "--frames", "6", "--data-dir", dir.string(), "--video", (dir / "v.gif").string()}, error);
  std::ostringstream bad;
  EXPECT_EQ(RunHeadless(*o, bad, {}, render), 1);
  EXPECT_NE(bad.str().find(".mp4 or .webm"), std::string::npos) << bad.str();
  std::ostringstream none;
  o = ParseOptions({"run", "--frames", "2", "--data-dir", dir.string(), "--video", (dir / "w.mp4").string()}, error);
  EXPECT_EQ(RunHeadless(*o, none), 1) << "no renderer, no video";
  std::filesystem::remove_all(dir);
}

// What the recorder writes is a scenario that plays the same input back, floats exactly.
TEST(ScenarioRecorder, WritesWhatTheScenarioPlayerPlaysBack) {
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("tt-rec-" + std::to_string(::getpid()) + ".txt");
  eng::test::TestWorld rec;
  {
    // The block ends the recorder's life before the file is read back below. The observer holds a
    // reference to r, so input may reach this world only inside the block.
    ScenarioRecorder r(rec.world, file.string());
    ASSERT_TRUE(r.Ok());
    eng::InputSource& in = rec.world.Service<eng::Input>().Source();
    in.observer = [&r](const eng::InputEvent& e) { r.Event(e); };
    // 100.125 is exact in binary and 200.3 is not. The second is therefore written as 200.300003,
    // enough digits to read back as the same float.
    in.TouchDown(0, {100.125f, 200.3f});
    in.KeyDown(eng::Key::Space);
    eng::ArPlatform::Get(rec.world).SetDevicePose({{0.1f, 1.2f, -0.3f}, eng::Quat::Euler(30, 10, 0)});
    r.Phone(eng::ArPlatform::Get(rec.world).DevicePose());  // as the window records it
    // A step moves the recording on by a frame. What came before it belongs to frame 1 (touch,
    // key, phone), the move and the text to frame 2, and the two releases after the second step to
    // frame 3: seven commands.
    rec.world.Step(1.0f / 60);
    in.TouchMove(0, {110.7f, 205.0f});
    // The space matters: typed text has to come back whole in the command's text, not split into
    // words.
    in.TypeText("a b");
    rec.world.Step(1.0f / 60);
    in.TouchUp(0, {110.7f, 205.0f});
    in.KeyUp(eng::Key::Space);
  }
  std::ifstream f(file);
  std::stringstream text;
  text << f.rdbuf();
  ScenarioParse p = ParseScenario(text.str());
  EXPECT_TRUE(p.errors.empty());
  ASSERT_EQ(p.commands.size(), 7u) << text.str();
  EXPECT_EQ(p.commands[0].frame, 1);
  EXPECT_EQ(p.commands[0].words, (std::vector<std::string>{"touch", "down", "0", "100.125", "200.300003"}));
  EXPECT_EQ(p.commands[3].frame, 2);
  EXPECT_EQ(p.commands[4].text, "a b");
  EXPECT_EQ(p.commands[6].frame, 3);

  // A second world that has seen no input, so what it shows can come only from the played
  // commands.
  eng::test::TestWorld play;
  ScenarioPlayer player(play.world, p.commands);
  // Only frame 1 is played, so the touch is still where it went down, before the recorded move to
  // 110.7, 205.
  player.Before(1);
  play.world.Step(1.0f / 60);
  const eng::Touch* t = play.world.Service<eng::Input>().FindTouch(0);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->position, (eng::Vec2{100.125f, 200.3f})) << "positions read back exactly";
  EXPECT_TRUE(play.world.Service<eng::Input>().KeyPressed(eng::Key::Space));
  // The recording sets the phone's pose only in frame 1, so its final pose can be compared with
  // the playback after one frame.
  EXPECT_EQ(eng::ArPlatform::Get(play.world).DevicePose(), eng::ArPlatform::Get(rec.world).DevicePose());
  std::filesystem::remove(file);
}

TEST(Options, RefusesWhatItWouldIgnoreOrCut) {
  struct Case {
    std::vector<std::string> args;
    std::string errorFragment;
  };
  // The first two rows are numbers too large for their option: 4294967296 is one more than 32 bits
  // hold and would wrap to seed 0. The others are options that have no effect with the given
  // command, or that contradict each other.
  const Case cases[] = {
      {{"run", "--seed", "4294967296"}, "--seed takes at most 4294967295"},
      {{"run", "--frames", "9223372036854775807"}, "--frames takes at most"},
      {{"run", "--at", "5"}, "--at goes with --screenshot"},
      {{"run", "--record", "x.txt"}, "--record"},
      {{"play", "--frames", "10"}, "--frames is for run"},
      {{"play", "--screenshot", "a.png"}, "--screenshot is for run"},
      {{"run", "--demo", "--scenario", "a.txt"}, "give one"},
  };
  for (const Case& c : cases) {
    std::string error;
    // Every row has at least two arguments, so args[1] exists and names the option at fault.
    EXPECT_FALSE(ParseOptions(c.args, error).has_value()) << c.args[1];
    EXPECT_NE(error.find(c.errorFragment), std::string::npos) << error;
  }
  std::string error;
  // The largest seed is still accepted, and an explicit --at 3 takes the place of the last-frame
  // default.
  auto o = ParseOptions({"run", "--seed", "4294967295", "--screenshot", "a.png", "--at", "3"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->seed, 4294967295u);
  EXPECT_EQ(o->screenshotAt, 3);
}

TEST(Scenario, RefusesHostileNumbersWithTheirLine) {
  // The highest frame a line may name is 100000000. One more is refused, and so is the largest
  // 64-bit number, while the last line sits exactly on the limit and stays.
  ScenarioParse p = ParseScenario(
      "9223372036854775807 quit\n"
      "100000001 quit\n"
      "100000000 quit\n");
  ASSERT_EQ(p.errors.size(), 2u);
  EXPECT_NE(p.errors[0].find("line 1"), std::string::npos);
  EXPECT_NE(p.errors[1].find("line 2"), std::string::npos);
  ASSERT_EQ(p.commands.size(), 1u);
  EXPECT_EQ(p.commands[0].frame, 100000000);

  // Lines of the game's own commands whose numbers are no finger, no position or no sweep a
  // hand makes are refused with their line number, in the sandbox where they would act.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tt-hostile-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    // The inner block closes the stream, so the whole script is on disk before the runner opens
    // it.
    std::ofstream f(dir / "s.txt");
    f << "10 tap-room 0 0.45 0 1e30\n"
         "10 tap-room 0 0.45 0 nan\n"
         "10 tap-room nan 0.45 0\n"
         "11 phone sweep 0 0.75 0.05 0 0.45 0.3 0.08 0 60\n"
         "11 phone sweep 0 0.75 0.05 0 0.45 0.3 0.08 nan 60\n"
         "11 phone sweep 0 0.75 0.05 0 0.45 0.3 0.08 1e-5 60\n"
         "11 phone sweep 0 0.75 0.05 0 0.45 0.3 0.08 2 inf\n"
         "12 tap-room 0 0.45 0 3\n";
  }
  std::string error;
  // 14 frames reach past frame 12, the last one in the script, so every line gets its turn.
  auto o = ParseOptions({"run", "--scene", "Sandbox", "--scenario", (dir / "s.txt").string(), "--data-dir",
                         (dir / "data").string(), "--frames", "14"},
                        error);
  ASSERT_TRUE(o) << error;
  std::ostringstream out;
  RunHeadless(*o, out);
  for (int line = 1; line <= 7; ++line) {
    EXPECT_NE(out.str().find("scenario line " + std::to_string(line) + ":"), std::string::npos) << line << "\n"
                                                                                                << out.str();
  }
  EXPECT_EQ(out.str().find("scenario line 8:"), std::string::npos) << "finger 3 is a finger";
  std::filesystem::remove_all(dir);
  // The same limit without a script: 1e-5 and 0 as the second-last argument give an empty path, 2
  // gives a usable one.
  EXPECT_TRUE(eng::ArDevicePath::Sweep({0, 1, 0}, {0, 0, 1}, 0.1f, 1e-5f, 60).Empty());
  EXPECT_TRUE(eng::ArDevicePath::Sweep({0, 1, 0}, {0, 0, 1}, 0.1f, 0.0f, 60).Empty());
  EXPECT_FALSE(eng::ArDevicePath::Sweep({0, 1, 0}, {0, 0, 1}, 0.1f, 2.0f, 6).Empty());
}

TEST(Scenario, ADirectoryIsNoScenario) {
  std::string text, error;
  // A directory exists, so a check for existence alone would let it through.
  EXPECT_FALSE(ReadScenario(false, std::filesystem::temp_directory_path().string(), text, error));
  EXPECT_NE(error.find("not a file"), std::string::npos) << error;
}

// Headless, the benchmark measures each profile's modelled frame cost: the choice differs
// between profiles and is the same on every run of one profile.
TEST(HeadlessRunner, TheFirstLaunchBenchmarkPicksALevelPerProfile) {
  struct Case {
    const char* profile;
    const char* result;  // what the road shows, or nullptr: every measured level failed
    const char* level;
  };
  // The tablet stands twice, the second time after other profiles have run, to show that its
  // result repeats.
  const Case cases[] = {{"phone", "Benchmark nastavuji [5]", "5"},
                        {"tablet", "Benchmark nastavuji [4]", "4"},
                        {"phone-nogyro", "Benchmark nastavuji [3]", "3"},
                        {"phone-noar", nullptr, "0"},
                        {"tablet", "Benchmark nastavuji [4]", "4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tt-bench-" + std::to_string(::getpid()) + "-" + c.profile);
    // The benchmark belongs to a first launch, so the directory must hold no earlier data. Both
    // tablet rows use the same name, and a run that stopped at an ASSERT leaves its directory
    // behind.
    std::filesystem::remove_all(dir);
    std::string error;
    auto o = ParseOptions({"run", "--profile", c.profile, "--frames", "900", "--data-dir", dir.string()}, error);
    ASSERT_TRUE(o) << error;
    std::ostringstream out;
    EXPECT_EQ(RunHeadless(*o, out), 0) << out.str();
    const std::string road = out.str();
    EXPECT_NE(road.find("scene \"Benchmark\" loaded"), std::string::npos);
    // Then the menu, or on a first launch of a phone with a gyroscope the phone-viewer choice.
    EXPECT_TRUE(road.find("scene \"Menu\" loaded") != std::string::npos ||
                road.find("scene \"InitVR\" loaded") != std::string::npos)
        << "the benchmark hands over to the next scene";
    if (c.result) EXPECT_NE(road.find(c.result), std::string::npos) << road;
    else EXPECT_EQ(road.find("Benchmark nastavuji"), std::string::npos) << road;
    // This line is expected for every profile, also for phone-noar, where no benchmark result is
    // shown.
    EXPECT_NE(road.find(std::string("KvalitaManager: Stupen [")), std::string::npos);
    std::filesystem::remove_all(dir);
    (void)c.level;
  }
}
