#include "app/WindowRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>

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
#include "platform/gl/GlRenderer.h"
#include "platform/image/Image.h"
#include "platform/input/Input.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/services/AdvertSdk.h"
#include "platform/services/Screenshots.h"
#include "platform/services/UrlOpener.h"
#include "platform/services/WebClient.h"
#include "platform/ui/UiSystem.h"
#include "platform/video/VideoEncoder.h"
#include "platform/window/FramePacer.h"
#include "platform/window/Offscreen.h"
#include "platform/window/Window.h"
#include "platform/window/WindowInput.h"
#include "platform/window/WindowScreen.h"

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
    s << "AR " << eng::ToString(ar->SessionState()) << ", tracking " << eng::ToString(ar->SessionTrackingState())
      << "\n";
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

namespace {

// One session at the window: what RunWindow sets up, in that order (members are torn down in
// reverse), and the parts of a frame RunWindow plays in turn.
class WindowSession {
 public:
  WindowSession(const Options& options, std::ostream& out) : options_(options), out_(out), world_(options.seed) {}
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  // The world, the window, its renderer and sound; false (told on `out`) when one cannot start.
  bool Open();
  // The scenario or demo to play and the session recorder; false when either cannot start.
  bool StartScript();
  // Waits for the frame's turn (a script's fixed frames are paced to deadlines of real time,
  // unless --unpaced), takes the window's events, then the frame time: real time, or the
  // script's fixed frame (its commands for the frame applied). Clamped to [0.5 ms, 100 ms].
  float NextFrameTime();
  // The player's desktop controls for a frame of `dt`: the overlay, quarter turns, the phone.
  void TakeControls(float dt);
  void Step(float dt) { world_.Step(dt); }
  void AnswerAdvert();
  // Draws the frame and saves what was asked of it (script shots, F12, video) before it is
  // shown; false when the video cannot start.
  bool Draw();
  bool Finished() { return world_.App().QuitRequested() || player_->QuitRequested(); }
  // Tells the session's frame rate, closes the video (told on `out`) and the renderer.
  void Close();

 private:
  void ApplySize();
  void SaveScreenshots();
  bool AddVideoFrame();

  const Options& options_;
  std::ostream& out_;
  eng::World world_;
  eng::Screen* screen_ = nullptr;
  eng::Input* input_ = nullptr;
  std::unique_ptr<eng::Window> window_;
  std::unique_ptr<eng::GlRenderer> renderer_;
  std::unique_ptr<eng::WindowInput> controls_;
  std::filesystem::path dataDir_;
  std::unique_ptr<ScenarioRecorder> recorder_;
  bool scripted_ = false;  // fixed frames while a script plays or a session is recorded
  std::unique_ptr<ScenarioPlayer> player_;
  std::vector<std::string> scriptShots_;

  bool overlay_ = false;
  double frameMs_ = 0;
  std::chrono::steady_clock::time_point last_;
  eng::FramePacer pacer_ = eng::FramePacer::RealTime(0);
  eng::PacerFigures stretchStart_;  // the figures when the stretch of frames being told began
  int64_t feedDraws_ = 0;           // frames of the stretch that drew the camera feed's room again
  int shots_ = 0;
  bool quitting_ = false;
  std::unique_ptr<eng::VideoEncoder> video_;  // --video: a window resized mid-run keeps the first size
};

bool WindowSession::Open() {
  std::string error;
  if (!SetUpWorld(world_, options_, error)) {
    out_ << "tabletop: " << error << '\n';
    return false;
  }
  screen_ = &world_.Service<eng::Screen>();
  eng::WindowOptions wo;
  wo.width = screen_->width;
  wo.height = screen_->height;
  window_ = eng::Window::Open(wo, &error);
  if (!window_) {
    out_ << "tabletop: no window: " << error << '\n';
    return false;
  }
  renderer_ = eng::GlRenderer::Create(&error);
  if (!renderer_) {
    out_ << "tabletop: no renderer: " << error << '\n';
    return false;
  }
  eng::Log::Info("Window: " + renderer_->VersionString());

  auto audio = std::make_unique<eng::SdlAudioOutput>();
  if (audio->Open()) world_.Service<eng::AudioMixer>().SetOutput(std::move(audio));
  else eng::Log::Warning("Audio: no sound device | " + audio->Error());

  // The game's own screenshots (the screenshot button): the frame drawn again offscreen (the
  // window's own picture went with its swap), as the headless runner does, into
  // <data dir>/screenshots beside the F12 ones.
  dataDir_ = options_.dataDir.empty() ? eng::DefaultDataDirectory() : std::filesystem::path(options_.dataDir);
  eng::Screenshots& screenshots = world_.Service<eng::Screenshots>();
  screenshots.directory = (dataDir_ / "screenshots").string();
  screenshots.capture = [this, dir = screenshots.directory](int) -> std::shared_ptr<eng::Texture> {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    eng::image::Image picture;
    renderer_->Render(world_, screen_->width, screen_->height);
    picture.rgba = renderer_->ReadPixels(picture.width, picture.height);
    if (picture.rgba.empty()) return nullptr;
    return eng::Texture::FromImage(std::move(picture), "Screenshot");
  };

  // A person is at the window: web pages open in the system's browser.
  world_.Service<eng::UrlOpener>().mode = eng::UrlOpenMode::Launch;
  world_.Service<eng::WebClient>().settings.offline = false;  // the player's game downloads

  input_ = &world_.Service<eng::Input>();
  input_->Source().AddDevice(eng::DeviceKind::Keyboard, "Keyboard");
  input_->Source().AddDevice(eng::DeviceKind::Mouse, "Mouse");
  controls_ = std::make_unique<eng::WindowInput>(input_->Source());
  eng::Screen& screen = *screen_;
  world_.Service<eng::UiSystem>().SetScreenSizeSource([&screen] {
    return eng::Vec2{static_cast<float>(screen.width), static_cast<float>(screen.height)};
  });
  ApplySize();
  screen_->refreshRate = window_->RefreshRate();
  return true;
}

void WindowSession::ApplySize() {
  eng::Screen& screen = *screen_;
  // A screen that does not turn with the window (a fixed orientation) turns the window back
  // after the frame (Draw).
  eng::FitScreenToDrawable(screen, window_->DrawableSize(), window_->RefreshRate());
  const eng::Vec2Int w = window_->Size();
  controls_->SetScreenMapping(w.x, w.y, screen.width, screen.height);
}

bool WindowSession::StartScript() {
  // A scenario (or the demo) plays in the window as it does headless: one scripted frame of
  // the fixed frame time per drawn frame, paced to real time; the player can join in.
  std::string scenarioText, scenarioError;
  if (!ReadScenario(options_.demo, options_.scenario, scenarioText, scenarioError)) {
    out_ << "tabletop: " << scenarioError << '\n';
    return false;
  }
  ScenarioParse parsed = ParseScenario(scenarioText);
  for (const std::string& e : parsed.errors) out_ << "scenario: " << e << '\n';
  if (!options_.record.empty()) {
    recorder_ = std::make_unique<ScenarioRecorder>(world_, options_.record);
    if (!recorder_->Ok()) {
      out_ << "tabletop: can't write '" << options_.record << "'\n";
      return false;
    }
    input_->Source().observer = [this](const eng::InputEvent& e) { recorder_->Event(e); };
    // The road of the session is printed here and by the replay, to compare them.
    recorder_->Command(1, "road on");
    content::HandleScenarioCommand(world_, {"road", "on"});
  }
  // Fixed frames while a script plays or a session is recorded, so that a replay matches.
  scripted_ = !parsed.commands.empty() || recorder_ != nullptr;
  player_ = std::make_unique<ScenarioPlayer>(world_, std::move(parsed.commands));
  player_->onScreenshot = [this](const std::string& path) { scriptShots_.push_back(path); };
  player_->onLog = [this](const std::string& text) {
    out_ << "frame " << world_.GetTime().frameCount + 1 << ": " << text << '\n';
  };
  pacer_ = eng::FramePacer::RealTime(scripted_ && !options_.unpaced ? options_.dt : 0);
  last_ = std::chrono::steady_clock::now();  // the first frame's time starts here, not at set-up
  return true;
}

float WindowSession::NextFrameTime() {
  pacer_.Wait();
  // A script tells its frame rate every 300 frames too, so its busiest stretch can be read.
  if (const eng::PacerFigures& f = pacer_.Figures(); scripted_ && f.frames > 0 && f.frames % 300 == 0) {
    const int64_t frames = f.frames - stretchStart_.frames;
    const double seconds = f.seconds - stretchStart_.seconds, busy = f.busySeconds - stretchStart_.busySeconds;
    char line[200];
    std::snprintf(line, sizeof line,
                  "window: frames %lld-%lld: %.1f fps (the work alone %.1f fps; the camera feed drawn in %lld)\n",
                  static_cast<long long>(stretchStart_.frames + 1), static_cast<long long>(f.frames),
                  seconds > 0 ? static_cast<double>(frames) / seconds : 0.0,
                  busy > 0 ? static_cast<double>(frames) / busy : 0.0, static_cast<long long>(feedDraws_));
    out_ << line;
    stretchStart_ = f;
    feedDraws_ = 0;
  }
  eng::WindowEvents ev = window_->Pump([this](const void* e) { controls_->Handle(e); });
  if (ev.resized) ApplySize();
  if (ev.quit && !quitting_) {
    quitting_ = true;
    world_.App().Quit();
  }
  const auto now = std::chrono::steady_clock::now();
  const float realDt = std::clamp(std::chrono::duration<float>(now - last_).count(), 0.0005f, 0.1f);
  last_ = now;
  // The overlay shows the real frame time; a script's frames are the fixed ones it was written for.
  frameMs_ = frameMs_ == 0 ? realDt * 1000.0 : frameMs_ * 0.9 + realDt * 100.0;
  if (!scripted_) return realDt;
  player_->Before(world_.GetTime().frameCount + 1);
  return std::clamp(options_.dt, 0.0005f, 0.1f);
}

void WindowSession::TakeControls(float dt) {
  eng::Screen& screen = *screen_;
  if (controls_->TakeOverlayToggle()) overlay_ = !overlay_;
  for (int turns = controls_->TakeTurns(); turns > 0; --turns) {
    screen.TurnDevice(eng::QuarterTurn(screen.DeviceOrientation()));
    if (recorder_)
      recorder_->Command(world_.GetTime().frameCount + 1,
                         std::string("phone turn ") + eng::Screen::OrientationName(screen.DeviceOrientation()));
  }
  if (eng::ArPlatform* ar = world_.FindService<eng::ArPlatform>()) {
    MovePhone(*ar, controls_->TakeMotion(dt));
    if (recorder_) recorder_->Phone(ar->DevicePose());
  }
}

void WindowSession::AnswerAdvert() {
  // An advert on screen takes the player's answer: skip, watch to the end, or open it.
  eng::AdvertSdk* ads = world_.FindService<eng::AdvertSdk>();
  if (ads == nullptr || !ads->IsShowing()) return;
  if (input_->KeyPressed(eng::Key::Space) || input_->KeyPressed(eng::Key::Escape)) ads->Skip();
  else if (input_->KeyPressed(eng::Key::Enter)) ads->WatchToEnd();
  else if (input_->MouseButtonPressed(eng::MouseButton::Left)) ads->Click();
}

bool WindowSession::Draw() {
  eng::Screen& screen = *screen_;
  // The window follows the screen's orientation: the phone turned, or one the game set.
  if (eng::Vec2Int ws = window_->Size(); ws.x != ws.y && (ws.x > ws.y) != (screen.width > screen.height))
    window_->SetSize(ws.y, ws.x);
  // The UI may have asked for another resolution (quality steps): the picture is drawn at
  // the screen's size and scaled to the window.
  controls_->SetScreenMapping(window_->Size().x, window_->Size().y, screen.width, screen.height);
  // The overlay shows the renderer's figures of the frame before, with the time of each pass.
  renderer_->timePasses = overlay_;
  renderer_->overlayText =
      overlay_ ? OverlayText(world_, frameMs_) + "\n" + eng::FormatRenderStats(renderer_->Stats()) : std::string();
  // Straight into the window when it shows the picture at its own size.
  const eng::Vec2Int fb = window_->DrawableSize();
  renderer_->Render(world_, screen.width, screen.height, fb.x, fb.y);
  feedDraws_ += renderer_->Stats().feedDraws > 0 ? 1 : 0;
  SaveScreenshots();
  if (!options_.video.empty() && !AddVideoFrame()) return false;
  renderer_->Present(fb.x, fb.y);
  window_->Swap();
  return true;
}

void WindowSession::SaveScreenshots() {
  for (const std::string& path : scriptShots_) {
    int w = 0, h = 0;
    std::vector<uint8_t> px = renderer_->ReadPixels(w, h);
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (eng::GlRenderer::SavePng(path, w, h, px))
      out_ << "frame " << world_.GetTime().frameCount << ": screenshot " << path << '\n';
  }
  scriptShots_.clear();
  if (controls_->TakeScreenshotRequest()) {
    std::filesystem::path dir = dataDir_ / "screenshots";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    char name[64];
    std::snprintf(name, sizeof(name), "tabletop-%03d.png", ++shots_);
    int w = 0, h = 0;
    std::vector<uint8_t> px = renderer_->ReadPixels(w, h);
    std::string path = (dir / name).string();
    if (eng::GlRenderer::SavePng(path, w, h, px)) out_ << "screenshot " << path << '\n';
  }
}

bool WindowSession::AddVideoFrame() {
  // Every drawn frame, at the size it was drawn; the rate is the script's (1 / --dt).
  int w = 0, h = 0;
  std::vector<uint8_t> px = renderer_->ReadPixels(w, h);
  if (!video_) {
    std::string videoError;
    video_ = eng::VideoEncoder::Open(options_.video, w - w % 2, h - h % 2,
                                     std::max(1, static_cast<int>(1.0f / options_.dt + 0.5f)), &videoError);
    if (!video_) {
      out_ << "tabletop: video " << options_.video << ": " << videoError << '\n';
      return false;
    }
  }
  if (w == video_->Width() + w % 2 && h == video_->Height() + h % 2) {
    // An odd size loses its last column / row (the encoder needs even sizes).
    if (w % 2 != 0 || h % 2 != 0) {
      std::vector<uint8_t> even;
      even.reserve(static_cast<size_t>(video_->Width() * video_->Height() * 4));
      for (int y = 0; y < video_->Height(); ++y)
        even.insert(even.end(), px.begin() + static_cast<long>(y) * w * 4,
                    px.begin() + (static_cast<long>(y) * w + video_->Width()) * 4);
      px.swap(even);
    }
    video_->AddFrame(px.data(), video_->Width(), video_->Height());
  }
  return true;
}

void WindowSession::Close() {
  const eng::PacerFigures& f = pacer_.Figures();
  char figures[160];
  std::snprintf(figures, sizeof figures,
                "window: %lld frames in %.2f s: %.1f fps (the work alone %.1f fps, slowest frame %.1f ms)\n",
                static_cast<long long>(f.frames), f.seconds, f.Fps(), f.BusyFps(), f.slowestFrame * 1000.0);
  out_ << figures;
  if (video_) {
    if (video_->Close()) out_ << "tabletop: video " << options_.video << ", " << video_->Frames() << " frames\n";
    else out_ << "tabletop: video " << options_.video << ": " << video_->Error() << '\n';
  }
  renderer_.reset();
}

}  // namespace

int RunWindow(const Options& options, std::ostream& out) {
  WindowSession session(options, out);
  if (!session.Open() || !session.StartScript()) return 1;
  while (true) {
    const float dt = session.NextFrameTime();
    session.TakeControls(dt);
    session.Step(dt);
    session.AnswerAdvert();
    if (!session.Draw()) return 1;
    if (session.Finished()) break;
  }
  session.Close();
  return 0;
}

}  // namespace tabletop
