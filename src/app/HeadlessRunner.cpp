/*
 * Plays a scripted or plain run of the game without a window and reports it on a stream.
 * RunHeadless redirects the log first, then reads the scenario, sets up the world and steps it
 * frame by frame. In each frame the scenario player acts first, pending downloads are waited for,
 * the world is stepped, and only then are pictures and video frames taken, so they show the result
 * of that frame. The log sink, the listeners and the callbacks share the function's local
 * variables by reference, so they are valid only while it runs.
 */
#include "app/HeadlessRunner.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/Scenario.h"
#include "app/Setup.h"
#include "platform/core/Log.h"
#include "platform/image/Image.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/render/FrameCost.h"
#include "platform/render/Texture.h"
#include "platform/services/Device.h"
#include "platform/services/Screenshots.h"
#include "platform/services/WebClient.h"
#include "platform/video/VideoEncoder.h"

namespace tabletop {

namespace {
// One frame of --video: opened on the first frame at the rendered size, at 1 / dt frames a
// second. False (told on out) when the file cannot be written.
bool AddVideoFrame(eng::World& world, const Options& options, const FrameRender& render,
                   std::unique_ptr<eng::VideoEncoder>& video, std::ostream& out) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  // An empty render function and one that returns false end the same way: the video cannot be
  // made.
  if (!render || !render(world, rgba, w, h)) {
    out << "tabletop: --video needs a renderer\n";
    return false;
  }
  if (!video) {
    std::string error;
    // Rounds to the nearest whole rate and never goes below 1: a dt of 0.0333 gives 30.03, which
    // becomes 30.
    const int fps = std::max(1, static_cast<int>(1.0f / options.dt + 0.5f));
    video = eng::VideoEncoder::Open(options.video, w, h, fps, &error);
    if (!video) {
      out << "tabletop: video " << options.video << ": " << error << '\n';
      return false;
    }
  }
  if (!video->AddFrame(rgba.data(), w, h)) {
    out << "tabletop: video " << options.video << ": " << video->Error() << '\n';
    return false;
  }
  return true;
}

// The frame takes the fixed frame time, or longer when the device's frame-cost model says that
// drawing what the world shows now takes longer (platform/render/FrameCost.h).
float FrameSeconds(eng::World& world, float dt) {
  const eng::FrameCostModel& model = world.Service<eng::Device>().Profile().frameCost;
  if (model.Empty()) return dt;
  // The model answers in milliseconds, dt is in seconds. With a dt of 0.0167, a frame estimated at
  // 25 ms takes 0.025 s, and one at 10 ms still takes 0.0167 s.
  return std::max(dt, eng::FrameMilliseconds(model, eng::MeasureWorkload(world)) / 1000.0f);
}
}  // namespace

int RunHeadless(const Options& options, std::ostream& out, const FrameCapture& capture, const FrameRender& render) {
  int errors = 0;
  eng::Log::Sink previous = eng::Log::SetSink([&](eng::LogLevel level, std::string_view line) {
    // Errors are counted and printed even with quiet set. Counting starts before the setup, so
    // errors logged there also lead to exit code 2.
    if (level == eng::LogLevel::Error) ++errors;
    if (!options.quiet || level == eng::LogLevel::Error) out << line << '\n';
  });
  // Puts the earlier sink back on every return path, because the one above refers to locals of
  // this function. It is declared before the world, so the world is destroyed first and whatever
  // it logs then still reaches a valid sink.
  struct RestoreSink {
    eng::Log::Sink sink;
    ~RestoreSink() { eng::Log::SetSink(std::move(sink)); }
  } restore{std::move(previous)};

  std::string scenarioText, scenarioError;
  if (!ReadScenario(options.demo, options.scenario, scenarioText, scenarioError)) {
    out << "tabletop: " << scenarioError << '\n';
    return 1;
  }
  ScenarioParse parsed = ParseScenario(scenarioText);
  // Script errors are printed but do not stop the run; the commands that were parsed are still
  // played.
  for (const std::string& e : parsed.errors) out << "scenario: " << e << '\n';

  eng::World world(options.seed);
  std::string error;
  if (!SetUpWorld(world, options, error)) {
    out << "tabletop: " << error << '\n';
    return 1;
  }
  // The game's own screenshots (the screenshot button) are drawn by the same offscreen renderer
  // and go to <data dir>/screenshots; at the screen's size (the renderer has no larger one).
  eng::Screenshots& screenshots = world.Service<eng::Screenshots>();
  screenshots.directory =
      ((options.dataDir.empty() ? eng::DefaultDataDirectory() : std::filesystem::path(options.dataDir)) / "screenshots")
          .string();
  if (capture) {
    screenshots.capture = [&world, &capture, dir = screenshots.directory](int) -> std::shared_ptr<eng::Texture> {
      std::error_code ec;
      std::filesystem::create_directories(dir, ec);
      // The capture function only writes files, so the picture takes a detour through a temporary
      // PNG that is decoded and deleted again. A failed capture or decode gives a null texture.
      const std::string docasny = dir + "/.capture.png";
      if (!capture(world, docasny)) return nullptr;
      eng::image::DecodeResult r = eng::image::DecodeFile(docasny);
      std::filesystem::remove(docasny, ec);
      if (!r.error.empty()) return nullptr;
      return eng::Texture::FromImage(std::move(r.image), "Screenshot");
    };
  }
  world.Scenes().sceneLoaded.AddListener([&](eng::Scene& s, eng::LoadSceneMode mode) {
    out << "frame " << world.GetTime().frameCount << ": scene \"" << s.Name() << "\" loaded"
        << (mode == eng::LoadSceneMode::Additive ? " (additive)" : "") << '\n';
  });

  ScenarioPlayer player(world, std::move(parsed.commands));
  std::vector<std::string> shots;
  // Paths are only collected here; the pictures are taken after the world has been stepped.
  player.onScreenshot = [&](const std::string& path) { shots.push_back(path); };
  player.onLog = [&](const std::string& text) {
    // Script commands run ahead of the step, when the world's count still stands at the previous
    // frame, hence the + 1.
    out << "frame " << world.GetTime().frameCount + 1 << ": " << text << '\n';
  };

  int64_t frames = options.frames;
  // Without an explicit frame count, a scripted run ends one frame after its last command: a last
  // command at frame 120 gives 121 frames.
  if (!options.framesGiven && (options.demo || !options.scenario.empty())) frames = player.LastFrame() + 1;
  std::unique_ptr<eng::VideoEncoder> video;
  int64_t frame = 0;
  for (frame = 1; frame <= frames; ++frame) {
    player.Before(frame);
    // A download started in one frame is delivered in the next, whatever the network's speed:
    // the run stays the same from one time to the next.
    if (eng::WebClient* web = world.FindService<eng::WebClient>(); web != nullptr && web->InFlight() > 0)
      web->WaitForTransfers(web->settings.timeoutSeconds);
    world.Step(FrameSeconds(world, options.dt));
    auto shoot = [&](const std::string& path) {
      std::error_code ec;
      std::filesystem::path parent = std::filesystem::path(path).parent_path();
      if (!parent.empty()) std::filesystem::create_directories(parent, ec);
      // A picture that cannot be written is reported, but the run goes on and the exit code stays
      // as it is.
      if (capture && capture(world, path)) out << "frame " << frame << ": screenshot " << path << '\n';
      else out << "frame " << frame << ": screenshot " << path << " not written (no renderer)\n";
    };
    for (const std::string& path : shots) shoot(path);
    shots.clear();
    if (!options.video.empty() && !AddVideoFrame(world, options, render, video, out)) return 1;
    if (frame == options.screenshotAt && !options.screenshot.empty()) shoot(options.screenshot);
    // Checked last, so the frame in which quitting was requested still gets its screenshots and
    // its video frame.
    if (player.QuitRequested() || world.App().QuitRequested()) break;
  }
  if (video) {
    // Closing can fail too, so the video counts as written only after this succeeds.
    if (!video->Close()) {
      out << "tabletop: video " << options.video << ": " << video->Error() << '\n';
      return 1;
    }
    out << "tabletop: video " << options.video << ", " << video->Frames() << " frames of " << video->Width() << " x "
        << video->Height() << '\n';
  }
  const eng::Scene* active = world.Scenes().ActiveScene();
  // A loop that runs to its end leaves frame one past the limit, while a break leaves it at the
  // last frame run. Of 300 frames the counter ends at 301 and 300 is printed; quitting in frame 42
  // prints 42.
  out << "tabletop: ran " << std::min(frame, frames) << " frames, " << world.GetTime().time
      << " s of game time, scene \"" << (active ? active->Name() : std::string("none")) << "\", " << errors
      << " errors logged\n";
  return errors > 0 ? 2 : 0;
}

}  // namespace tabletop
