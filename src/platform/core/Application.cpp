/*
 * Passes quit and pause changes on to the world's components, and records each requested URL
 * before handing it to the handler or the log.
 */
#include "platform/core/Application.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace eng {

void Application::Quit() {
  if (quitRequested_) return;
  // Set before the callbacks, so a component that calls Quit from OnApplicationQuit returns at
  // once instead of starting a second round.
  quitRequested_ = true;
  for (SceneObject* o : world_.AllObjects())
    for (const auto& c : o->Components())
      if (c->Awoken()) c->OnApplicationQuit();
}

void Application::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  for (SceneObject* o : world_.AllObjects())
    if (o->ActiveInHierarchy())
      for (const auto& c : o->Components())
        if (c->IsActiveAndEnabled()) c->OnApplicationPause(paused);
}

void Application::OpenURL(const std::string& url) {
  openedUrls_.push_back(url);
  if (openUrlHandler) openUrlHandler(url);
  else Log::Info("Application: open URL requested (no opener installed) | " + url);
}

}  // namespace eng
