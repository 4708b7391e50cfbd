/*
 * Opens a configured address on demand, records that in the preferences and deactivates its own
 * object when it is to stay hidden. The same hiding test runs in Awake and after each opening.
 */
#include "gui/GUIOtevriWeb.h"

#include "input/AnalyticsProUdalosti.h"
#include "input/PlatformyManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"

namespace tabletop {

std::string GUIOtevriWeb::GenerujKlic() const {
  const eng::SceneObject* rodic = Owner().Parent();
  // Buttons with equal object and parent names share one mark, and renaming either object starts a
  // fresh one.
  return "GUIOtevriWeb_" + Owner().Name() + "_" + (rodic != nullptr ? rodic->Name() : std::string());
}

void GUIOtevriWeb::Awake() { TestSchovani(); }

void GUIOtevriWeb::TestSchovani() {
  if (PlatformyManager::MamTV()) {
    Owner().SetActive(false);
    return;
  }
  if (!schovejPoOtevreni) return;
  const std::string klic = GenerujKlic();
  eng::Log::Info(klic);
  if (eng::Prefs(GetWorld()).GetInt(klic) == 1) Owner().SetActive(false);
}

void GUIOtevriWeb::Proved() {
  const std::string& adresa = webAndroid;
  if (adresa.empty()) return;
  eng::World& world = GetWorld();
  world.App().OpenURL(adresa);
  // Written even when schovejPoOtevreni is off, and before TestSchovani, which reads it back.
  eng::Prefs(world).SetInt(GenerujKlic(), 1);
  eng::Log::Info("Oteviram " + adresa);
  PosliUdalostAnalytiky(world, "Otevri web", "Android", Owner().Name());
  TestSchovani();
}

}  // namespace tabletop
