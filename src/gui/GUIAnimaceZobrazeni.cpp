/*
 * Runs timed visibility changes and alpha fades for groups of UI objects. Proved starts up to
 * three independent routines per group, which share only the group's settings and its collected
 * renderers. ProvadeniNaKonec cancels them and writes the end state directly.
 */
#include "gui/GUIAnimaceZobrazeni.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Random.h"
#include "platform/ui/Graphic.h"

namespace tabletop {

namespace {
// The object passed in is collected even when switched off; a child that is switched off is
// skipped with its whole subtree.
void Posbirej(eng::SceneObject& o, std::vector<eng::Ref<eng::CanvasRenderer>>& out) {
  for (eng::CanvasRenderer* r : o.GetComponents<eng::CanvasRenderer>()) out.emplace_back(*r);
  for (int i = 0; i < o.ChildCount(); ++i)
    if (eng::SceneObject* c = o.Child(i); c != nullptr && c->ActiveSelf()) Posbirej(*c, out);
}
}  // namespace

void GUIAnimaceZobrazeni::Awake() {
  if (autoProvadeni == AutoProvadeni::PriVytvoreni) Proved();
}
void GUIAnimaceZobrazeni::Start() {
  if (autoProvadeni == AutoProvadeni::PrvniSnimek) Proved();
}
void GUIAnimaceZobrazeni::OnEnable() {
  if (autoProvadeni == AutoProvadeni::PriZapnuti) Proved();
}

void GUIAnimaceZobrazeni::Proved() {
  for (size_t i = 0; i < GUIPrvky.size(); ++i) {
    GUIPrvkyNastaveni& g = GUIPrvky[i];
    if (g.canvasRenderer.empty())
      for (auto& o : g.GUI)
        if (o) Posbirej(*o, g.canvasRenderer);
    // Routines get an index, not a reference, because GUIPrvky may change while they wait; they
    // check the index again after each wait.
    if (g.zobraz) StartRoutine(Zobrazeni(i, true));
    if (g.schovej) StartRoutine(Zobrazeni(i, false));
    if (g.alfa) StartRoutine(Prolinani(i));
  }
}

eng::Routine GUIAnimaceZobrazeni::Zobrazeni(size_t skupina, bool zobrazit) {
  float pocitadlo = 0;
  for (;;) {
    if (skupina >= GUIPrvky.size()) co_return;
    // Time is added before the test, so a delay of 0 passes on the first run of the loop.
    pocitadlo += GetWorld().GetTime().unscaledDeltaTime;
    const GUIPrvkyNastaveni& g = GUIPrvky[skupina];
    if (pocitadlo >= (zobrazit ? g.zobrazCas : g.schovejCas)) {
      for (const auto& o : g.GUI)
        if (o) o->SetActive(zobrazit);
      co_return;
    }
    co_await eng::NextFrame{};
  }
}

void GUIAnimaceZobrazeni::NastavAlfu(size_t skupina, float alfa) {
  for (auto& r : GUIPrvky[skupina].canvasRenderer)
    if (r) r->SetAlpha(alfa);
}

eng::Routine GUIAnimaceZobrazeni::Prolinani(size_t skupina) {
  if (skupina >= GUIPrvky.size()) co_return;
  const float delka = GUIPrvky[skupina].krivka.EndTime();
  // Set before the offset wait, so the graphics already show the curve's first value while
  // waiting.
  NastavAlfu(skupina, GUIPrvky[skupina].krivka.Evaluate(0));
  co_await eng::WaitRealtime{GUIPrvky[skupina].krivkaOffset};
  if (skupina >= GUIPrvky.size()) co_return;
  const float rychlost = GUIPrvky[skupina].krivkaRychlost;
  // No speed, no progression: the first value stays.
  if (rychlost <= 0) co_return;
  // Real seconds for one pass: a curve of length 2 at speed 0.5 takes 4 s, and after 1 s it is
  // read at 0.5.
  const float konec = delka / rychlost;
  float pocitadlo = GUIPrvky[skupina].krivkaNahodnyZacatek ? GetWorld().GetRandom().Range(0.0f, konec) : 0.0f;
  for (;;) {
    if (skupina >= GUIPrvky.size()) co_return;
    const GUIPrvkyNastaveni& g = GUIPrvky[skupina];
    pocitadlo += GetWorld().GetTime().unscaledDeltaTime;
    NastavAlfu(skupina, g.krivka.Evaluate(rychlost * pocitadlo));
    if (pocitadlo >= konec) {
      if (!g.krivkaCykluj) co_return;
      pocitadlo = 0;
    }
    co_await eng::NextFrame{};
  }
}

void GUIAnimaceZobrazeni::ProvadeniNaKonec() {
  // Must come first: a timer left running could undo the state set below, and KonecAlfy started
  // earlier would be stopped too.
  StopAllRoutines();
  for (const GUIPrvkyNastaveni& g : GUIPrvky) {
    if (!g.zobraz && !g.schovej) continue;
    // Whichever change comes later wins: show at 3 and hide at 1 ends active, while equal times
    // end hidden.
    const bool aktivni = g.zobraz && g.schovej ? g.zobrazCas > g.schovejCas : g.zobraz;
    for (const auto& o : g.GUI)
      if (o) o->SetActive(aktivni);
    break;
  }
  // Tested after the loop because SetActive may have just switched off this component's own
  // object.
  if (Owner().ActiveInHierarchy()) StartRoutine(KonecAlfy());
}

eng::Routine GUIAnimaceZobrazeni::KonecAlfy() {
  co_await eng::EndOfFrame{};
  for (size_t i = 0; i < GUIPrvky.size(); ++i)
    if (GUIPrvky[i].alfa) NastavAlfu(i, GUIPrvky[i].krivka.Evaluate(GUIPrvky[i].krivka.EndTime()));
}

}  // namespace tabletop
