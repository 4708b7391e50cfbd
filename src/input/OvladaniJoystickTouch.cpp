/*
 * Runs an on-screen joystick in a static, dynamic or tap mode. Nastav prepares the zone, radius
 * and graphics, then Update runs either Tapaci or DynamickyStaticky. In the latter, Dotyky turns
 * the claimed finger into a target, and Hodnota moves the result and the stick toward it or back
 * to rest. The flags nastavJoystick_ (held) and vratJoystick_ (returning) carry the state between
 * those two, while fingerId_ and touchBeganInit_ keep one finger in charge.
 */
#include "input/OvladaniJoystickTouch.h"

#include <algorithm>
#include <vector>

#include "input/OvladaniJoystick.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace tabletop {

namespace {
// The share of a gap to close this frame. The limit of 1 makes a long frame land on the target:
// 0.05 s at 30 per second is 1.5, cut to 1.
float Faktor(float dt, float rychlost) { return std::clamp(dt * rychlost, 0.0f, 1.0f); }
bool Konci(eng::TouchPhase f) { return f == eng::TouchPhase::Ended || f == eng::TouchPhase::Canceled; }
// Needs a non-null argument; the callers check first.
eng::Vec2 Bod(const eng::RectTransform* rt) {
  const eng::Vec3 p = rt->GetTransform().Position();
  return {p.x, p.y};
}
}  // namespace

void OvladaniJoystickTouch::Start() { Nastav(); }

void OvladaniJoystickTouch::Meritko(eng::RectTransform* rt, float m) {
  if (rt != nullptr) rt->GetTransform().SetLocalScale({m, m, m});
}

// Screen size, zone and radius are derived here, so a later change of the screen or of the
// settings behind them counts only once this runs again.
void OvladaniJoystickTouch::Nastav() {
  const eng::Screen& screen = GetWorld().Service<eng::Screen>();
  sirkaObrazu_ = static_cast<float>(screen.width);
  vyskaObrazu_ = static_cast<float>(screen.height);
  procentaObrazuNormalizace_ = eng::Vec2{procentaHorizontalne, procentaVertikalne} * 0.01f;
  eng::RectTransform* podklad = joystickStatickyPodklad.Get();
  eng::RectTransform* zacatek = joystickDynamickyZacatek.Get();
  eng::RectTransform* packa = joystickPacka.Get();
  if (typJoysticku == TypJoysticku::Dynamicky) {
    // Hidden by scale rather than by deactivation, because Zobraz brings a graphic back through
    // position, scale and alpha only.
    Meritko(zacatek, 0);
    Meritko(packa, 0);
    if (podklad != nullptr) podklad->Owner().SetActive(false);
  }
  if (typJoysticku == TypJoysticku::Staticky) {
    if (podklad == nullptr) {
      // The radius stays uncomputed (zero): the joystick then never moves.
      eng::Log::Warning("<color=red>Pro staticky joystick je potreba podklad</color>");
      return;
    }
    // A static joystick's centre is fixed here; touches move only the current point.
    zacatekDoteku_ = Bod(podklad);
    if (packa != nullptr) packa->GetTransform().SetPosition({zacatekDoteku_.x, zacatekDoteku_.y, 0});
    if (zacatek != nullptr) zacatek->Owner().SetActive(false);
  }
  // The percentage describes the diameter: 30 percent of a 1000 pixel width is 300, so the radius
  // is 150.
  rozsahJoystickuPrepocteny_ =
      rozsahTyp == RozsahTyp::Procenta ? sirkaObrazu_ * (rozsahJoysticku / 100.0f) * 0.5f : rozsahJoysticku;
}

void OvladaniJoystickTouch::Update() {
  const eng::Time& time = GetWorld().GetTime();
  // While time stands still no touch is read and vysledekJoysticku keeps its last value.
  if (time.timeScale == 0) {
    Meritko(joystickDynamickyZacatek.Get(), 0);
    Meritko(joystickPacka.Get(), 0);
    return;
  }
  if (typJoysticku == TypJoysticku::Tapaci) Tapaci(time.deltaTime);
  else DynamickyStaticky(time.deltaTime);
}

bool OvladaniJoystickTouch::VZone(eng::Vec2 bod) const {
  // Both edges are exclusive: with 50 percent of a 1000 pixel width, x = 499 is inside and 500 is
  // not.
  return bod.x < sirkaObrazu_ * procentaObrazuNormalizace_.x && bod.y < vyskaObrazu_ * procentaObrazuNormalizace_.y;
}

void OvladaniJoystickTouch::DynamickyStaticky(float dt) {
  const std::vector<eng::Touch>& dotyky = GetWorld().Service<eng::Input>().Touches();
  // Only a finger that lands in the zone while none is claimed takes the joystick.
  if (!touchBeganInit_)
    for (const eng::Touch& t : dotyky)
      if (t.phase == eng::TouchPhase::Began && VZone(t.position)) jsemVoblastiJoysticku_ = true;
  if (jsemVoblastiJoysticku_) Dotyky(dotyky);
  // Runs even without a claimed finger, since the return to rest continues after the release.
  Hodnota(dt);
  // Clears the claim even when no end phase was seen. As this follows Hodnota, a return requested
  // here begins in the next frame.
  if (dotyky.empty()) {
    touchBeganInit_ = false;
    nastavJoystick_ = false;
    fingerId_ = -1;
    hledanyVysledekJoysticku_ = {};
    jsemVoblastiJoysticku_ = false;
    // A value left over (its finger gone without an end seen here) returns to rest.
    if (vysledekJoysticku.SqrMagnitude() > 0) vratJoystick_ = true;
  }
}

void OvladaniJoystickTouch::Dotyky(const std::vector<eng::Touch>& dotyky) {
  for (const eng::Touch& t : dotyky) {
    if (t.phase == eng::TouchPhase::Began) {
      // While one finger holds the joystick, further ones are passed over.
      if (touchBeganInit_ || !VZone(t.position)) continue;
      nastavJoystick_ = true;
      // A new touch cancels a return still in progress, and the value continues from where it is.
      vratJoystick_ = false;
      fingerId_ = t.fingerId;
      touchBeganInit_ = true;
      // The static kind measures from its fixed centre, so landing off-centre deflects it at once.
      // The dynamic kind makes the landing point the centre and so starts with a zero target.
      if (typJoysticku == TypJoysticku::Staticky) {
        CilZDotyku(t.position);
      } else {
        zacatekDoteku_ = soucasnyDotek_ = t.position;
        hledanyVysledekJoysticku_ = {};
        Zobraz(joystickDynamickyZacatek.Get(), t.position);
        Zobraz(joystickPacka.Get(), t.position);
      }
    } else if (t.fingerId != fingerId_ || !touchBeganInit_) {
      continue;
    } else if (t.phase == eng::TouchPhase::Moved) {
      CilZDotyku(t.position);
    } else if (Konci(t.phase)) {
      // Only flags change here; Hodnota, called next in the same frame, makes the first step back.
      vratJoystick_ = true;
      touchBeganInit_ = false;
      nastavJoystick_ = false;
      jsemVoblastiJoysticku_ = false;
    }
  }
}

void OvladaniJoystickTouch::CilZDotyku(eng::Vec2 bod) {
  soucasnyDotek_ = bod;
  if (OvladaniJoystick* j = OvladaniJoystick::instance.Get()) {
    // A locked axis is pinned to the centre before the length is limited, so it takes no share of
    // the radius from the free axis.
    if (j->deaktivuj.X) soucasnyDotek_.x = zacatekDoteku_.x;
    if (j->deaktivuj.Y) soucasnyDotek_.y = zacatekDoteku_.y;
  }
  const float r = rozsahJoystickuPrepocteny_;
  // Without a radius there is nothing to measure against: the target stays at rest.
  if (!(r > 0)) {
    hledanyVysledekJoysticku_ = {};
    return;
  }
  // With a radius of 150, an offset of (75, 0) gives (0.5, 0), and (300, 0) is cut to (150, 0) and
  // gives (1, 0).
  hledanyVysledekJoysticku_ = eng::Vec2::ClampMagnitude(soucasnyDotek_ - zacatekDoteku_, r) / r;
}

void OvladaniJoystickTouch::Hodnota(float dt) {
  eng::RectTransform* packa = joystickPacka.Get();
  const float r = std::max(rozsahJoystickuPrepocteny_, 0.0f);
  if (nastavJoystick_) {
    vysledekJoysticku =
        rawAxis ? hledanyVysledekJoysticku_
                : vysledekJoysticku + (hledanyVysledekJoysticku_ - vysledekJoysticku) * Faktor(dt, lerpRychlost.tam);
    if (packa != nullptr) {
      eng::Vec2 o = soucasnyDotek_ - zacatekDoteku_;
      // The animated stick covers part of the way from its present position, and the result is
      // then limited around the centre, so it lags behind the finger but stays within the radius.
      if (vysledekAnimujPacku) {
        const eng::Vec2 p = Bod(packa);
        o = p + (soucasnyDotek_ - p) * Faktor(dt, lerpRychlost.tam) - zacatekDoteku_;
      }
      const eng::Vec2 kam = zacatekDoteku_ + eng::Vec2::ClampMagnitude(o, r);
      packa->GetTransform().SetPosition({kam.x, kam.y, 0});
    }
    if (zmizeniJoysticku == ZmizeniJoysticku::Alfa) {
      Alfa(joystickDynamickyZacatek.Get(), 1);
      Alfa(packa, 1);
    }
  } else if (vratJoystick_) {
    // Value and stick use the same share, so they come back together.
    const float k = Faktor(dt, lerpRychlost.zpet);
    vysledekJoysticku = rawAxis ? eng::Vec2{} : vysledekJoysticku + (eng::Vec2{} - vysledekJoysticku) * k;
    if (packa != nullptr) {
      const eng::Vec2 p = Bod(packa);
      const eng::Vec2 kam = p + (zacatekDoteku_ - p) * k;
      packa->GetTransform().SetPosition({kam.x, kam.y, 0});
    }
    // Each step closes only a share of the gap, so a small remainder is cut to exact zero here to
    // let the return end.
    if (vysledekJoysticku.Magnitude() < 0.001f) {
      if (typJoysticku == TypJoysticku::Dynamicky) {
        Schovej(joystickDynamickyZacatek.Get());
        Schovej(packa);
      }
      vratJoystick_ = false;
      vysledekJoysticku = {};
    }
  }
}

void OvladaniJoystickTouch::Tapaci(float dt) {
  eng::World& world = GetWorld();
  const std::vector<eng::Touch>& dotyky = world.Service<eng::Input>().Touches();
  eng::RectTransform* packa = joystickPacka.Get();
  // Avoids dividing by a zero width. Both axes are divided by the width, so equal finger travel
  // counts equally in either direction.
  const float sirka = sirkaObrazu_ > 0 ? sirkaObrazu_ : 1.0f;
  for (const eng::Touch& t : dotyky) {
    if (t.phase == eng::TouchPhase::Began) {
      const eng::EventSystem* ui = eng::EventSystem::Current(world);
      // A finger on the UI is the UI's: nothing of this frame is published.
      if (ui != nullptr && ui->IsPointerOverGameObject(t.fingerId)) return;
      Zobraz(packa, t.position);
      tapaciID_ = t.fingerId;
      // The trailing point starts under the finger, so a touch alone gives no deflection.
      tapaciPosun_ = t.position / sirka;
    } else if (t.fingerId != tapaciID_) {
      // A stationary finger is handled too: the trailing point keeps catching up and the value
      // fades toward zero.
      continue;
    } else if (t.phase == eng::TouchPhase::Moved || t.phase == eng::TouchPhase::Stationary) {
      const eng::Vec2 p = t.position / sirka;
      // The result is the finger's lead over the trailing point. With the finger at 0.50, the
      // point at 0.40 and a 0.02 s frame, the share is 0.2, the point moves to 0.42 and the lead
      // is 0.08, then multiplied by tapaciCitlivost.
      tapaciPosun_ = tapaciPosun_ + (p - tapaciPosun_) * Faktor(dt, 10);
      hledanyVysledekJoysticku_ = (p - tapaciPosun_) * tapaciCitlivost;
      if (packa != nullptr) packa->GetTransform().SetPosition({t.position.x, t.position.y, 0});
    } else if (Konci(t.phase)) {
      Schovej(packa);
      tapaciID_ = -1;
      hledanyVysledekJoysticku_ = {};
    }
  }
  // Published without smoothing or a limit, so a large tapaciCitlivost can push it past 1.
  vysledekJoysticku = hledanyVysledekJoysticku_;
}

void OvladaniJoystickTouch::Zobraz(eng::RectTransform* rt, eng::Vec2 bod) {
  if (rt == nullptr) return;
  rt->GetTransform().SetPosition({bod.x, bod.y, 0});
  Meritko(rt, 1);
  // Undoes the fade made by Schovej; otherwise the graphic would have full scale but stay
  // transparent.
  if (zmizeniJoysticku == ZmizeniJoysticku::Alfa) Alfa(rt, 1);
}

void OvladaniJoystickTouch::Schovej(eng::RectTransform* rt) {
  if (rt == nullptr) return;
  // Instant hiding collapses the scale. The other way fades the alpha over casAlfa, leaves the
  // scale alone and does nothing on an object without a Graphic.
  if (zmizeniJoysticku == ZmizeniJoysticku::Okamzite) {
    Meritko(rt, 0);
  } else if (eng::Graphic* g = rt->Owner().GetComponent<eng::Graphic>()) {
    g->CrossFadeAlpha(0, casAlfa, true);
  }
}

void OvladaniJoystickTouch::Alfa(eng::RectTransform* rt, float a) {
  if (rt == nullptr) return;
  // Replaces a fade that may still run.
  if (eng::Graphic* g = rt->Owner().GetComponent<eng::Graphic>()) g->CrossFadeAlpha(a, 0, true);
}

}  // namespace tabletop
