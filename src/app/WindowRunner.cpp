#include "app/WindowRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <thread>

#include "app/Recorder.h"
#include "app/Scenario.h"
#include "app/Setup.h"
#include "content/Content.h"
#include "input/OvladaniJoystick.h"
#include "platform/ar/ArPlane.h"
#include "platform/ar/ArPlatform.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SdlAudioOutput.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/render/Screen.h"
#include "platform/services/AdvertSdk.h"
#include "platform/image/Image.h"
#include "platform/render/Texture.h"
#include "platform/services/Screenshots.h"
#include "platform/services/UrlOpener.h"
#include "platform/video/VideoEncoder.h"
#include "platform/services/WebClient.h"
#include "platform/gl/GlRenderer.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Offscreen.h"
#include "platform/window/Window.h"
#include "platform/window/WindowInput.h"

namespace tabletop {

std::string OverlayText(eng::World& world, double frameMs) {
  std::ostringstream s;
  s.setf(std::ios::fixed);
  s.precision(1);
  s << "frame " << world.GetTime().frameCount << "  " << frameMs << " ms (" << (frameMs > 0 ? 1000.0 / frameMs : 0.0)
    << " fps)\n";
  if (eng::ArPlatform* ar = world.FindService<eng::ArPlatform>()) {
    int planes = 0, tracked = 0;
    for (eng::ArPlane* p : world.FindObjectsOfType<eng::ArPlane>(true)) {
      ++planes;
      if (p->GetTrackingState() == eng::TrackingState::Tracking) ++tracked;
    }
    s << "AR " << eng::ToString(ar->SessionState()) << ", tracking " << eng::ToString(ar->SessionTrackingState()) << "\n";
    s << "planes " << planes << " (" << tracked << " tracked)";
  } else {
    s << "no AR platform";
  }
  // The game's one control value (keys, touch joysticks, buttons, gyroscope), when it is there.
  if (const OvladaniJoystick* joystick = OvladaniJoystick::instance.Get()) {
    const eng::Vec2 v = joystick->VysledekJoysticku();
    s.precision(2);
    s << "\ncontrol " << v.x << " " << v.y;
  }
  return s.str();
}

eng::ArPose MovedPhone(eng::ArPose pose, const eng::PhoneMotion& m) {
  eng::Vec3 fwd = pose.rotation * eng::Vec3::Forward();
  float pitch = std::asin(std::clamp(-fwd.y, -1.0f, 1.0f)) * eng::kRad2Deg;
  float yaw = std::atan2(fwd.x, fwd.z) * eng::kRad2Deg;
  // What is left of the rotation once yaw and pitch are taken out is the turn about the view
  // axis (Euler order: Z first, so roll is about the phone's own forward).
  float roll = (eng::Quat::Inverse(eng::Quat::Euler(pitch, yaw, 0)) * pose.rotation).EulerAngles().z;
  yaw += m.yawDegrees;
  pitch = std::clamp(pitch + m.pitchDegrees, -85.0f, 85.0f);
  pose.rotation = eng::Quat::Euler(pitch, yaw, roll);
  pose = pose.Rolled(m.rollDegrees);
  eng::Vec3 flatMove = eng::Quat::Euler(0, yaw, 0) * eng::Vec3{m.move.x, 0, m.move.z};
  pose.position += flatMove + eng::Vec3{0, m.move.y, 0};
  return pose;
}

namespace {

void MovePhone(eng::ArPlatform& ar, const eng::PhoneMotion& m) {
  if (m.Any()) ar.SetDevicePose(MovedPhone(ar.DevicePose(), m));
}

// The next way of holding the phone for a quarter turn to the left.
eng::ScreenOrientation QuarterTurn(eng::ScreenOrientation o) {
  switch (o) {
    case eng::ScreenOrientation::Portrait: return eng::ScreenOrientation::LandscapeLeft;
    case eng::ScreenOrientation::LandscapeLeft: return eng::ScreenOrientation::PortraitUpsideDown;
    case eng::ScreenOrientation::PortraitUpsideDown: return eng::ScreenOrientation::LandscapeRight;
    default: return eng::ScreenOrientation::Portrait;
  }
}

}  // namespace

OffscreenFrames MakeOffscreenFrames() {
  auto holder = std::make_shared<std::unique_ptr<eng::OffscreenRenderer>>();
  auto failed = std::make_shared<bool>(false);
  auto renderer = [holder, failed]() -> eng::OffscreenRenderer* {
    if (!*holder && !*failed) {
      std::string error;
      *holder = eng::OffscreenRenderer::Create(&error);
      if (!*holder) {
        *failed = true;
        eng::Log::Error("Screenshot: no renderer | " + error);
      }
    }
    return holder->get();
  };
  OffscreenFrames frames;
  frames.capture = [renderer](eng::World& world, const std::string& path) {
    eng::OffscreenRenderer* r = renderer();
    return r != nullptr && r->Capture(world, path);
  };
  frames.render = [renderer](eng::World& world, std::vector<uint8_t>& rgba, int& width, int& height) {
    eng::OffscreenRenderer* r = renderer();
    if (r == nullptr) return false;
    rgba = r->Render(world, width, height);
    return !rgba.empty();
  };
  return frames;
}

FrameCapture MakeOffscreenCapture() { return MakeOffscreenFrames().capture; }

int RunWindow(const Options& options, std::ostream& out) {
  eng::World world(options.seed);
  std::string error;
  if (!SetUpWorld(world, options, error)) {
    out << "tabletop: " << error << '\n';
    return 1;
  }
  eng::Screen& screen = world.Service<eng::Screen>();
  eng::WindowOptions wo;
  wo.width = screen.width;
  wo.height = screen.height;
  std::unique_ptr<eng::Window> window = eng::Window::Open(wo, &error);
  if (!window) {
    out << "tabletop: no window: " << error << '\n';
    return 1;
  }
  std::unique_ptr<eng::GlRenderer> renderer = eng::GlRenderer::Create(&error);
  if (!renderer) {
    out << "tabletop: no renderer: " << error << '\n';
    return 1;
  }
  eng::Log::Info("Window: " + renderer->VersionString());

  auto audio = std::make_unique<eng::SdlAudioOutput>();
  if (audio->Open()) world.Service<eng::AudioMixer>().SetOutput(std::move(audio));
  else eng::Log::Warning("Audio: no sound device | " + audio->Error());

  // The game's own screenshots (the screenshot button): the picture last drawn in the window,
  // into <data dir>/screenshots beside the F12 ones.
  eng::Screenshots& screenshots = world.Service<eng::Screenshots>();
  screenshots.directory = ((options.dataDir.empty() ? eng::DefaultDataDirectory() : std::filesystem::path(options.dataDir)) /
                           "screenshots").string();
  screenshots.capture = [&renderer, dir = screenshots.directory](int) -> std::shared_ptr<eng::Texture> {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    eng::image::Image picture;
    picture.rgba = renderer->ReadPixels(picture.width, picture.height);
    if (picture.rgba.empty()) return nullptr;
    return eng::Texture::FromImage(std::move(picture), "Screenshot");
  };

  // A person is at the window: web pages open in the system's browser.
  world.Service<eng::UrlOpener>().mode = eng::UrlOpenMode::Launch;
  world.Service<eng::WebClient>().settings.offline = false;  // the player's game downloads

  eng::Input& input = world.Service<eng::Input>();
  input.Source().AddDevice(eng::DeviceKind::Keyboard, "Keyboard");
  input.Source().AddDevice(eng::DeviceKind::Mouse, "Mouse");
  eng::WindowInput controls(input.Source());
  world.Service<eng::UiSystem>().SetScreenSizeSource(
      [&screen] { return eng::Vec2{static_cast<float>(screen.width), static_cast<float>(screen.height)}; });

  auto applySize = [&] {
    eng::Vec2Int d = window->DrawableSize();
    eng::Vec2Int w = window->Size();
    if (d.x > 0 && d.y > 0) {
      // A window reshaped across the square is the phone turned; a screen that does not turn
      // with it (a fixed orientation) turns the window back after the frame.
      if (d.x != d.y && (d.x > d.y) != eng::Screen::IsLandscape(screen.Orientation()))
        screen.TurnDevice(d.x > d.y ? eng::ScreenOrientation::LandscapeLeft : eng::ScreenOrientation::Portrait);
      if ((d.x > d.y) == eng::Screen::IsLandscape(screen.Orientation())) {
        screen.width = d.x;
        screen.height = d.y;
        screen.nativeResolution = {d.x, d.y, window->RefreshRate()};
      }
    }
    controls.SetScreenMapping(w.x, w.y, screen.width, screen.height);
  };
  applySize();
  screen.refreshRate = window->RefreshRate();

  std::filesystem::path dataDir = options.dataDir.empty() ? eng::DefaultDataDirectory() : std::filesystem::path(options.dataDir);

  // A scenario (or the demo) plays in the window as it does headless: one scripted frame of
  // the fixed frame time per drawn frame, paced to real time; the player can join in.
  std::string scenarioText, scenarioError;
  if (!ReadScenario(options.demo, options.scenario, scenarioText, scenarioError)) {
    out << "tabletop: " << scenarioError << '\n';
    return 1;
  }
  ScenarioParse parsed = ParseScenario(scenarioText);
  for (const std::string& e : parsed.errors) out << "scenario: " << e << '\n';
  std::unique_ptr<ScenarioRecorder> recorder;
  if (!options.record.empty()) {
    recorder = std::make_unique<ScenarioRecorder>(world, options.record);
    if (!recorder->Ok()) {
      out << "tabletop: can't write '" << options.record << "'\n";
      return 1;
    }
    input.Source().observer = [&recorder](const eng::InputEvent& e) { recorder->Event(e); };
    // The road of the session is printed here and by the replay, to compare them.
    recorder->Command(1, "road on");
    content::HandleScenarioCommand(world, {"road", "on"});
  }
  // Fixed frames while a script plays or a session is recorded, so that a replay matches.
  const bool scripted = !parsed.commands.empty() || recorder != nullptr;
  ScenarioPlayer player(world, std::move(parsed.commands));
  std::vector<std::string> scriptShots;
  player.onScreenshot = [&](const std::string& path) { scriptShots.push_back(path); };
  player.onLog = [&](const std::string& text) { out << "frame " << world.GetTime().frameCount + 1 << ": " << text << '\n'; };

  bool overlay = false;
  double frameMs = 0;
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  int shots = 0;
  bool quitting = false;
  std::unique_ptr<eng::VideoEncoder> video;  // --video: a window resized mid-run keeps the first size
  while (true) {
    eng::WindowEvents ev = window->Pump([&](const void* e) { controls.Handle(e); });
    if (ev.resized) applySize();
    if (ev.quit && !quitting) {
      quitting = true;
      world.App().Quit();
    }
    Clock::time_point now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    if (scripted) {
      // Fixed frames, as the script was written for, no faster than real time.
      if (dt < options.dt) std::this_thread::sleep_for(std::chrono::duration<float>(options.dt - dt));
      now = Clock::now();
      dt = options.dt;
      player.Before(world.GetTime().frameCount + 1);
    }
    last = now;
    dt = std::clamp(dt, 0.0005f, 0.1f);
    frameMs = frameMs == 0 ? dt * 1000.0 : frameMs * 0.9 + dt * 100.0;
    if (controls.TakeOverlayToggle()) overlay = !overlay;
    for (int turns = controls.TakeTurns(); turns > 0; --turns) {
      screen.TurnDevice(QuarterTurn(screen.DeviceOrientation()));
      if (recorder) recorder->Command(world.GetTime().frameCount + 1, std::string("phone turn ") +
                                                                       eng::Screen::OrientationName(screen.DeviceOrientation()));
    }
    if (eng::ArPlatform* ar = world.FindService<eng::ArPlatform>()) {
      MovePhone(*ar, controls.TakeMotion(dt));
      if (recorder) recorder->Phone(ar->DevicePose());
    }
    world.Step(dt);
    // An advert on screen takes the player's answer: skip, watch to the end, or open it.
    if (eng::AdvertSdk* ads = world.FindService<eng::AdvertSdk>(); ads != nullptr && ads->IsShowing()) {
      if (input.KeyPressed(eng::Key::Space) || input.KeyPressed(eng::Key::Escape)) ads->Skip();
      else if (input.KeyPressed(eng::Key::Enter)) ads->WatchToEnd();
      else if (input.MouseButtonPressed(eng::MouseButton::Left)) ads->Click();
    }

    // The window follows the screen's orientation: the phone turned, or one the game set.
    if (eng::Vec2Int ws = window->Size(); ws.x != ws.y && (ws.x > ws.y) != (screen.width > screen.height))
      window->SetSize(ws.y, ws.x);
    // The UI may have asked for another resolution (quality steps): the picture is drawn at
    // the screen's size and scaled to the window.
    controls.SetScreenMapping(window->Size().x, window->Size().y, screen.width, screen.height);
    renderer->overlayText = overlay ? OverlayText(world, frameMs) : std::string();
    renderer->Render(world, screen.width, screen.height);
    for (const std::string& path : scriptShots) {
      int w = 0, h = 0;
      std::vector<uint8_t> px = renderer->ReadPixels(w, h);
      std::error_code ec;
      std::filesystem::path parent = std::filesystem::path(path).parent_path();
      if (!parent.empty()) std::filesystem::create_directories(parent, ec);
      if (eng::GlRenderer::SavePng(path, w, h, px)) out << "frame " << world.GetTime().frameCount << ": screenshot " << path << '\n';
    }
    scriptShots.clear();
    if (controls.TakeScreenshotRequest()) {
      std::filesystem::path dir = dataDir / "screenshots";
      std::error_code ec;
      std::filesystem::create_directories(dir, ec);
      char name[64];
      std::snprintf(name, sizeof(name), "tabletop-%03d.png", ++shots);
      int w = 0, h = 0;
      std::vector<uint8_t> px = renderer->ReadPixels(w, h);
      std::string path = (dir / name).string();
      if (eng::GlRenderer::SavePng(path, w, h, px)) out << "screenshot " << path << '\n';
    }
    if (!options.video.empty()) {
      // Every drawn frame, at the size it was drawn; the rate is the script's (1 / --dt).
      int w = 0, h = 0;
      std::vector<uint8_t> px = renderer->ReadPixels(w, h);
      if (!video) {
        std::string videoError;
        video = eng::VideoEncoder::Open(options.video, w - w % 2, h - h % 2,
                                        std::max(1, static_cast<int>(1.0f / options.dt + 0.5f)), &videoError);
        if (!video) {
          out << "tabletop: video " << options.video << ": " << videoError << '\n';
          return 1;
        }
      }
      if (w == video->Width() + w % 2 && h == video->Height() + h % 2) {
        // An odd size loses its last column / row (the encoder needs even sizes).
        if (w % 2 != 0 || h % 2 != 0) {
          std::vector<uint8_t> even;
          even.reserve(static_cast<size_t>(video->Width() * video->Height() * 4));
          for (int y = 0; y < video->Height(); ++y)
            even.insert(even.end(), px.begin() + static_cast<long>(y) * w * 4,
                        px.begin() + (static_cast<long>(y) * w + video->Width()) * 4);
          px.swap(even);
        }
        video->AddFrame(px.data(), video->Width(), video->Height());
      }
    }
    eng::Vec2Int fb = window->DrawableSize();
    renderer->Present(fb.x, fb.y);
    window->Swap();
    if (world.App().QuitRequested() || player.QuitRequested()) break;
  }
  if (video) {
    if (video->Close()) out << "tabletop: video " << options.video << ", " << video->Frames() << " frames\n";
    else out << "tabletop: video " << options.video << ": " << video->Error() << '\n';
  }
  renderer.reset();
  return 0;
}

}  // namespace tabletop
