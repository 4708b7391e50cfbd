/*
 * Shows an object until its stored mark is set, and can hold the game paused meanwhile. Start
 * either deactivates the object because of the mark or begins the appearance and its optional
 * hiding routines. Those routines end in Schovej, while a deactivation from outside ends in
 * OnDisable; pauzuji_ and zobrazeno_ keep the second of the two from repeating the clean-up.
 */
#include "gui/GUIZobrazJednou.h"

#include "input/KonfigurujJoystickyNastaveni.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"

namespace tabletop {

// A search by tag replaces whatever the list held. PriSchovani reuses this list without searching,
// so it acts on the same objects.
void GUIZobrazJednou::PomocneObjekty::PriZobrazeni(eng::World& world) {
  if (hledejPodleTagu) {
    objekty.clear();
    for (eng::SceneObject* o : world.FindObjectsWithTag(hledanyTag)) objekty.emplace_back(*o);
  }
  for (auto& o : objekty)
    if (o) o->SetActive(priZobrazeni == Zobrazeni::Zobraz);
}

void GUIZobrazJednou::PomocneObjekty::PriSchovani() {
  for (auto& o : objekty)
    if (o) o->SetActive(priSchovani == Zobrazeni::Zobraz);
}

std::string GUIZobrazJednou::VratJmenoPlayerPrefs() const {
  std::string klic = std::string(kPrefix) + Owner().Name();
  // With jmenoSceny on, the same object name has a separate mark in each scene: "Tip" in "Menu"
  // adds "TipMenu" to the prefix.
  if (jmenoSceny)
    if (const eng::Scene* scena = GetWorld().Scenes().ActiveScene()) klic += scena->Name();
  return klic + playerPrefsPostfix;
}

void GUIZobrazJednou::NastavByloZobrazeno() { eng::Prefs(GetWorld()).SetInt(VratJmenoPlayerPrefs(), 1); }

void GUIZobrazJednou::Start() {
  debug.zobraz = false;
  go_ = eng::Ref<eng::SceneObject>(Owner());
  if (eng::Prefs(GetWorld()).GetInt(VratJmenoPlayerPrefs(), 0) != 0) {
    Owner().SetActive(false);
    return;
  }
  // With this off, the object appears at every start until something calls NastavByloZobrazeno.
  if (automatickyNastavByloZobrazeno) NastavByloZobrazeno();
  if (zapauzuj) {
    eng::Time& cas = GetWorld().GetTime();
    nalezenyCas_ = cas.timeScale;
    cas.timeScale = 0;
    pauzuji_ = true;
  }
  for (PomocneObjekty& p : pomocneObjekty) p.PriZobrazeni(GetWorld());
  zobrazeno_ = true;
  if (automatickySchovej) StartRoutine(CasoveSchovani());
  if (schovejInterakci) StartRoutine(SchovaniInterakci());
}

eng::Routine GUIZobrazJednou::CasoveSchovani() {
  // Real time is needed: under the pause the time scale is 0 and a scaled wait would not end.
  co_await eng::WaitRealtime{casSchovani};
  StartRoutine(Schovej());
}

bool GUIZobrazJednou::Interakce() {
  eng::World& w = GetWorld();
  const eng::Input& input = w.Service<eng::Input>();
  // The plain touch list: it is there whether or not anything holds touch tracking on.
  return KonfigurujJoystickyNastaveni::TestStiskuTlacitka(w) || !input.Touches().empty() ||
         (input.HasMouse() && input.MouseButtonPressed(eng::MouseButton::Left));
}

eng::Routine GUIZobrazJednou::SchovaniInterakci() {
  // Input during the first minimalniCas seconds is not looked at; after that it is polled once a
  // frame.
  co_await eng::WaitRealtime{minimalniCas};
  while (!Interakce()) co_await eng::NextFrame{};
  StartRoutine(Schovej());
}

eng::Routine GUIZobrazJednou::Schovej() {
  co_await eng::EndOfFrame{};
  VratCas();
  // Cleared before the object is deactivated below, so the OnDisable this brings finds nothing
  // left to do.
  zobrazeno_ = false;
  for (PomocneObjekty& p : pomocneObjekty) p.PriSchovani();
  eng::Log::Info("Schovavam: " + Owner().Name());
  if (go_) go_->SetActive(false);
}

void GUIZobrazJednou::VratCas() {
  if (!pauzuji_) return;
  pauzuji_ = false;
  eng::Time& cas = GetWorld().GetTime();
  // Restores only a scale that is still 0: if other code has set 1 meanwhile, that 1 stays.
  if (cas.timeScale == 0) cas.timeScale = nalezenyCas_;
}

void GUIZobrazJednou::OnDisable() {
  VratCas();
  if (!zobrazeno_) return;
  // Taken away while up (its panel closed, say): this appearance is over. Its routines have
  // ended, so coming back with its panel it could never hide again: it stays hidden, as if it
  // had hidden itself.
  zobrazeno_ = false;
  for (PomocneObjekty& p : pomocneObjekty) p.PriSchovani();
  if (go_) go_->SetActive(false);
}

// Covers a pause still held at destruction; if OnDisable has already restored the time, pauzuji_
// makes this do nothing.
void GUIZobrazJednou::OnDestroy() { VratCas(); }

}  // namespace tabletop
