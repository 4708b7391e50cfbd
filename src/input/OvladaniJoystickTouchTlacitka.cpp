/*
 * Turns held buttons into a two-axis value by way of a target. The pointer events wired in Start
 * write the target cil_ and the held flags drzim_; Update then carries the target into
 * vysledekJoysticku, so a press shows in the result at the next Update and not at once.
 */
#include "input/OvladaniJoystickTouchTlacitka.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"

namespace tabletop {

void OvladaniJoystickTouchTlacitka::DolevaAktivace() {
  drzim_[Doleva] = true;
  cil_ = {-1, vysledekJoysticku.y};
}
void OvladaniJoystickTouchTlacitka::DopravaAktivace() {
  drzim_[Doprava] = true;
  cil_ = {1, vysledekJoysticku.y};
}
void OvladaniJoystickTouchTlacitka::DolevaDeaktivace() {
  drzim_[Doleva] = false;
  cil_ = {drzim_[Doprava] ? 1.0f : 0.0f, vysledekJoysticku.y};
}
void OvladaniJoystickTouchTlacitka::DopravaDeaktivace() {
  drzim_[Doprava] = false;
  cil_ = {drzim_[Doleva] ? -1.0f : 0.0f, vysledekJoysticku.y};
}
void OvladaniJoystickTouchTlacitka::NahoruAktivace() {
  drzim_[Nahoru] = true;
  cil_ = {vysledekJoysticku.x, 1};
}
void OvladaniJoystickTouchTlacitka::DoluAktivace() {
  drzim_[Dolu] = true;
  cil_ = {vysledekJoysticku.x, -1};
}
void OvladaniJoystickTouchTlacitka::NahoruDeaktivace() {
  drzim_[Nahoru] = false;
  cil_ = {vysledekJoysticku.x, drzim_[Dolu] ? -1.0f : 0.0f};
}
void OvladaniJoystickTouchTlacitka::DoluDeaktivace() {
  drzim_[Dolu] = false;
  cil_ = {vysledekJoysticku.x, drzim_[Nahoru] ? 1.0f : 0.0f};
}

void OvladaniJoystickTouchTlacitka::Napoj(eng::Button* tlacitko, void (OvladaniJoystickTouchTlacitka::*aktivace)(),
                                          void (OvladaniJoystickTouchTlacitka::*deaktivace)()) {
  if (tlacitko == nullptr) return;
  eng::SceneObject& o = tlacitko->Owner();
  eng::EventTrigger* trigger = o.GetComponent<eng::EventTrigger>();
  // An existing trigger is reused, so entries already on it stay beside the two added here.
  if (trigger == nullptr) trigger = &o.AddComponent<eng::EventTrigger>();
  trigger->AddEntry(eng::EventTriggerType::PointerDown)
      .callback.Bind(this, [aktivace](OvladaniJoystickTouchTlacitka& t, eng::BaseEventData&) { (t.*aktivace)(); });
  trigger->AddEntry(eng::EventTriggerType::PointerUp)
      .callback.Bind(this, [deaktivace](OvladaniJoystickTouchTlacitka& t, eng::BaseEventData&) { (t.*deaktivace)(); });
}

void OvladaniJoystickTouchTlacitka::Start() {
  using T = OvladaniJoystickTouchTlacitka;
  Napoj(tlacitka.doleva.Get(), &T::DolevaAktivace, &T::DolevaDeaktivace);
  Napoj(tlacitka.doprava.Get(), &T::DopravaAktivace, &T::DopravaDeaktivace);
  Napoj(tlacitka.nahoru.Get(), &T::NahoruAktivace, &T::NahoruDeaktivace);
  Napoj(tlacitka.dolu.Get(), &T::DoluAktivace, &T::DoluDeaktivace);
}

void OvladaniJoystickTouchTlacitka::Update() {
  const eng::Time& time = GetWorld().GetTime();
  if (lerp.aktivni) {
    // The rate follows the whole target: releasing one axis while the other is still pressed moves
    // back at tam. With tam 2 and a frame of 0.1 s the share is 0.2, so from 0 toward 1 the result
    // goes 0.2, then 0.36. The clamp keeps a long frame from overshooting.
    const float rychlost = cil_.Magnitude() > 0 ? lerp.tam : lerp.zpet;
    vysledekJoysticku =
        vysledekJoysticku + (cil_ - vysledekJoysticku) * std::clamp(time.deltaTime * rychlost, 0.0f, 1.0f);
  } else {
    vysledekJoysticku = cil_;
  }
  if (time.timeScale == 0) {
    // The latch limits this to once per pause, so up or down pressed during the pause is kept. The
    // result was computed above, so the zero reaches it at the next Update.
    if (!deaktivaceVolana_) {
      cil_ = {vysledekJoysticku.x, 0};
      drzim_[Nahoru] = drzim_[Dolu] = false;
      deaktivaceVolana_ = true;
    }
  } else {
    deaktivaceVolana_ = false;
  }
}

}  // namespace tabletop
