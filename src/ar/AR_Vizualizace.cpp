/*
 * Swaps the puvodni renderer for a white, shadowless vizualizace and later fades that out to bring
 * puvodni back. ProvedZobraz and ProvedSchovej both stop a running fade first, so an older one
 * cannot undo a new show or run beside a second fade.
 */
#include "ar/AR_Vizualizace.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"

namespace tabletop {

void AR_Vizualizace::OnEnable() {
  if (zobrazOnEnable) ProvedZobraz();
}

void AR_Vizualizace::NastavBarvu(eng::Color c) {
  eng::MeshRenderer* v = komponenty.vizualizace.Get();
  if (v == nullptr) return;
  // GetMaterial makes (once) and returns this renderer's own instance.
  eng::Material& m = v->GetMaterial();
  m.color = c;
  m.emissionColor = c;
}

void AR_Vizualizace::ProvedZobraz() {
  StopRoutine(zmizeni_);
  NastavBarvu(eng::Color(1, 1, 1, 1));
  if (eng::MeshRenderer* p = komponenty.puvodni.Get()) p->SetEnabled(false);
  if (eng::MeshRenderer* v = komponenty.vizualizace.Get()) {
    v->Owner().SetActive(true);
    v->SetEnabled(true);
    v->receiveShadows = false;
    v->shadowCastingMode = eng::ShadowCastingMode::Off;
  }
}

void AR_Vizualizace::ProvedSchovej() {
  StopRoutine(zmizeni_);
  zmizeni_ = StartRoutine(Zmizeni());
}

eng::Routine AR_Vizualizace::Zmizeni() {
  eng::Color c(1, 1, 1, 1);
  NastavBarvu(c);
  co_await eng::WaitSeconds{nastaveni.zobrazeni};
  for (;;) {
    eng::MeshRenderer* v = komponenty.vizualizace.Get();
    if (v == nullptr) co_return;
    float t = std::min(1.0f, nastaveni.rychlostZmizeni * GetWorld().GetTime().deltaTime);
    // Each frame removes a share of what is left, so alpha nears zero without reaching it, hence
    // the 0.01 limit below. With a speed of 2 and 0.02 s frames, t is 0.04 and alpha goes 1, 0.96,
    // 0.9216.
    c = eng::Color::Lerp(c, eng::Color(0, 0, 0, 0), t);
    NastavBarvu(c);
    if (v->GetMaterial().color.a <= 0.01f) {
      if (eng::MeshRenderer* p = komponenty.puvodni.Get()) p->SetEnabled(true);
      v->SetEnabled(false);
      v->Owner().SetActive(false);
      co_return;
    }
    co_await eng::NextFrame{};
  }
}

}  // namespace tabletop
