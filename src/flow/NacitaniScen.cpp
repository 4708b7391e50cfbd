/*
 * Gives the scene loaders their common steps as free functions that keep no state of their own. A
 * loader replaces the placeholder names first, then shows the panel, then tries the one-time
 * scene, and goes on to NactiSceny only if that answered false.
 */
#include "flow/NacitaniScen.h"

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"

#include "gui/PanelManager.h"

namespace tabletop {

// Without an active scene the placeholder becomes an empty name.
void NahradSoucasnouScenu(eng::World& world, std::vector<std::string>& sceny) {
  eng::Scene* active = world.Scenes().ActiveScene();
  std::string name = active ? active->Name() : std::string();
  for (auto& s : sceny)
    if (s == "<current>") s = name;
}

bool ZobrazNacitaciPanel(eng::World& world, eng::SceneObject* panel) {
  if (panel == nullptr) return false;
  if (PanelManager* pm = world.FindObjectOfType<PanelManager>()) {
    pm->ZobrazPanel(panel);
    return true;
  }
  return false;
}

bool NactiJedinkratScenu(eng::World& world, const std::string& jmenoObjektu, bool debug, bool aktivni,
                         const std::string& scena) {
  eng::Scene* active = world.Scenes().ActiveScene();
  // Scene "Init" and object "SYSTEM" give the key "Init_SYSTEM", so renaming either one makes the
  // one-time scene due again.
  std::string key = (active ? active->Name() : std::string()) + "_" + jmenoObjektu;
  eng::PrefStore& prefs = eng::Prefs(world);
  if (!(debug || (aktivni && prefs.GetInt(key) != 1))) return false;
  prefs.SetInt(key, 1);
  if (aktivni) world.Scenes().LoadScene(scena, eng::LoadSceneMode::Single);
  return true;
}

void NactiSceny(eng::World& world, bool postupne, const std::string& posledni, const std::vector<std::string>& nactena,
                const std::vector<std::string>& pridana) {
  eng::SceneManager& sm = world.Scenes();
  if (postupne) {
    eng::Scene* active = sm.ActiveScene();
    int index = active ? active->BuildIndex() : -1;
    // With 5 scenes in the build, index 3 leads to 4, and 4 leads to posledni; without an active
    // scene, -1 leads to scene 0.
    if (index >= sm.SceneCountInBuild() - 1) sm.LoadScene(posledni);
    else sm.LoadScene(index + 1);
  }
  for (const auto& name : nactena) {
    sm.LoadScene(name, eng::LoadSceneMode::Single);
    eng::Log::Info("Nacitam scenu: " + name);
  }
  for (const auto& name : pridana) {
    sm.LoadScene(name, eng::LoadSceneMode::Additive);
    eng::Log::Info("Pridavam scenu: " + name);
  }
}

}  // namespace tabletop
