/*
 * Builds a complete small world in one constructor, so that a test can place objects, save or load
 * layouts and read back the dialogs shown. The templates are registered with the placer while it
 * is inactive, and tests then put copies into the world with Umisti, which finds a template by
 * name. Objekty, Dialogy and Prefs read the results from the same world. All pointers refer to
 * objects owned by tw, so they are valid only as long as the scene and the object itself exist.
 */
#pragma once
// A scene for the layout and object-action tests: a floor tagged "Podlaha" (top at y = 0), a
// camera looking down at the origin, a dialog manager with a plain window, the touch manager,
// and one AR placer whose entries hold two inactive templates of touch-selectable boxes.
#include <string>
#include <utility>
#include <vector>

#include "TestWorld.h"
#include "ar/AR_Instance.h"
#include "ar/AR_System.h"
#include "game/EngineUlozNacti.h"
#include "gui/DialogManager.h"
#include "gui/DialogOkno.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "touch/ObjektTouchCollider.h"
#include "touch/ObjektTouchManager.h"

namespace tabletop::test {

struct UlozScena {
  UlozScena() {
    eng::World& w = tw.world;
    eng::Screen& screen = w.Service<eng::Screen>();
    screen.width = 1600;
    screen.height = 900;
    // The UI system keeps its own screen size. It has to match the one set on the screen service,
    // or a screen point would mean different places to the camera and to the UI.
    w.Service<eng::UiSystem>().SetScreenSize({1600, 900});

    podlaha = &tw.Create("Podlaha");
    podlaha->SetTag("Podlaha");
    // The box is 0.1 thick, so its centre at -0.05 puts the top surface at y = 0.
    podlaha->GetTransform().SetPosition({0, -0.05f, 0});
    podlaha->AddComponent<eng::BoxCollider>().SetSize({10, 0.1f, 10});

    eng::SceneObject& k = tw.Create("Kamera");
    k.SetTag("MainCamera");
    k.GetTransform().SetPosition({0.5f, 3, -3});
    k.GetTransform().LookAt(eng::Vec3{0.5f, 0, 0});
    kamera = &k.AddComponent<eng::Camera>();

    eng::SceneObject& d = tw.Create("DialogManager");
    eng::EnsureRectTransform(d);
    d.AddComponent<eng::Canvas>();
    dialogy = &d.AddComponent<DialogManager>();
    eng::SceneObject& okno = tw.Create("DialogOkno", &d);
    // The window serves as a template that the manager copies, so it is switched off and never
    // shows itself.
    okno.SetActive(false);
    eng::EnsureRectTransform(okno).SetSizeDelta({600, 150});
    DialogOkno& o = okno.AddComponent<DialogOkno>();
    eng::SceneObject& text = tw.Create("Text", &okno);
    eng::EnsureRectTransform(text);
    o.dialogText = &text.AddComponent<eng::Text>();
    dialogy->dialogOkno = &okno.GetTransform();

    tw.Create("ObjektTouchManager").AddComponent<ObjektTouchManager>();

    eng::SceneObject& p = tw.Create("Placer");
    // The placer stays inactive until its two entries are filled, and is switched on below. It
    // would otherwise start with an empty list.
    p.SetActive(false);
    placer = &p.AddComponent<AR_Instance>();
    placer->objekt.resize(2);
    placer->objekt[0].nazev = "Kostky";
    placer->objekt[0].objekt = {&Sablona("Krabice").GetTransform(), &Sablona("Valec").GetTransform()};
    placer->objekt[1].nazev = "Jine";
    placer->objekt[1].objekt = {&Sablona("Rampa").GetTransform()};
    p.SetActive(true);

    eng::SceneObject& u = tw.Create("EngineUlozNacti");
    uloz = &u.AddComponent<EngineUlozNacti>();
    eng::SceneObject& panel = tw.Create("UmistenoPanel");
    panel.SetActive(false);
    uloz->umistenoPanel = &panel;
    uloz->vrstva = eng::layers::Bit(0);
  }

  // An inactive template: a 0.2 m box (bottom at the object's origin) with a touch collider.
  eng::SceneObject& Sablona(const std::string& name) {
    eng::SceneObject& s = tw.Create(name);
    s.SetActive(false);
    eng::BoxCollider& box = s.AddComponent<eng::BoxCollider>();
    box.SetSize({0.2f, 0.2f, 0.2f});
    box.SetCenter({0, 0.1f, 0});
    s.AddComponent<ObjektTouchCollider>();
    return s;
  }
  // Returns the first object with exactly this name, or null. Umisti uses the result without a
  // check, so the name it gets must be one of "Krabice", "Valec" or "Rampa".
  eng::SceneObject* NajdiSablonu(const std::string& name) {
    for (eng::SceneObject* o : tw.world.AllObjects())
      if (o->Name() == name) return o;
    return nullptr;
  }
  // A placed copy of a template, as the placer makes it.
  eng::Transform& Umisti(const std::string& name, eng::Vec3 pozice, eng::Vec3 euler = {},
                         eng::SceneObject* rodic = nullptr) {
    eng::SceneObject& kopie = tw.world.Instantiate(*NajdiSablonu(name), pozice, eng::Quat::Euler(euler), rodic);
    // A copy takes over the template's inactive state, so it has to be switched on before its
    // colliders can be hit.
    kopie.SetActive(true);
    return kopie.GetTransform();
  }
  std::vector<ObjektTouchCollider*> Objekty() { return tw.world.FindObjectsOfType<ObjektTouchCollider>(); }
  // Texts of the windows that still exist, in the order of the manager's list. Destroyed windows
  // stay in that list as empty references and are skipped, and a window without a text object
  // gives an empty string.
  std::vector<std::string> Dialogy() const {
    std::vector<std::string> out;
    for (const auto& r : dialogy->dialogOknaSkripy)
      if (DialogOkno* d = r.Get()) out.push_back(d->dialogText ? d->dialogText->text : "");
    return out;
  }
  eng::PrefStore& Prefs() { return eng::Prefs(tw.world); }

  eng::test::TestWorld tw;
  eng::SceneObject* podlaha = nullptr;
  eng::Camera* kamera = nullptr;
  DialogManager* dialogy = nullptr;
  AR_Instance* placer = nullptr;
  EngineUlozNacti* uloz = nullptr;
};

}  // namespace tabletop::test
