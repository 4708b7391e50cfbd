/*
 * Turns the state of the controls into text and motion once a frame and logs it when it holds
 * still. LateUpdate drives the work: it reads each source through a reference that may be unset,
 * formats values through Cislo, writes labels through Napis, and last hands the sum to Zaznamenej.
 * Pauza and OnDestroy share pauza_, so game time stopped here does not stay stopped.
 */
#include "content/OvladaceCteni.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/AutoManager.h"
#include "input/OvladaniGyro.h"
#include "input/OvladaniJoystick.h"
#include "input/OvladaniJoystickKlavesy.h"
#include "input/OvladaniJoystickMys.h"
#include "input/OvladaniJoystickTouch.h"
#include "input/OvladaniJoystickTouchTlacitka.h"
#include "input/OvladaniJoystickTouch_V2.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tabletop::content {

namespace {
std::string Cislo(float v) {
  char s[16];
  // Rounded to the shown digits first, so that -0.001 reads 0.00 and not -0.00.
  const float r = std::round(v * 100.0f) / 100.0f;
  // A rounded -0.0 compares equal to 0, so the ternary swaps it for a positive zero; snprintf cuts
  // off anything past 15 characters.
  std::snprintf(s, sizeof(s), "%+.2f", r == 0 ? 0.0f : r);
  return s;
}
void Napis(const eng::Ref<eng::Text>& label, const std::string& text) {
  if (eng::Text* t = label.Get(); t != nullptr && t->text != text) t->text = text;
}
}  // namespace

std::string FormatHodnoty(eng::Vec2 v) { return Cislo(v.x) + " " + Cislo(v.y); }

void OvladaceCteni::Pauza(bool zapnuto) {
  pauza_ = zapnuto;
  GetWorld().GetTime().timeScale = zapnuto ? 0.0f : 1.0f;
}

void OvladaceCteni::OnDestroy() {
  // Lifts only a pause made here, as the time scale belongs to the whole world.
  if (pauza_) GetWorld().GetTime().timeScale = 1;
}

void OvladaceCteni::LateUpdate() {
  // The value comes with its own flag: arguments are evaluated before the call, so the caller
  // guards the dereference and the flag alone picks the dash.
  auto radek = [](const eng::Ref<eng::Text>& label, bool je, eng::Vec2 v) {
    Napis(label, je ? FormatHodnoty(v) : "-");
  };
  radek(hodnotaDotykovy, dotykovy.Get() != nullptr, dotykovy ? dotykovy->vysledek.lerp : eng::Vec2{});
  radek(hodnotaKlasicky, klasicky.Get() != nullptr, klasicky ? klasicky->vysledekJoysticku : eng::Vec2{});
  radek(hodnotaTlacitka, tlacitka.Get() != nullptr, tlacitka ? tlacitka->vysledekJoysticku : eng::Vec2{});
  radek(hodnotaKlavesy, klavesy.Get() != nullptr, klavesy ? klavesy->vysledekJoysticku : eng::Vec2{});
  radek(hodnotaMys, mys.Get() != nullptr, mys ? mys->vysledekJoysticku : eng::Vec2{});
  const OvladaniGyro* g = gyro.Get();
  if (g != nullptr && g->Aktivni()) {
    Napis(hodnotaGyro,
          Cislo(g->vysledekJoysticku.x) + " " + Cislo(g->vysledekJoysticku.y) + " " + Cislo(g->vysledekJoysticku.z));
  } else {
    Napis(hodnotaGyro, "-");
  }
  if (eng::SceneObject* k = kalibrace.Get()) k->SetActive(g != nullptr && g->Aktivni());

  const eng::Vec2 soucet = joystick ? joystick->VysledekJoysticku() : eng::Vec2{};
  radek(hodnotaSoucet, joystick.Get() != nullptr, soucet);
  if (eng::RectTransform* rt = kulicka.Get()) {
    // The ball rolls on unscaled time: the read-out stays alive while the game is paused.
    const float k = std::clamp(GetWorld().GetTime().unscaledDeltaTime * valeniKulicky, 0.0f, 1.0f);
    // Covers the share k of the remaining way: a 0.02 s frame gives 0.02 * 8 = 0.16, and one of
    // 0.125 s or longer is clamped to 1 and lands on the target without overshooting.
    const eng::Vec2 p = rt->AnchoredPosition();
    rt->SetAnchoredPosition(p + (soucet * drahaKulicky - p) * k);
  }
  const bool jede = auto_ && auto_->Aktivni();
  if (eng::SceneObject* o = autoCeka.Get()) o->SetActive(!jede);
  if (eng::SceneObject* o = autoJede.Get()) o->SetActive(jede);
  Zaznamenej(soucet);
}

void OvladaceCteni::Zaznamenej(eng::Vec2 soucet) {
  const eng::Vec2 zaokrouhleny{std::round(soucet.x * 100.0f) / 100.0f, std::round(soucet.y * 100.0f) / 100.0f};
  if (zaokrouhleny.x != ustaleny_.x || zaokrouhleny.y != ustaleny_.y) {
    ustaleny_ = zaokrouhleny;
    stabilni_ = 0;
    return;
  }
  stabilni_ += GetWorld().GetTime().unscaledDeltaTime;
  if (stabilni_ < 0.25f) return;
  std::string radek = "Ovladace: soucet " + FormatHodnoty(zaokrouhleny);
  if (const OvladaniGyro* g = gyro.Get(); g != nullptr && g->Aktivni())
    radek += " | gyro " + Cislo(g->vysledekJoysticku.x) + " " + Cislo(g->vysledekJoysticku.y) + " " +
             Cislo(g->vysledekJoysticku.z);
  // Once the sum has settled this point is reached every frame, and the comparison stops repeats.
  // The gyroscope's part counts too, so a tilt that changes while the sum holds gives a new line
  // without another wait.
  if (radek == posledni_) return;
  posledni_ = radek;
  eng::Log::Info(radek);
}

}  // namespace tabletop::content
