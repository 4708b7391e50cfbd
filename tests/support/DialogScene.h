#pragma once
// The dialog content of a small test scene: a manager on a canvas with the plain and the OK
// window templates (inactive children of the manager, so they survive scene loads with it)
// and the CJK-capable font.
#include "gui/DialogManager.h"
#include "gui/DialogOkno.h"
#include "platform/core/Core.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tabletop::test {

struct DialogScena {
  DialogManager* manager = nullptr;
  eng::SceneObject* sablona = nullptr;
  eng::SceneObject* okSablona = nullptr;
};

inline eng::Text& PridejText(eng::World& w, eng::SceneObject& parent, const char* name, const char* text) {
  eng::SceneObject& o = w.CreateObject(name, &parent);
  eng::EnsureRectTransform(o).SetSizeDelta({500, 100});
  eng::Text& t = o.AddComponent<eng::Text>();
  t.text = text;
  return t;
}

inline eng::SceneObject& PostavSablonu(eng::World& w, const char* name, bool ok, eng::SceneObject* parent = nullptr) {
  eng::SceneObject& o = w.CreateObject(name, parent);
  o.SetActive(false);
  eng::RectTransform& rt = eng::EnsureRectTransform(o);
  rt.SetSizeDelta({600, 150});
  o.AddComponent<eng::Image>();
  DialogOkno& okno = o.AddComponent<DialogOkno>();
  okno.rectTransform = &rt;
  okno.dialogText = &PridejText(w, o, "Text", "");
  if (ok) {
    eng::SceneObject& tlacitko = w.CreateObject("OK", &o);
    eng::EnsureRectTransform(tlacitko).SetSizeDelta({200, 60});
    tlacitko.AddComponent<eng::Image>();
    eng::Button& b = tlacitko.AddComponent<eng::Button>();
    b.onClick.BindMethod(&okno, static_cast<void (DialogOkno::*)()>(&DialogOkno::SchovejOkno));
    okno.okDialog = true;
    okno.dialogOKButton = &tlacitko;
    okno.dialogOKText = &PridejText(w, tlacitko, "OKText", "OK");
  }
  return o;
}

inline DialogScena PostavDialogy(eng::World& w, bool sablony = true) {
  DialogScena s;
  eng::World::Batch batch(w);
  eng::SceneObject& o = w.CreateObject("DialogManager");
  eng::EnsureRectTransform(o);
  o.AddComponent<eng::Canvas>();
  s.manager = &o.AddComponent<DialogManager>();
  s.manager->font = eng::Font::Default();
  if (sablony) {
    // Inside the manager, so that the templates survive scene loads with it.
    s.sablona = &PostavSablonu(w, "DialogOkno", false, &o);
    s.okSablona = &PostavSablonu(w, "DialogOKOkno", true, &o);
    s.manager->dialogOkno = &s.sablona->GetTransform();
    s.manager->dialogOKOkno = &s.okSablona->GetTransform();
  }
  return s;
}

}  // namespace tabletop::test
