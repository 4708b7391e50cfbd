/*
 * Runs a list of wired actions once and records that in the preferences. Start() goes through the
 * same Proved() as outside callers, so the stored flag governs both.
 */
#include "flow/ProvedJednouManager.h"

#include "gui/PanelManager.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"

namespace tabletop {

eng::Instance<ProvedJednouManager> ProvedJednouManager::instance;

void ProvedJednouManager::Awake() { instance = eng::Ref<ProvedJednouManager>(this); }

void ProvedJednouManager::Start() {
  if (autoProved) Proved();
}

void ProvedJednouManager::Proved() {
  eng::World& world = GetWorld();
  if (!world.App().isEditor) debug = {};
  if (debug.neprovadej) return;
  eng::PrefStore& prefs = eng::Prefs(world);
  // The key contains the object's name: a renamed object runs again, and objects with equal names
  // share one flag.
  if (prefs.GetInt(Klic()) == 1 && !debug.proved) return;
  for (auto& b : tlacitka)
    if (eng::Button* button = b.Get()) button->onClick.Invoke();
  if (PanelManager* pm = panelManager.komponenta.Get()) pm->ZobrazPanel(panelManager.panel.Get());
  if (metody.SceneListenerCount() > 0) metody.Invoke();
  for (auto& o : zobraz)
    if (eng::SceneObject* object = o.Get()) object->SetActive(true);
  prefs.SetInt(Klic(), 1);
}

}  // namespace tabletop
