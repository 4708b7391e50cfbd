/*
 * Pulls the results of the wired sources into one vector that starts from zero each frame, so
 * nothing accumulates between frames. A value given through SetVysledekJoysticku therefore lasts
 * only until the next Update.
 */
#include "input/OvladaniJoystick.h"

#include <algorithm>
#include <cmath>

#include "input/OvladaniGyro.h"
#include "input/OvladaniJoystickKlavesy.h"
#include "input/OvladaniJoystickMys.h"
#include "input/OvladaniJoystickTouchTlacitka.h"
#include "input/OvladaniJoystickTouch_V2.h"
#include "platform/core/SceneObject.h"

namespace tabletop {

eng::Instance<OvladaniJoystick> OvladaniJoystick::instance;

namespace {
// A source that produced no number (a degenerate base, a broken sensor) adds nothing.
float Konecne(float v) { return std::isfinite(v) ? v : 0.0f; }
eng::Vec2 Konecne(eng::Vec2 v) { return {Konecne(v.x), Konecne(v.y)}; }
// Chosen axes add up: with X and Z on, (0.5, 0.2, -0.1) gives 0.4. With none chosen the result is
// 0.
float Smeruj(const OvladaniJoystick::Osy& osy, eng::Vec3 g) {
  float v = 0;
  if (osy.vysledekX) v += Konecne(g.x);
  if (osy.vysledekY) v += Konecne(g.y);
  if (osy.vysledekZ) v += Konecne(g.z);
  return v;
}
}  // namespace

void OvladaniJoystick::Awake() {
  instance = this;
  // A source wired in the scene wins; the lookup only fills an empty reference.
  if (ovladaniJoystick.klavesy.Get() == nullptr) ovladaniJoystick.klavesy = GetComponent<OvladaniJoystickKlavesy>();
  if (ovladaniJoystick.mys.Get() == nullptr) ovladaniJoystick.mys = GetComponent<OvladaniJoystickMys>();
}

void OvladaniJoystick::Update() {
  eng::Vec2 v;
  // Each source is checked before it is added, because a single NaN would turn the whole sum into
  // NaN.
  if (OvladaniJoystickTouch_V2* j = touch.lerp.Get()) v += Konecne(j->vysledek.lerp);
  if (OvladaniJoystickTouch_V2* j = touch.raw.Get()) v += Konecne(j->vysledek.raw);
  if (OvladaniJoystickTouchTlacitka* t = touch.tlacitka.Get()) v += Konecne(t->vysledekJoysticku);
  if (OvladaniJoystickKlavesy* k = ovladaniJoystick.klavesy.Get()) v += Konecne(k->vysledekJoysticku);
  if (OvladaniJoystickMys* m = ovladaniJoystick.mys.Get()) v += Konecne(m->vysledekJoysticku);
  if (OvladaniGyro* g = gyroscope.ovladaniGyro.Get(); g != nullptr && g->Aktivni()) {
    v.x += Smeruj(gyroscope.vlivy.vstupX, g->vysledekJoysticku);
    v.y += Smeruj(gyroscope.vlivy.vstupY, g->vysledekJoysticku);
  }
  // Clamped once, after the full sum: 0.8 + 0.7 - 0.9 gives 0.6, while clamping after each source
  // would give 0.1.
  vysledekJoysticku_ = {std::clamp(v.x, -1.0f, 1.0f), std::clamp(v.y, -1.0f, 1.0f)};
}

}  // namespace tabletop
