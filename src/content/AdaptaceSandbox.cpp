#include <string>

#include "ar/AR_Instance.h"
#include "content/Adaptace.h"
#include "content/Primitives.h"
#include "content/SandboxHorniLista.h"
#include "content/UiKit.h"
#include "content/ZnicSeMnou.h"
#include "gui/DialogManager.h"
#include "gui/GUIOkraje.h"
#include "gui/GUITransform.h"
#include "gui/GUIZmenaOrientace.h"
#include "gui/GUIZobrazJednou.h"
#include "gui/PanelManager.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "touch/KopirujTransform_V2.h"
#include "touch/ParentTransform.h"
#include "touch/SynchronizujGameobject.h"

namespace tabletop::content {

namespace {

//                      EN, SK, CZ, CN, SP, PT, JP, RU
const Texty kObjektNapoveda{"Tap an object to move, turn or resize it",
                            "Ťukni na objekt a posuň ho, otoč alebo zmeň jeho veľkosť",
                            "Ťukni na objekt a posuň ho, otoč nebo změň jeho velikost",
                            "点击物体即可移动、旋转或缩放它",
                            "Toca un objeto para moverlo, girarlo o cambiar su tamaño",
                            "Toque num objeto para movê-lo, girá-lo ou redimensioná-lo",
                            "オブジェクトをタップして、移動、回転、サイズ変更をしよう",
                            "Нажми на объект, чтобы двигать, вращать или менять его размер"};

const Texty kRidicNapoveda{"Driver's view: tap Chase or AR to see the car again",
                           "Pohľad vodiča: ťukni na Zozadu alebo AR a uvidíš auto",
                           "Pohled řidiče: ťukni na Zezadu nebo AR a uvidíš auto",
                           "驾驶员视角：点击“追尾”或“AR”即可再次看到汽车",
                           "Vista del piloto: toca Trasera o RA para volver a ver el coche",
                           "Visão do piloto: toque em Traseira ou RA para ver o carro de novo",
                           "運転席の視点：「後方」か「AR」をタップすると車が見えます",
                           "Вид водителя: нажми «Сзади» или AR, чтобы снова увидеть машину"};

// One placement per orientation for an element: two GUITransforms applied by the orientation
// switch (Proved(false): the layout, not the device, decides).
struct Umisteni {
  eng::Ref<GUITransform> naVysku, naSirku;
};

Umisteni DvojiUmisteni(eng::SceneObject& o, eng::Vec2 naSirku) {
  Umisteni u;
  eng::RectTransform* rt = o.GetComponent<eng::RectTransform>();
  if (rt == nullptr) return u;
  GUITransform& vyska = o.AddComponent<GUITransform>();
  vyska.pozice = rt->AnchoredPosition();
  GUITransform& sirka = o.AddComponent<GUITransform>();
  sirka.pozice = naSirku;
  u.naVysku = eng::Ref<GUITransform>(vyska);
  u.naSirku = eng::Ref<GUITransform>(sirka);
  return u;
}

// A card with a one-time hint (GUIZobrazJednou), inactive until UkazJednou shows it.
eng::SceneObject& JednouNapoveda(eng::World& w, eng::SceneObject& parent, const std::string& jmeno, const Texty& text,
                                 const Layout& layout, bool pauza) {
  eng::SceneObject& karta = MakeCard(w, parent, jmeno, layout);
  MakeLabel(w, karta, "Text", text, Layout::Fill(20), UiPismo::kTlacitko);
  for (eng::Graphic* g : karta.GetComponentsInChildren<eng::Graphic>(true)) g->raycastTarget = false;
  karta.SetActive(false);
  karta.AddComponent<GUIZobrazJednou>().zapauzuj = pauza;
  return karta;
}

// Shows the hint unless it has been shown before (on this or an earlier launch).
void UkazJednou(const eng::Ref<eng::SceneObject>& karta) {
  GUIZobrazJednou* j = karta ? karta->GetComponent<GUIZobrazJednou>() : nullptr;
  if (j == nullptr || eng::Prefs(j->GetWorld()).GetInt(j->VratJmenoPlayerPrefs(), 0) != 0) return;
  karta->SetActive(true);
}

}  // namespace

void PridejAdaptaciSandboxu(eng::World& w, eng::SceneObject& ui, eng::SceneObject& hlavniPanel,
                            AR_Instance& placerObjektu) {
  // ---- a phone held sideways: the canvas leans toward its height (so the object and save
  // panels still fit), the camera's field of view is the turned lens's, and the top bar's
  // lower row joins its upper row, leaving the right edge to the throttle.
  GUIZmenaOrientace& orientace = ui.AddComponent<GUIZmenaOrientace>();
  orientace.portrait.match = 0.5f;
  orientace.portrait.FOV = 60;
  orientace.landscape.match = 0.75f;
  orientace.landscape.FOV = 36;  // the portrait view's horizontal angle, 60 degrees high on 9:16
  std::vector<Umisteni> umisteni;
  for (const auto& [jmeno, naSirku] : HorniListaNaSirku()) {
    if (eng::Transform* t = hlavniPanel.GetTransform().Find(jmeno))
      umisteni.push_back(DvojiUmisteni(t->Owner(), naSirku));
    else eng::Log::Warning("Sandbox: no \"" + jmeno + "\" for the landscape layout");
  }
  // The lap times and the Undo chip under the bar come up with it.
  for (const char* jmeno : {"KoloPodklad", "Kolo", "Zpet Smazani"}) {
    eng::Transform* t = hlavniPanel.GetTransform().Find(jmeno);
    eng::RectTransform* rt = t != nullptr ? t->Owner().GetComponent<eng::RectTransform>() : nullptr;
    if (rt != nullptr)
      umisteni.push_back(DvojiUmisteni(t->Owner(), rt->AnchoredPosition() + eng::Vec2{0, UsporaListyNaSirku()}));
  }
  eng::Ref<GUIZmenaOrientace> orientaceRef(orientace);
  orientace.metodaZmenaOrientace.AddListener([orientaceRef, umisteni] {
    if (!orientaceRef) return;
    const bool naSirku = orientaceRef->VratOrientaci() == GUIZmenaOrientace::Orientace::Landscape;
    for (const Umisteni& u : umisteni)
      if (GUITransform* t = (naSirku ? u.naSirku : u.naVysku).Get()) t->Proved(false);
  });

  DialogyPodleOrientace(orientace);

  // ---- the TV's safe margin around the driving screen; on a TV the introduction's button is
  // the one the gamepad's A presses
  hlavniPanel.AddComponent<GUIOkraje>();
  if (PanelManager* panely = ui.GetComponent<PanelManager>())
    for (PanelManager::Panely& p : panely->panely)
      if (p.panel && p.panel->Name() == "Uvod" && !p.GUIVyber.vyber)
        if (eng::Transform* ok = p.panel->GetTransform().Find("Karta/OK"))
          p.GUIVyber.vyber = eng::Ref<eng::SceneObject>(ok->Owner());

  // ---- after the first placed object: how to pick it up, once ever. It takes no pointer:
  // the view under it stays usable, and any tap after its first 2 s hides it.
  eng::SceneObject& objektNapoveda =
      JednouNapoveda(w, hlavniPanel, "Objekt Napoveda", kObjektNapoveda, Layout::Bottom(800, {900, 170}), false);
  placerObjektu.poInstanci.metoda.AddListener([ref = eng::Ref<eng::SceneObject>(objektNapoveda)] { UkazJednou(ref); });

  // ---- the first time in the driver's view: how to get out of it. The game waits while it
  // is up (the car does not drive off unseen); hidden any other way, it gives the time back.
  eng::SceneObject& ridicNapoveda =
      JednouNapoveda(w, hlavniPanel, "Ridic Napoveda", kRidicNapoveda, Layout::Centre({0, 150}, {900, 200}), true);
  if (eng::Transform* ridic = hlavniPanel.GetTransform().Find("Horni/Ridic")) {
    if (eng::Button* b = ridic->Owner().GetComponent<eng::Button>())
      b->onClick.AddListener([ref = eng::Ref<eng::SceneObject>(ridicNapoveda)] { UkazJednou(ref); });
  } else {
    eng::Log::Warning("Sandbox: no \"Horni/Ridic\" for the driver's view hint");
  }
}

void DialogyPodleOrientace(GUIZmenaOrientace& orientace) {
  eng::Ref<GUIZmenaOrientace> ref(orientace);
  orientace.metodaZmenaOrientace.AddListener([ref] {
    DialogManager* dialogy = DialogManager::instance.Get();
    eng::Canvas* canvas = dialogy ? dialogy->canvas.Get() : nullptr;
    eng::CanvasScaler* scaler = canvas ? canvas->GetComponent<eng::CanvasScaler>() : nullptr;
    if (scaler == nullptr || !ref) return;
    scaler->matchWidthOrHeight = ref->VratOrientaci() == GUIZmenaOrientace::Orientace::Landscape ? 1.0f : 0.5f;
  });
}

void PridejZnackuAuta(eng::World& w, eng::SceneObject& auto_) {
  // A small diamond over the car that marks it from across the room. It is built inside the
  // car template (so every car gets one), moves out onto the floor when the car is made, trails
  // the car with smoothing, and is hidden when the car is gone.
  eng::SceneObject& znacka = w.CreateObject("Znacka", &auto_);
  znacka.GetTransform().SetLocalPosition({0, 0.17f, 0});
  eng::SceneObject& tvar = MakePrimitive(w, "Diamant", eng::PrimitiveType::Cube, {0.35f, 0.84f, 0.62f, 1}, &znacka);
  tvar.GetTransform().SetLocalScale({0.022f, 0.022f, 0.022f});
  tvar.GetTransform().SetLocalRotation(eng::Quat::Euler(45, 0, 45));
  eng::layers::Define(kVrstvaZnacka, "Znacka");
  znacka.SetLayer(kVrstvaZnacka);
  tvar.SetLayer(kVrstvaZnacka);
  for (eng::Camera* kamera : auto_.GetComponentsInChildren<eng::Camera>(true))
    kamera->cullingMask &= ~eng::layers::Bit(kVrstvaZnacka);

  ParentTransform& ven = znacka.AddComponent<ParentTransform>();
  ven.hledejParent = {true, "Podlaha"};

  KopirujTransform_V2& sleduj = znacka.AddComponent<KopirujTransform_V2>();
  sleduj.popis = "marker over the car";
  sleduj.aktivni = true;
  sleduj.transformace.rotace = false;
  sleduj.lerp = {true, 6};
  sleduj.ridici.objekt = eng::Ref<eng::Transform>(auto_.GetTransform());
  sleduj.rizeny.objekt = eng::Ref<eng::Transform>(znacka.GetTransform());
  sleduj.rizeny.offset.pozice = {0, 0.17f, 0};

  SynchronizujGameobject& sync = auto_.AddComponent<SynchronizujGameobject>();
  sync.popis = "the marker goes with the car";
  sync.objekt = {eng::Ref<eng::SceneObject>(znacka)};
  // Once on the floor the marker is no longer the car's child: it goes when the car goes.
  auto_.AddComponent<ZnicSeMnou>().objekty = {eng::Ref<eng::SceneObject>(znacka)};
}

}  // namespace tabletop::content
