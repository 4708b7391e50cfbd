#pragma once
// The application: identity, quit and pause, open-URL requests. "Inside the editor" is always
// false in the shipped program; tests may switch it on to reach editor-only branches.
#include <functional>
#include <string>
#include <vector>

namespace eng {

class World;

class Application {
 public:
  explicit Application(World& world) : world_(world) {}

  bool isEditor = false;
  std::string platform = "Android";  // from the device profile
  std::string productName = "Tabletop Drive";
  std::string companyName = "Tabletop";
  std::string identifier = "com.tabletop.drive";
  std::string version = "1.0";
  std::string systemLanguage = "English";  // from the device profile
  int targetFrameRate = -1;

  // Asks the runner to end after this frame; OnApplicationQuit runs on every component once.
  void Quit();
  bool QuitRequested() const { return quitRequested_; }

  // Pauses or resumes the application (OnApplicationPause on every active component).
  void SetPaused(bool paused);
  bool Paused() const { return paused_; }

  // Opens a URL through the handler the services layer installs; without one the request is
  // only recorded and logged.
  void OpenURL(const std::string& url);
  std::function<void(const std::string&)> openUrlHandler;
  const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

 private:
  World& world_;
  bool quitRequested_ = false;
  bool paused_ = false;
  std::vector<std::string> openedUrls_;
};

}  // namespace eng
