#pragma once
// A small scene for the touch-selection tests: a 1600 x 900 screen, a camera above and behind
// the origin looking at it, a floor (layer "TouchPodlaha") and selectable boxes (layer
// "TouchObjekty"), a canvas with the panel parent and an inactive panel template, and the
// touch manager. Statics of the touch components are reset so tests stay independent.
#include <string>

#include "TestWorld.h"
#include "ar/AR_System.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "touch/ObjektTouchCollider.h"
#include "touch/ObjektTouchManager.h"
#include "touch/ObjektTouchPanel.h"

namespace tabletop::test {

struct TouchScena {
  static constexpr int kPodlaha = 20;
  static constexpr int kObjekty = 21;

  TouchScena() {
    eng::layers::Define(kPodlaha, "TouchPodlaha");
    eng::layers::Define(kObjekty, "TouchObjekty");
    eng::World& w = tw.world;
    eng::Screen& screen = w.Service<eng::Screen>();
    screen.width = 1600;
    screen.height = 900;
    w.Service<eng::UiSystem>().SetScreenSize({1600, 900});
    input().EnableTouchTracking();

    eng::SceneObject& k = tw.Create("Kamera");
    k.SetTag("MainCamera");
    k.GetTransform().SetPosition({0, 3, -3});
    k.GetTransform().LookAt(eng::Vec3{0, 0, 0});
    kamera = &k.AddComponent<eng::Camera>();

    podlaha = &tw.Create("Podlaha");
    podlaha->GetTransform().SetPosition({0, -0.05f, 0});
    podlaha->AddComponent<eng::BoxCollider>().SetSize({6, 0.1f, 6});
    podlaha->SetLayer(kPodlaha);

    eng::SceneObject& c = tw.Create("Canvas");
    eng::EnsureRectTransform(c);
    c.AddComponent<eng::Canvas>();
    canvas = &c;
    eng::SceneObject& r = tw.Create("PanelRodic", &c);
    eng::EnsureRectTransform(r);
    rodic = &r;
    eng::SceneObject& sablona = tw.Create("Panel", &c);
    sablona.SetActive(false);
    eng::EnsureRectTransform(sablona).SetSizeDelta({200, 100});
    panelSablona = &sablona.AddComponent<ObjektTouchPanel>();
    panelSablona->posun.vrstva = eng::layers::Bit(kPodlaha) | eng::layers::Bit(kObjekty);

    zobrazUI = &tw.Create("ZobrazPriPanelu");
    schovejUI = &tw.Create("SchovejPriPanelu");
    eng::SceneObject& m = tw.Create("ObjektTouchManager");
    m.SetActive(false);
    manager = &m.AddComponent<ObjektTouchManager>();
    manager->panel.panel = &sablona.GetTransform();
    manager->panel.parent = &r.GetTransform();
    manager->panel.zobrazeni = eng::layers::Bit(kObjekty);
    manager->zobraz = {zobrazUI};
    manager->schovej = {schovejUI};
    m.SetActive(true);
  }

  eng::Input& input() { return tw.world.Service<eng::Input>(); }

  // A selectable box of the given size standing on the floor at (x, 0, z); its collider and
  // touch collider on a child, the root is what the panel moves.
  ObjektTouchCollider& Krabice(const std::string& name, eng::Vec3 pozice, float strana = 0.4f) {
    eng::SceneObject& root = tw.Create(name);
    root.GetTransform().SetPosition(pozice);
    eng::SceneObject& telo = tw.Create("Telo", &root);
    telo.GetTransform().SetLocalPosition({0, strana / 2, 0});
    telo.SetLayer(kObjekty);
    telo.AddComponent<eng::BoxCollider>().SetSize({strana, strana, strana});
    ObjektTouchCollider& tc = telo.AddComponent<ObjektTouchCollider>();
    tc.posilanyObjekt = &root.GetTransform();
    return tc;
  }
  eng::Vec2 NaObrazovce(eng::Vec3 p) const {
    eng::Vec3 s = kamera->WorldToScreenPoint(p);
    return {s.x, s.y};
  }
  void Tukni(eng::Vec2 bod, int prst = 0) {
    input().Source().TouchDown(prst, bod);
    tw.Step();
    input().Source().TouchUp(prst, bod);
    tw.Step();
  }
  // Taps the middle of a box's body.
  void TukniNa(ObjektTouchCollider& tc) { Tukni(NaObrazovce(tc.GetTransform().Position())); }
  int PocetPanelu() const { return static_cast<int>(tw.world.FindObjectsOfType<ObjektTouchPanel>().size()); }

  eng::test::TestWorld tw;
  eng::Camera* kamera = nullptr;
  eng::SceneObject* podlaha = nullptr;
  eng::SceneObject* canvas = nullptr;
  eng::SceneObject* rodic = nullptr;
  eng::SceneObject* zobrazUI = nullptr;
  eng::SceneObject* schovejUI = nullptr;
  ObjektTouchPanel* panelSablona = nullptr;
  ObjektTouchManager* manager = nullptr;
};

}  // namespace tabletop::test
