/*
 * Turns the player's input on the settings controls into stored choices and applies them at once.
 * Level changes from the buttons, toggle and slider end in ZmenaStupne(), while the resolution and
 * antialiasing sliders store and apply their own value without it. The controls are fetched from
 * Ovladaci() when needed, and a null entry means that the control is not in use. Obnov() runs the
 * other way, from stored values to controls, and clears muzuNastavit_ and muzuNastavitAA_
 * meanwhile so that the actions do not take its writes for player input.
 */
#include "quality/KvalitaOvladaniZaklad.h"

#include <algorithm>
#include <cmath>

#include "input/KonfigurujJoystickyNastaveni.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "quality/KvalitaManager.h"
#include "quality/KvalitaMaterial.h"
#include "quality/KvalitaObjekt.h"
#include "quality/KvalitaObjekt_V2.h"
#include "quality/KvalitaSystem.h"

namespace tabletop {

// ---- the hide routine's host ---------------------------------------------------------------

void KvalitaSchovani::Spust(const std::vector<eng::Ref<eng::SceneObject>>& ui, float cas) {
  // A wait left over from an earlier change would bring the UI back too soon, so it is stopped
  // before the new one starts.
  StopRoutine(rutina_);
  if (!initUI_) {
    // Objects that are already inactive are not recorded, otherwise Obnov() would switch on UI
    // that was hidden for other reasons.
    for (const auto& o : ui)
      if (eng::SceneObject* so = o.Get(); so != nullptr && so->ActiveSelf()) zobrazeneUI_.push_back(o);
    initUI_ = true;
  }
  for (const auto& o : zobrazeneUI_)
    if (eng::SceneObject* so = o.Get()) so->SetActive(false);
  rutina_ = StartRoutine(Schovej(cas));
}

eng::Routine KvalitaSchovani::Schovej(float cas) {
  co_await eng::WaitRealtime{cas};
  // Holding a control past the delay keeps the UI hidden: with cas 3 and a finger lifted after 5
  // seconds, the objects return at about 5 seconds.
  co_await eng::WaitWhile{[this] { return KonfigurujJoystickyNastaveni::TestDotyku(GetWorld()); }};
  co_await eng::WaitWhile{[this] { return GetWorld().Service<eng::Input>().MouseButtonHeld(eng::MouseButton::Left); }};
  Obnov();
}

// Runs at the end of the wait and from OnDisable(). A second call finds an empty list and does
// nothing, and clearing initUI_ lets the next Spust() capture afresh.
void KvalitaSchovani::Obnov() {
  for (const auto& o : zobrazeneUI_)
    if (eng::SceneObject* so = o.Get()) so->SetActive(true);
  zobrazeneUI_.clear();
  initUI_ = false;
}

// ---- the widget ------------------------------------------------------------------------------

void KvalitaOvladaniZaklad::Awake() { NajdiKomponenty(); }

int KvalitaOvladaniZaklad::ZobrazenyStupen() const {
  const KvalitaSystem* ks = KvalitaSystem::instance.Get();
  if (ks == nullptr) return 0;
  // The upper bound is raised to at least 0 because PocetStupnuGrafiky() is -1 for an empty tier
  // list, and std::clamp needs ordered bounds. With 5 as the highest level, a stored 9 shows as 5
  // and a stored -2 as 0.
  return std::clamp(ks->StupenGrafiky(), 0, std::max(0, ks->PocetStupnuGrafiky()));
}

std::string KvalitaOvladaniZaklad::TextAA(int hodnota, const std::string& postfix) {
  if (hodnota <= 0) return {};
  // The cap at 3 limits the result to 8: value 2 gives 1 << 2, so "4x", and value 7 still gives
  // "8x".
  return std::to_string(1 << std::min(hodnota, 3)) + postfix;
}

std::string KvalitaOvladaniZaklad::TextRozliseni() const {
  eng::World& world = GetWorld();
  const eng::Screen& s = world.Service<eng::Screen>();
  const float scale = eng::QualitySettings::Of(world).EffectiveRenderScale();
  // Rounds to the nearest pixel, since a float product just below a whole number would lose one if
  // truncated. A 1920 by 1080 screen at scale 0.8 reads "1536 x 864".
  auto px = [scale](int v) { return std::to_string(static_cast<int>(std::lround(static_cast<float>(v) * scale))); };
  return px(s.width) + " x " + px(s.height);
}

void KvalitaOvladaniZaklad::ZobrazCislo() {
  if (eng::Text* t = Ovladaci().cislo) t->text = std::to_string(ZobrazenyStupen());
}

void KvalitaOvladaniZaklad::Obnov() {
  const Prvky p = Ovladaci();
  KvalitaSystem* ks = KvalitaSystem::instance.Get();
  eng::PrefStore& prefs = eng::Prefs(GetWorld());
  // Blocks the toggle, level slider and resolution slider actions until every one of them has its
  // range and value.
  muzuNastavit_ = false;
  ZobrazCislo();
  if (p.toggle) p.toggle->SetIsOnWithoutNotify(ks != nullptr && ZobrazenyStupen() == ks->PocetStupnuGrafiky());
  if (p.slider && ks) {
    p.slider->SetMinValue(0);
    p.slider->SetMaxValue(static_cast<float>(std::max(0, ks->PocetStupnuGrafiky())));
    p.slider->SetWholeNumbers(true);
    p.slider->SetValueWithoutNotify(static_cast<float>(ZobrazenyStupen()));
  }
  if (p.rozliseni) {
    p.rozliseni->SetMinValue(-4);
    p.rozliseni->SetMaxValue(0);
    p.rozliseni->SetWholeNumbers(true);
    p.rozliseni->SetValueWithoutNotify(
        static_cast<float>(std::clamp(prefs.GetInt(KvalitaSystem::kKlicRozliseni), -4, 0)));
  }
  if (p.rozliseniText) p.rozliseniText->text = TextRozliseni();
  muzuNastavit_ = true;
  if (ks && ks->antialiasing.aktivni && p.aa && p.aa->slider.Get()) {
    muzuNastavitAA_ = false;
    p.aa->slider->SetValueWithoutNotify(
        static_cast<float>(std::clamp(prefs.GetInt(KvalitaSystem::kKlicManualniAA), 0, 3)));
    // Called only for its label update: with muzuNastavitAA_ false it neither stores the value nor
    // applies it.
    ProvedSliderManualniAntialiasing();
    muzuNastavitAA_ = true;
  }
}

// Repeated before each level change, so objects created since Awake() are included and destroyed
// ones leave the lists. The front() call in the lambda is an unevaluated decltype operand, so
// empty lists are fine.
void KvalitaOvladaniZaklad::NajdiKomponenty() {
  eng::World& world = GetWorld();
  kvalitaManager_ = eng::Ref<KvalitaManager>(world.FindObjectOfType<KvalitaManager>(true));
  // Every quality component of the scene, once each; gone ones dropped.
  auto sber = [&world](auto& seznam) {
    using T = std::remove_pointer_t<decltype(seznam.front().Get())>;
    seznam.clear();
    for (T* c : world.FindObjectsOfType<T>(true)) seznam.emplace_back(c);
  };
  sber(kObjekty_);
  sber(kObjektyV2_);
  sber(mObjekty_);
}

bool KvalitaOvladaniZaklad::TestKvalitaManager() const {
  if (kvalitaManager_.Get() != nullptr) return true;
  eng::Log::Error("<color=red>KvalitaManager nebyl nalezen!</color>");
  return false;
}

void KvalitaOvladaniZaklad::OkamziteNastav() {
  for (auto& o : kObjekty_)
    if (KvalitaObjekt* k = o.Get()) k->Proved();
  if (Ovladaci().objektyV2)
    for (auto& o : kObjektyV2_)
      if (KvalitaObjekt_V2* k = o.Get()) k->Proved();
  for (auto& o : mObjekty_)
    if (KvalitaMaterial* k = o.Get()) k->Proved();
}

// Callers must have set the new level first, because everything run from here works from it. A
// missing manager skips only NastavGrafiku(); the objects, the subclass hook and the hide routine
// still run.
void KvalitaOvladaniZaklad::ZmenaStupne() {
  if (TestKvalitaManager()) kvalitaManager_->NastavGrafiku();
  OkamziteNastav();
  PoZmeneStupne();
  const Schovej* schovej = Ovladaci().schovej;
  if (schovej == nullptr || !schovej->aktivni) return;
  // The helper is created on first use and then reused; if it has been destroyed, the reference
  // reads null and a new one is made.
  if (schovani_.Get() == nullptr) {
    eng::SceneObject& host = GetWorld().CreateObject("KvalitaOvladani Schovani");
    schovani_ = eng::Ref<KvalitaSchovani>(&host.AddComponent<KvalitaSchovani>());
  }
  schovani_->Spust(schovej->UI, schovej->cas);
}

void KvalitaOvladaniZaklad::ProvedTlacitko(int zmena) {
  NajdiKomponenty();
  KvalitaSystem* ks = KvalitaSystem::instance.Get();
  const int pocet = ks ? ks->PocetStupnuGrafiky() : 0;
  // Counts from the stored level, not the displayed one, and clamps after adding: a stored 9 with
  // 5 levels above zero goes down to 8 and is then limited to 5. Without a quality system the
  // bound is 0, so the result is 0.
  const int novy =
      std::clamp(eng::Prefs(GetWorld()).GetInt(KvalitaSystem::kKlicGrafika) + zmena, 0, std::max(0, pocet));
  if (ks) ks->SetStupenGrafiky(novy);
  else eng::Prefs(GetWorld()).SetInt(KvalitaSystem::kKlicGrafika, novy);
  ZobrazCislo();
  ZmenaStupne();
}

void KvalitaOvladaniZaklad::ProvedToggle() {
  const Prvky p = Ovladaci();
  if (!muzuNastavit_ || p.toggle == nullptr) return;
  NajdiKomponenty();
  KvalitaSystem* ks = KvalitaSystem::instance.Get();
  // Groups as (IsOn() and ks) ? highest : 0, so switching off, or having no quality system,
  // selects level 0.
  const int novy = p.toggle->IsOn() && ks ? ks->PocetStupnuGrafiky() : 0;
  if (ks) ks->SetStupenGrafiky(novy);
  else eng::Prefs(GetWorld()).SetInt(KvalitaSystem::kKlicGrafika, novy);
  ZmenaStupne();
}

void KvalitaOvladaniZaklad::ProvedSlider() {
  const Prvky p = Ovladaci();
  if (!muzuNastavit_ || p.slider == nullptr) return;
  NajdiKomponenty();
  const int novy = static_cast<int>(p.slider->Value());
  if (KvalitaSystem* ks = KvalitaSystem::instance.Get()) ks->SetStupenGrafiky(novy);
  else eng::Prefs(GetWorld()).SetInt(KvalitaSystem::kKlicGrafika, novy);
  ZmenaStupne();
}

void KvalitaOvladaniZaklad::ProvedSliderRozliseni() {
  const Prvky p = Ovladaci();
  if (!muzuNastavit_ || p.rozliseni == nullptr) return;
  const int krok = static_cast<int>(p.rozliseni->Value());
  eng::Prefs(GetWorld()).SetInt(KvalitaSystem::kKlicRozliseni, krok);
  if (KvalitaSystem* ks = KvalitaSystem::instance.Get()) ks->NastavRozliseni(krok);
  // Written after NastavRozliseni(), because the text is computed from the render scale that call
  // may have changed.
  if (p.rozliseniText) p.rozliseniText->text = TextRozliseni();
}

void KvalitaOvladaniZaklad::ProvedSliderManualniAntialiasing() {
  const Prvky p = Ovladaci();
  KvalitaSystem* ks = KvalitaSystem::instance.Get();
  if (ks == nullptr || !ks->antialiasing.aktivni || p.aa == nullptr || p.aa->slider.Get() == nullptr) return;
  const int hodnota = static_cast<int>(p.aa->slider->Value());
  // The flag guards storing and applying only; the label below is refreshed in both cases.
  if (muzuNastavitAA_) {
    eng::Prefs(GetWorld()).SetInt(KvalitaSystem::kKlicManualniAA, hodnota);
    ks->NastavManualniAA();
  }
  if (eng::Text* t = p.aa->hodnota.Get()) t->text = TextAA(hodnota, p.aa->postfix);
}

}  // namespace tabletop
