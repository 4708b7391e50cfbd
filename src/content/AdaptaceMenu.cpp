#include <string>

#include "content/Adaptace.h"
#include "content/UiKit.h"
#include "gui/GUIAnimaceTransform.h"
#include "gui/GUIAnimaceZobrazeni.h"
#include "gui/GUIAnimator.h"
#include "gui/GUIOkraje.h"
#include "gui/GUIZmenaOrientace.h"
#include "gui/GUIZobrazSchovej.h"
#include "platform/core/Log.h"
#include "platform/render/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace tabletop::content {

namespace {

//                      EN, SK, CZ, CN, SP, PT, JP, RU
const Texty kNapovedaGamepad{"Press A to choose, B to go back",
                             "Stlač A pre výber, B pre návrat",
                             "Stiskni A pro výběr, B pro návrat",
                             "按 A 选择，按 B 返回",
                             "Pulsa A para elegir y B para volver",
                             "Aperte A para escolher e B para voltar",
                             "Aで決定、Bで戻る",
                             "Нажми A, чтобы выбрать, B — назад"};

// The element slides up into place (by posun canvas units) and fades in over the state's length (its pose at time 0
// is below and invisible). The fade goes through a canvas group, so the buttons' own colour
// tints never fight it.
void Vjezd(eng::SceneObject& o, float posun) {
  eng::RectTransform* rt = o.GetComponent<eng::RectTransform>();
  if (rt == nullptr) return;
  const eng::Vec2 cil = rt->AnchoredPosition();
  eng::CanvasGroup& skupina = o.AddComponent<eng::CanvasGroup>();
  eng::Ref<eng::CanvasGroup> skupinaRef(skupina);
  eng::Animator& a = o.AddComponent<eng::Animator>();
  a.useUnscaledTime = true;  // the intro runs while the game is paused
  eng::AnimatorLayer vrstva;
  eng::AnimatorState s;
  s.name = "Vjezd";
  s.length = 0.45f;
  s.sample = [cil, posun, skupinaRef](eng::SceneObject& owner, float t) {
    const float e = 1 - (1 - t) * (1 - t);
    if (auto* r = owner.GetComponent<eng::RectTransform>())
      r->SetAnchoredPosition(cil + eng::Vec2{0, -posun * (1 - e)});
    if (eng::CanvasGroup* g = skupinaRef.Get()) g->alpha = e;
  };
  vrstva.states.push_back(s);
  a.layers.push_back(vrstva);
}

eng::SceneObject* Dite(eng::SceneObject& panel, const char* jmeno) {
  eng::Transform* t = panel.GetTransform().Find(jmeno);
  if (t == nullptr) eng::Log::Warning(std::string("Menu: no \"") + jmeno + "\" for the intro");
  return t ? &t->Owner() : nullptr;
}

}  // namespace

void PridejAdaptaciMenu(eng::World& w, eng::SceneObject& gui, eng::SceneObject& hlavniPanel) {
  // ---- the intro: staggered groups, skipped to the end by any key, button or tap. It sits on
  // the canvas, not in the panel, so it plays once per visit of the menu, not on every return
  // from the settings.
  eng::SceneObject& intro = w.CreateObject("Intro", &gui);
  GUIAnimator& animator = intro.AddComponent<GUIAnimator>();
  animator.interakciNaKonec.aktivni = true;
  // The buttons only fade in: one that moved under a tap (the tap that skips the intro, say)
  // would no longer be under the finger.
  struct Skupina {
    std::vector<const char*> jmena;
    float cas;
    float posun;
  };
  for (const Skupina& s :
       {Skupina{{"Titulek", "Podtitul"}, 0.25f, 80}, Skupina{{"Silnice"}, 0.55f, 80}, Skupina{{"Hrat"}, 0.8f, 0},
        Skupina{{"Diorama"}, 0.9f, 0}, Skupina{{"Auto Tlacitko", "Nastaveni Tlacitko"}, 1.0f, 0},
        Skupina{{"Vypnout"}, 1.1f, 0}, Skupina{{"Hudba"}, 1.2f, 0}}) {
    GUIAnimator::GUICasyNastaveni g;
    g.cas = s.cas;
    for (const char* jmeno : s.jmena)
      if (eng::SceneObject* o = Dite(hlavniPanel, jmeno)) {
        Vjezd(*o, s.posun);
        g.GUI.emplace_back(*o);
      }
    animator.GUICasy.push_back(g);
  }

  // The toy car sways on its road; the bottom hint pulses once the intro is done.
  if (eng::Transform* car = hlavniPanel.GetTransform().Find("Silnice/Auto")) {
    GUIAnimaceTransform& kyvani = car->Owner().AddComponent<GUIAnimaceTransform>();
    kyvani.rychlostAnimace = 1.2f;
    kyvani.rozsahAnimace = 60;
    kyvani.unscaledTime = true;
  }
  eng::SceneObject* napoveda = Dite(hlavniPanel, "Napoveda");
  eng::Text& gamepad = MakeLabel(w, hlavniPanel, "Napoveda Gamepad", kNapovedaGamepad, Layout::Bottom(90, {1000, 90}),
                                 UiPismo::kMaly, UiBarvy::TextTlumeny());
  GUIAnimaceZobrazeni& pulz = w.CreateObject("Pulz Napovedy", &hlavniPanel).AddComponent<GUIAnimaceZobrazeni>();
  pulz.autoProvadeni = GUIAnimaceZobrazeni::AutoProvadeni::PriZapnuti;
  {
    GUIAnimaceZobrazeni::GUIPrvkyNastaveni g;
    g.popis = "hints pulse";
    if (napoveda) g.GUI.emplace_back(*napoveda);
    g.GUI.emplace_back(gamepad.Owner());
    g.alfa = true;
    g.krivkaOffset = 1.4f;
    g.krivka = eng::Curve({{0, 1}, {1, 0.35f}, {2, 1}});
    g.krivkaCykluj = true;
    pulz.GUIPrvky.push_back(g);
  }

  // ---- hints by device: touch on a phone, the gamepad's buttons on a TV or with a gamepad
  GUIZobrazSchovej& napovedy = hlavniPanel.AddComponent<GUIZobrazSchovej>();
  napovedy.autoProvadeni = GUIZobrazSchovej::AutoProvadeni::PriZapnuti;
  using P = GUIZobrazSchovej::Podminky;
  napovedy.podminky = {{"TV", {{false, P::TV}}}, {"gamepad", {{false, P::Gamepad}}}};
  napovedy.zobraz = {eng::Ref<eng::SceneObject>(gamepad.Owner())};
  napovedy.zobrazNesplneno = {};
  if (napoveda) {
    napovedy.schovej = {eng::Ref<eng::SceneObject>(*napoveda)};
    napovedy.zobrazNesplneno = {eng::Ref<eng::SceneObject>(*napoveda)};
  }
  napovedy.schovejNesplneno = {eng::Ref<eng::SceneObject>(gamepad.Owner())};

  // ---- the TV's safe margin, and the layout for a phone held sideways
  hlavniPanel.AddComponent<GUIOkraje>();
  GUIZmenaOrientace& orientace = gui.AddComponent<GUIZmenaOrientace>();
  orientace.portrait.match = 0.5f;  // the kit's weighing
  orientace.landscape.match = 1;    // the column, made for a tall screen, keeps its height
  DialogyPodleOrientace(orientace);
}

}  // namespace tabletop::content
