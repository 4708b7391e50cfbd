#pragma once
// A run of the game: a world with the phone profile, the phone's portrait screen and the start scenes of the
// build, plus a small stand-in for the sandbox; helpers to tap UI objects and follow loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Telefon.h"
#include "TestWorld.h"
#include "ar/AR_System.h"
#include "content/InitScenes.h"
#include "content/SceneNames.h"
#include "content/UiKit.h"
#include "flow/NactiScenuInit.h"
#include "flow/NactiScenu_V2.h"
#include "gui/DialogOkno.h"
#include "gui/PanelManager.h"
#include "localisation/GUILokalizaceManager.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Screen.h"
#include "platform/services/Device.h"
#include "platform/services/DeviceProfile.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "quality/KvalitaSystem.h"
#include "vr/VR_System.h"

namespace tabletop::test {

struct MenuWorld {
  eng::test::TestWorld tw;
  eng::World& world = tw.world;

  MenuWorld() {
    NastavTelefon(world);
    // These runs start past the first launch's frame-rate benchmark (its own tests take it).
    eng::Prefs(world).SetInt(KvalitaSystem::kKlicBenchmarkProveden, 1);

    // A player who has answered the first launch's phone-viewer question (no viewer).
    eng::Prefs(world).SetInt(VR_System::kKlicZobrazeno, 1);
    content::RegisterStartScenes(world);
    // The sandbox stand-in: one object and a UI canvas of the kit.
    world.Scenes().Register(content::kSandboxScene, [](eng::World& w) {
      w.CreateObject("Sandbox Stand-in");
      content::MakeCanvas(w, "Sandbox UI");
    });
    world.Scenes().sceneLoaded.AddListener([this](eng::Scene& s, eng::LoadSceneMode) {
      loads.push_back(s.Name());
      loadFrames.push_back(world.GetTime().frameCount);
    });
  }

  std::string Active() const {
    const eng::Scene* s = world.Scenes().ActiveScene();
    return s ? s->Name() : std::string();
  }

  // Steps until the scene is active (at most `limit` frames); false when it never was.
  bool StepUntilActive(const std::string& scene, int limit = 20) {
    for (int i = 0; i < limit; ++i) {
      if (Active() == scene && !world.Scenes().HasPendingLoads()) return true;
      tw.Step();
    }
    return Active() == scene;
  }

  // Starts the game from the first scene and steps into the menu (true once it is up).
  bool StartFromInit() {
    world.Scenes().LoadScene(content::kInitScene);
    if (!StepUntilActive(content::kMenuScene)) return false;
    tw.Step();  // the menu's first frame: the panel manager shows the main panel
    return true;
  }

  eng::SceneObject* Find(const std::string& path) const { return world.Find(path); }

  // The visible text of an object (or of the first text under it).
  std::string TextOf(const std::string& path) const {
    eng::SceneObject* o = Find(path);
    if (o == nullptr) return "<missing " + path + ">";
    eng::Text* t = o->GetComponentInChildren<eng::Text>();
    return t ? t->text : "<no text>";
  }

  eng::Vec2 Centre(const eng::SceneObject& o) const {
    auto c = o.GetComponent<eng::RectTransform>()->GetWorldCorners();
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }

  // A finger tap on the object's centre: down in one frame, up in the next.
  void Tap(const std::string& path) {
    eng::SceneObject* o = Find(path);
    ASSERT_NE(o, nullptr) << path;
    TapAt(Centre(*o));
  }
  void TapAt(eng::Vec2 p) {
    eng::InputSource& in = world.Service<eng::Input>().Source();
    in.TouchDown(0, p);
    tw.Step();
    in.TouchUp(0, p);
    tw.Step();
  }
  void PressKey(eng::Key key) {
    eng::InputSource& in = world.Service<eng::Input>().Source();
    in.KeyDown(key);
    tw.Step();
    in.KeyUp(key);
    tw.Step();
  }

  std::string CurrentPanel() const {
    PanelManager* pm = world.FindObjectOfType<PanelManager>();
    if (pm == nullptr) return "<no panel manager>";
    PanelManager::Panely* p = pm->SoucasnyPanel();
    return p ? p->JmenoPanelu() : "<none>";
  }

  // Every scene load carried out, and the frame it happened in.
  std::vector<std::string> loads;
  std::vector<int64_t> loadFrames;
};

}  // namespace tabletop::test
