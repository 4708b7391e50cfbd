/*
 * Fits a panel template with editing helpers and builds the chip that takes back a delete.
 * PridejUpravyPanelu makes the button frames and captions once, then hands references to the same
 * graphics to both the panel's own gestures and the two-finger component, so either can light
 * them. It expects the gesture buttons to exist on the template already, because it looks them up
 * by name. A delete goes through SmazSNabidkouZpet, which prefers the ObjektTouchZpet that
 * PostavZpet sets up.
 */
#include "content/SandboxUpravy.h"

#include <string>

#include "content/SandboxScene.h"
#include "content/UiKit.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "touch/ObjektTouchCollider.h"
#include "touch/ObjektTouchDvaPrsty.h"
#include "touch/ObjektTouchObrys.h"
#include "touch/ObjektTouchPanel.h"
#include "touch/ObjektTouchPanelMisto.h"
#include "touch/ObjektTouchVytlaceni.h"
#include "touch/ObjektTouchZpet.h"

namespace tabletop::content {
namespace {

// Texts go by position: English, Slovak, Czech, Chinese, Spanish, Portuguese, Japanese, Russian. A
// swapped pair still compiles and shows up only as the wrong language.
const Texty kDvaPrsty{"Two fingers: pinch or twist",   "Dva prsty: roztiahni alebo otoč",
                      "Dva prsty: roztáhni nebo otoč", "双指：捏合或旋转",
                      "Dos dedos: pellizca o gira",    "Dois dedos: pinça ou gira",
                      "2本指：ピンチかひねる",         "Два пальца: сведи или поверни"};
const Texty kPosouvani{"Moving", "Posúvanie", "Posouvání", "移动中", "Moviendo", "Movendo", "移動中", "Перемещение"};
const Texty kOtaceni{"Turning", "Otáčanie", "Otáčení", "旋转中", "Girando", "Girando", "回転中", "Поворот"};
const Texty kMeneniVelikosti{"Resizing",         "Mení veľkosť",    "Mění velikost", "缩放中",
                             "Cambiando tamaño", "Mudando tamanho", "サイズ変更中",  "Масштаб"};
const Texty kSmazano{"Object deleted", "Objekt zmazaný", "Objekt smazán", "物体已删除",
                     "Objeto borrado", "Objeto apagado", "削除しました",  "Объект удалён"};
const Texty kVratit{"Undo", "Vrátiť", "Vrátit", "撤销", "Deshacer", "Desfazer", "元に戻す", "Вернуть"};

const eng::Color kZnacka{1.0f, 0.82f, 0.2f, 1};  // the outline's yellow: this is the active one

// A frame on the inner edge of a button, hidden until its gesture runs.
std::vector<eng::Ref<eng::Graphic>> Ramecek(eng::World& w, eng::SceneObject& tlacitko) {
  // Each strip stretches along one edge and is t thick across it. Its pivot sits on that same
  // edge, so the thickness grows inwards: the top strip covers the uppermost 10 units of the
  // button and nothing outside it.
  const float t = 10;
  const Layout strany[4] = {
      {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, t}},  // top
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, t}},  // bottom
      {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {t, 0}},  // left
      {{1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {t, 0}},  // right
  };
  std::vector<eng::Ref<eng::Graphic>> out;
  for (int i = 0; i < 4; ++i) {
    eng::Image& strana = MakeImage(w, tlacitko, "Aktivni" + std::to_string(i), kZnacka, strany[i]);
    // Only the alpha is cleared. The object stays active and keeps its yellow, so raising the
    // alpha is enough to show it.
    strana.color.a = 0;
    out.emplace_back(&strana);
  }
  return out;
}

// Appends, so entries the target list already holds stay in place.
void Pridej(std::vector<eng::Ref<eng::Graphic>>& kam, const std::vector<eng::Ref<eng::Graphic>>& co) {
  kam.insert(kam.end(), co.begin(), co.end());
}

eng::Text& Popisek(eng::World& w, eng::SceneObject& pas, const char* jmeno, const Texty& texty, const Layout& layout,
                   eng::TextAnchor zarovnani, bool viditelny) {
  eng::Text& t =
      MakeLabel(w, pas, jmeno, texty, layout, UiPismo::kMaly, viditelny ? UiBarvy::TextTlumeny() : kZnacka, zarovnani);
  if (!viditelny) t.color.a = 0;
  return t;
}

}  // namespace

// The template needs its RectTransform before this call, since the caption strip takes its width
// from it.
void PridejUpravyPanelu(eng::World& w, eng::SceneObject& sablona, ObjektTouchPanel& panel) {
  sablona.AddComponent<ObjektTouchObrys>().barva = kZnacka;
  ObjektTouchDvaPrsty& dvaPrsty = sablona.AddComponent<ObjektTouchDvaPrsty>();
  ObjektTouchVytlaceni& vytlaceni = sablona.AddComponent<ObjektTouchVytlaceni>();
  // Other objects, the floor's rim and the car (on the default layer).
  vytlaceni.prekazky = eng::layers::Bit(kVrstvaObjekty) | eng::layers::Bit(kVrstvaPodlaha) | eng::layers::Bit(0);
  vytlaceni.krok = 0.01f;
  vytlaceni.dosah = 0.5f;

  // The caption strip under the panel.
  const float sirka = sablona.GetComponent<eng::RectTransform>()->SizeDelta().x;
  eng::SceneObject& pas = w.CreateObject("Popisek", &sablona);
  // Anchored to the panel's bottom centre with the pivot on its own top edge, so the strip hangs
  // below the panel, from 6 to 76 units under it.
  Place(pas, {{0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, -6}, {sirka, 70}});
  MakeImage(w, pas, "Pozadi", {0.07f, 0.09f, 0.16f, 0.78f}, Layout::Fill());
  const Layout cely = Layout::Fill(12);
  // The two halves meet in the middle without overlapping: in a strip 600 wide, the left caption
  // runs from 16 to 300 and the right one from 300 to 584. Turning and resizing can therefore be
  // read side by side during a two-finger gesture, while moving and turning share the left half.
  const Layout vlevo{{0, 0}, {0.5f, 1}, {0, 0.5f}, {16, 0}, {-16, 0}};
  const Layout vpravo{{0.5f, 0}, {1, 1}, {1, 0.5f}, {-16, 0}, {-16, 0}};
  eng::Text& napoveda = Popisek(w, pas, "Napoveda", kDvaPrsty, cely, eng::TextAnchor::MiddleCenter, true);
  eng::Text& posouvani = Popisek(w, pas, "Posouvani", kPosouvani, vlevo, eng::TextAnchor::MiddleLeft, false);
  eng::Text& otaceni = Popisek(w, pas, "Otaceni", kOtaceni, vlevo, eng::TextAnchor::MiddleLeft, false);
  eng::Text& velikost = Popisek(w, pas, "Velikost", kMeneniVelikosti, vpravo, eng::TextAnchor::MiddleRight, false);

  // A button that isn't found gives an empty list: its gesture then has no frame, but its caption
  // is still wired.
  auto ramecek = [&](const char* tlacitko) {
    eng::Transform* t = sablona.GetTransform().Find(tlacitko);
    return t != nullptr ? Ramecek(w, t->Owner()) : std::vector<eng::Ref<eng::Graphic>>{};
  };
  const std::vector<eng::Ref<eng::Graphic>> posun = ramecek("Posun"), rotace = ramecek("Rotace"),
                                            meritko = ramecek("Velikost");
  // The hint fills the whole strip, so every gesture has to hide it or its caption would be drawn
  // over the hint.
  const std::vector<eng::Ref<eng::Graphic>> skryj{eng::Ref<eng::Graphic>(&napoveda)};

  Pridej(panel.posun.zobraz, posun);
  panel.posun.zobraz.emplace_back(&posouvani);
  Pridej(panel.posun.schovej, skryj);
  Pridej(panel.rotace.zobraz, rotace);
  panel.rotace.zobraz.emplace_back(&otaceni);
  Pridej(panel.rotace.schovej, skryj);
  Pridej(panel.velikost.zobraz, meritko);
  panel.velikost.zobraz.emplace_back(&velikost);
  Pridej(panel.velikost.schovej, skryj);
  // The same frames and captions as in the panel's lists above, not copies of the graphics.
  Pridej(dvaPrsty.rotaceZobraz, rotace);
  dvaPrsty.rotaceZobraz.emplace_back(&otaceni);
  Pridej(dvaPrsty.velikostZobraz, meritko);
  dvaPrsty.velikostZobraz.emplace_back(&velikost);
  dvaPrsty.schovej = skryj;
}

// The scale set at the end applies to the children too: the caption strip, laid out 70 units high,
// comes out at 56.
void PridejMistoPanelu(eng::SceneObject& sablona, eng::SceneObject& hud) {
  ObjektTouchPanelMisto& misto = sablona.AddComponent<ObjektTouchPanelMisto>();
  misto.vyhniOvladani = eng::Ref<eng::SceneObject>(hud);
  misto.vyhniTag = "Player";  // the car
  // Four fifths of its laid-out size: on a phone held upright a smaller panel finds a side
  // clear of the car and the controls far more often, and its buttons stay a finger wide.
  sablona.GetTransform().SetLocalScale({0.8f, 0.8f, 1});
}

// The undo is looked up at each delete, not when the button is wired, so the order in which the
// scene is built doesn't matter here.
void SmazSNabidkouZpet(ObjektTouchPanel& panel) {
  if (ObjektTouchZpet* z = ObjektTouchZpet::instance.Get()) z->Smaz(panel);
  else panel.ProvedSmazani();
}

ObjektTouchZpet& PostavZpet(eng::World& w, eng::SceneObject& hlavniPanel,
                            const std::vector<eng::SceneObject*>& sablony) {
  // Under the top bar's two rows of buttons and the lap times at its right end, centred.
  eng::SceneObject& chip =
      MakeCard(w, hlavniPanel, "Zpet Smazani", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -570}, {640, 120}});
  // The text ends at 24 + 330 = 354 and the button starts at 640 - 12 - 250 = 378, which leaves a
  // gap of 24. Widening either one uses that up.
  MakeLabel(w, chip, "Text", kSmazano, {{0, 0}, {0, 1}, {0, 0.5f}, {24, 0}, {330, -16}}, UiPismo::kMaly,
            UiBarvy::Text(), eng::TextAnchor::MiddleLeft);
  eng::Button& vratit = MakeButton(w, chip, "Vratit", kVratit, {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-12, 0}, {250, 96}},
                                   ButtonStyl::Hlavni);
  VelikostPopisku(vratit, UiPismo::kMaly);

  eng::SceneObject& o = w.CreateObject("ObjektTouchZpet");
  // Kept inactive until the templates and the chip are assigned, so that nothing the component
  // does on activation meets empty fields.
  o.SetActive(false);
  ObjektTouchZpet& zpet = o.AddComponent<ObjektTouchZpet>();
  // Each pointer is dereferenced, so the list must not contain null.
  for (eng::SceneObject* s : sablony) zpet.sablony.emplace_back(&s->GetTransform());
  zpet.zobraz = {eng::Ref<eng::SceneObject>(chip)};
  o.SetActive(true);
  vratit.onClick.Bind(&zpet, [](ObjektTouchZpet& z) { z.Vrat(); });
  return zpet;
}

}  // namespace tabletop::content
