#include "game/EngineRace.h"

#include <cstdio>

#include "audio/Zvuk.h"
#include "localisation/GUILokalizaceText.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"

namespace tabletop {

EngineRace::EngineRace(const EngineRace& other)
    : eng::Component(other),
      text(other.text),
      beep(other.beep),
      aplause(other.aplause),
      castice(other.castice),
      lokalizace(other.lokalizace) {}

void EngineRace::Start() {
  rekordText_ = lokalizace.rekord ? lokalizace.rekord->VratLokalizaci("RECORD") : "RECORD";
  soucasnyText_ = lokalizace.soucasny ? lokalizace.soucasny->VratLokalizaci("CURRENT") : "CURRENT";
}

void EngineRace::OnTriggerExit(eng::Collider& other) {
  if (!other.Owner().CompareTag(kTeloTag)) return;
  // A body destroyed or switched off inside the gate has not driven out of it.
  if (!other.InSimulation()) return;
  if (Zvuk* z = beep.Get()) z->Proved();
  aktivni_ = true;
}

void EngineRace::OnTriggerEnter(eng::Collider& other) {
  if (!other.Owner().CompareTag(kTeloTag)) return;
  // The lap ends here rather than in the next Update: an exit and an enter reported in one
  // frame stay two separate events.
  UkonciKolo();
}

void EngineRace::UkonciKolo() {
  aktivni_.reset();
  if (cas_ > kNejkratsiKolo && cas_ < nejlepsiCas_) {
    nejlepsiCas_ = cas_;
    StopRoutine(blik_);
    blik_ = StartRoutine(Blikni());
    if (eng::ParticleSystem* p = castice.Get()) p->Emit(kCastic);
    if (Zvuk* z = aplause.Get()) z->Proved();
  }
  cas_ = 0;
}

void EngineRace::Update() {
  ObnovText();
  if (aktivni_.value_or(false)) cas_ += GetWorld().GetTime().deltaTime;
}

void EngineRace::ObnovText() {
  eng::Text* t = text.Get();
  if (t == nullptr) return;
  // Seconds with two decimals; the record reads as a dash until a lap has set one (the
  // stored best stays 9999 until then).
  char rekord[32], soucasny[32];
  if (nejlepsiCas_ < kBezRekordu) std::snprintf(rekord, sizeof rekord, "%.2f s", static_cast<double>(nejlepsiCas_));
  else std::snprintf(rekord, sizeof rekord, "--");
  std::snprintf(soucasny, sizeof soucasny, "%.2f s", static_cast<double>(cas_));
  t->text = rekordText_ + " " + rekord + "\n" + soucasnyText_ + " " + soucasny;
}

eng::Routine EngineRace::Blikni() {
  eng::Text* t = text.Get();
  if (t == nullptr) co_return;
  // A flash that starts while another one runs keeps the colour from before the first.
  if (!puvodniBarva_) puvodniBarva_ = t->color;
  t->color = eng::Color{1, 0, 0, 1};
  co_await eng::WaitSeconds{1.0f};
  if (eng::Text* u = text.Get()) u->color = *puvodniBarva_;
  puvodniBarva_.reset();
}

}  // namespace tabletop
