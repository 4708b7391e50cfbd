/*
 * Flips the entries of a group in one loop and leaves delays, fades and slides to routines that
 * run on across frames. Proved() works out each entry's new state, records it in `stavy_` and
 * `soucasnyStav_`, and starts the routines, whose handles sit in vectors parallel to `panel`. The
 * routines receive an index and check it again after each wait, because the list can change in
 * between. TestNecinnosti drives the same Proved() from a timer and user input.
 */
#include "gui/SubPanel_ZobrazSchovej.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace tabletop {

namespace {
// The tolerance scales with the larger value: near 1 it is about 1e-6, so 0.9999995 passes.
// Against 0 it shrinks with the value: 0.001 gets a tolerance of 1e-9 and fails, so a fade to 0
// must really arrive there.
bool Priblizne(float a, float b) {
  const float mez =
      std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::denorm_min());
  return std::fabs(b - a) < mez;
}
}  // namespace

void SubPanel_ZobrazSchovej::Awake() {
  soucasnyStav_ = pocatecni == PocatecniStav::Zobrazeny;
  stavy_.assign(panel.size(), soucasnyStav_);
  pruhlednost_.assign(panel.size(), {});
  posun_.assign(panel.size(), {});
  for (PanelNastaveni& p : panel) {
    eng::SceneObject* o = p.panel.Get();
    if (o == nullptr) continue;
    if (p.viditelnost.aktivni) o->SetActive(soucasnyStav_);
    if (p.posun.aktivni)
      if (auto* rect = o->GetComponent<eng::RectTransform>())
        rect->SetAnchoredPosition3D(soucasnyStav_ ? p.posun.pozice.zobrazena : p.posun.pozice.schovana);
  }
  if (necinnost.aktivni) StartRoutine(TestNecinnosti());
}

void SubPanel_ZobrazSchovej::Proved(bool stav) {
  // `soucasnyStav_` holds the state of the last entry the loop handled, so that entry decides for
  // the group.
  if (stav != soucasnyStav_) Proved();
}

void SubPanel_ZobrazSchovej::Proved() {
  // The entry list may have been changed since creation.
  stavy_.resize(panel.size(), soucasnyStav_);
  pruhlednost_.resize(panel.size());
  posun_.resize(panel.size());
  for (size_t i = 0; i < panel.size(); ++i) {
    PanelNastaveni& p = panel[i];
    eng::SceneObject* o = p.panel.Get();
    bool zobraz;
    if (p.viditelnost.aktivni) zobraz = o == nullptr || !o->ActiveSelf();
    else zobraz = !stavy_[i];
    stavy_[i] = zobraz;
    soucasnyStav_ = zobraz;

    if (p.viditelnost.aktivni && o != nullptr) {
      if (p.viditelnost.cas > 0 || p.viditelnost.pruhlednost.aktivni) {
        // Two fades at once would write different alphas to the same renderers, so the older one
        // is stopped first.
        StopRoutine(pruhlednost_[i]);
        pruhlednost_[i] = StartRoutine(ViditelnostCekej(i, zobraz));
      } else {
        o->SetActive(zobraz);
      }
    }
    if (p.posun.aktivni && o != nullptr) {
      StopRoutine(posun_[i]);
      if (auto* rect = o->GetComponent<eng::RectTransform>())
        posun_[i] = StartRoutine(PosunAnimace(eng::Ref<eng::RectTransform>(rect),
                                              zobraz ? p.posun.pozice.zobrazena : p.posun.pozice.schovana, i));
    }
    if (p.pomocne.aktivni) {
      for (auto& z : p.pomocne.zobraz)
        if (z) z->SetActive(zobraz);
      for (auto& s : p.pomocne.schovej)
        if (s) s->SetActive(!zobraz);
    }
    eng::EventList<> metody = p.metody;  // the actions may change the entry list
    metody.Invoke();
  }
}

eng::Routine SubPanel_ZobrazSchovej::ViditelnostCekej(size_t index, bool zobraz) {
  co_await eng::WaitRealtime{index < panel.size() ? panel[index].viditelnost.cas : 0};
  if (index >= panel.size()) co_return;
  eng::Ref<eng::SceneObject> objekt = panel[index].panel;
  if (!objekt) co_return;
  // Must precede the renderer search below, which skips inactive objects; hiding instead keeps the
  // object active until its fade is over.
  if (zobraz) objekt->SetActive(true);
  if (!panel[index].viditelnost.pruhlednost.aktivni) {
    if (!zobraz) objekt->SetActive(false);
    co_return;
  }
  const float cil = zobraz ? 1.0f : 0.0f;
  const float start = 1.0f - cil;
  std::vector<eng::Ref<eng::CanvasRenderer>> renderery;
  for (eng::CanvasRenderer* r : objekt->GetComponentsInChildren<eng::CanvasRenderer>(false)) {
    r->SetAlpha(start);
    renderery.emplace_back(r);
  }
  float postup = 0;
  // A panel without graphics has nothing to fade: it finishes at once.
  bool hotovo = renderery.empty();
  while (!hotovo) {
    for (auto& ref : renderery) {
      eng::CanvasRenderer* r = ref.Get();
      if (r == nullptr) continue;
      // With `rychlost` 4, about 0.125 real seconds give `postup` 0.5 and alpha 0.5; from 0.25
      // seconds on the clamp holds alpha at the goal.
      const float alfa = start + eng::mathf::Clamp01(postup) * (cil - start);
      r->SetAlpha(alfa);
      if (Priblizne(alfa, cil)) {
        hotovo = true;
        break;
      }
    }
    // Renderers destroyed meanwhile: the progress still ends the fade.
    if (!hotovo && postup >= 1) hotovo = true;
    if (hotovo) break;
    postup += GetWorld().GetTime().unscaledDeltaTime *
              (index < panel.size() ? panel[index].viditelnost.pruhlednost.rychlost : 0);
    co_await eng::NextFrame{};
  }
  // The loop breaks at the first renderer to reach the goal, so the others get their final alpha
  // here.
  for (auto& ref : renderery)
    if (eng::CanvasRenderer* r = ref.Get()) r->SetAlpha(cil);
  if (!zobraz && objekt) objekt->SetActive(false);
}

eng::Routine SubPanel_ZobrazSchovej::PosunAnimace(eng::Ref<eng::RectTransform> rect, eng::Vec3 cil, size_t index) {
  for (;;) {
    eng::RectTransform* r = rect.Get();
    if (r == nullptr || index >= panel.size()) co_return;
    // Each step covers a share of the remaining distance, so the slide slows near the goal: rate 5
    // and a 0.02 s frame give 0.1, and 100 units left become 90, then 81. The clamp keeps a long
    // frame from overshooting.
    const float krok = eng::mathf::Clamp01(GetWorld().GetTime().deltaTime * panel[index].posun.rychlostAnimace);
    eng::Vec3 pozice = r->AnchoredPosition3D();
    pozice = pozice + (cil - pozice) * krok;
    r->SetAnchoredPosition3D(pozice);
    // Steps that shrink with the distance would approach the goal very slowly, so the last unit is
    // jumped.
    if (eng::Vec3::Distance(pozice, cil) < 1) {
      r->SetAnchoredPosition3D(cil);
      co_return;
    }
    co_await eng::NextFrame{};
  }
}

bool SubPanel_ZobrazSchovej::AktivitaUzivatele() {
  const eng::Input& input = GetWorld().Service<eng::Input>();
  if (input.HasMouse() && (input.MouseDelta().SqrMagnitude() > 0 || input.MouseButtonHeld(eng::MouseButton::Left)))
    return true;
  if (input.HasKeyboard() && input.AnyKeyHeld()) return true;
  for (const eng::Touch& t : input.Touches())
    if (t.IsInProgress()) return true;
  return false;
}

eng::Routine SubPanel_ZobrazSchovej::TestNecinnosti() {
  for (;;) {
    pocitadlo_ += GetWorld().GetTime().unscaledDeltaTime;
    // The counter goes on growing while the group is hidden; the state test keeps Proved() from
    // toggling it back.
    if (pocitadlo_ > necinnost.casSchovani && soucasnyStav_) Proved();
    if (AktivitaUzivatele()) {
      pocitadlo_ = 0;
      if (!soucasnyStav_) Proved();
    }
    co_await eng::NextFrame{};
  }
}

}  // namespace tabletop
