/*
 * Turns one finger's pointer events into a joystick value and moves the base and handle to match.
 * The events claim the finger in indexJoysticku_ and write vysledek.raw, or in tapping mode only
 * remember where the finger is. Update does the work that depends on time: it smooths raw into
 * lerp, moves the handle and, when tapping, the base, and clears a locked axis last. Release only
 * zeroes raw and frees the finger; the glide back to the centre happens in the Updates that
 * follow.
 */
#include "input/OvladaniJoystickTouch_V2.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/EventData.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace tabletop {

namespace {
// The share of the remaining distance covered in one frame: 0.02 s at rate 16 gives 0.32. From
// 1/16 s upward it stays 1, so a slow frame lands on the target instead of passing it.
float Faktor(float dt, float rychlost) { return std::clamp(dt * rychlost, 0.0f, 1.0f); }
void Ukaz(eng::SceneObject* o, bool zobrazit) {
  if (o != nullptr) o->SetActive(zobrazit);
}
}  // namespace

// Each axis is on unless the restriction names the other one, so Kruhovy keeps both. The values
// themselves are cut later, in Omezeni.
void OvladaniJoystickTouch_V2::NastavOmezeniJoysticku(TypOmezeni smer) {
  vysledek.horizontalni = smer != TypOmezeni::Vertikalni;
  vysledek.vertikalni = smer != TypOmezeni::Horizontalni;
  Ukaz(komponenty.kruhovy.Get(), smer == TypOmezeni::Kruhovy);
  Ukaz(komponenty.horizontalni.Get(), smer == TypOmezeni::Horizontalni);
  Ukaz(komponenty.vertikalni.Get(), smer == TypOmezeni::Vertikalni);
}

void OvladaniJoystickTouch_V2::Awake() {
  auto grafika = [](eng::RectTransform* rt) -> eng::Graphic* {
    return rt ? rt->Owner().GetComponent<eng::Graphic>() : nullptr;
  };
  // Looked up once and kept, because Zmizeni fades the base and handle through these references. A
  // rect that is not set leaves its reference empty, and the later steps skip it.
  grafikaAktivace_ = grafika(komponenty.aktivace.Get());
  grafikaRozsah_ = grafika(komponenty.rozsah.Get());
  grafikaPacka_ = grafika(komponenty.packa.Get());
  if (eng::Graphic* g = grafikaAktivace_.Get()) g->raycastTarget = true;
  if (eng::Graphic* g = grafikaRozsah_.Get()) g->raycastTarget = false;
  if (eng::Graphic* g = grafikaPacka_.Get()) g->raycastTarget = false;
  Zarovnej(dynamicky.pozice.startovni);
}

void OvladaniJoystickTouch_V2::OnEnable() {
  // The flag pairs each enable with one disable, so this component never gives back a count it did
  // not take.
  if (!sledujiDotyky_) {
    GetWorld().Service<eng::Input>().EnableTouchTracking();
    sledujiDotyky_ = true;
  }
}

void OvladaniJoystickTouch_V2::OnDisable() {
  if (sledujiDotyky_) {
    GetWorld().Service<eng::Input>().DisableTouchTracking();
    sledujiDotyky_ = false;
  }
}

void OvladaniJoystickTouch_V2::Zarovnej(bool priznak) {
  if (typ != TypJoysticku::Dynamicky || !priznak) return;
  eng::RectTransform* domov = dynamicky.pozice.komponenta.Get();
  eng::RectTransform* zakladna = komponenty.rozsah.Get();
  if (domov != nullptr && zakladna != nullptr) zakladna->GetTransform().SetPosition(domov->GetTransform().Position());
}

// Expects a point measured from the base's centre, hence the factor 2: half the size is full
// deflection. On a 200 x 200 base (50, 0) gives (0.5, 0), and (100, 100) gives (1, 1), which is
// cut to about (0.71, 0.71).
eng::Vec2 OvladaniJoystickTouch_V2::Normalizuj(eng::Vec2 bod) const {
  eng::RectTransform* zakladna = komponenty.rozsah.Get();
  if (zakladna == nullptr) return {};
  const eng::Vec2 velikost = zakladna->Size();
  // A base without size has no deflection to measure against.
  if (!(velikost.x > 0) || !(velikost.y > 0)) return {};
  eng::Vec2 v{bod.x / velikost.x * 2.0f, bod.y / velikost.y * 2.0f};
  if (v.Magnitude() > 1.0f) v = v.Normalized();
  return v;
}

eng::Vec2 OvladaniJoystickTouch_V2::HodnotaZObrazovky(eng::Vec2 bodObrazovky) const {
  eng::RectTransform* zakladna = komponenty.rozsah.Get();
  eng::Vec2 bod;
  if (zakladna == nullptr || !zakladna->ScreenPointToLocalPoint(bodObrazovky, bod)) return {};
  return Normalizuj(bod);
}

void OvladaniJoystickTouch_V2::OnPointerDown(eng::PointerEventData& e) {
  // One finger holds the joystick; a second one on the same area is not its business.
  if (indexJoysticku_ != -1) return;
  indexJoysticku_ = e.pointerId;
  // The base must move before Tah measures: the value is then taken from under the finger and
  // starts near zero. Measured against the old place, a press far from it would begin at full
  // deflection. The point is local to the activation area, the space in which the base is
  // anchored.
  if (typ != TypJoysticku::Staticky) {
    eng::RectTransform* aktivace = komponenty.aktivace.Get();
    eng::RectTransform* zakladna = komponenty.rozsah.Get();
    eng::Vec2 bod;
    if (aktivace != nullptr && zakladna != nullptr && aktivace->ScreenPointToLocalPoint(e.position, bod))
      zakladna->SetAnchoredPosition(bod);
  }
  Tah(e);
  Zmizeni(1, true);
}

void OvladaniJoystickTouch_V2::OnDrag(eng::PointerEventData& e) {
  if (e.pointerId != indexJoysticku_) return;
  Tah(e);
}

void OvladaniJoystickTouch_V2::Tah(const eng::PointerEventData& e) {
  // The static and dynamic bases stay put during a drag, so the value changes only with the finger
  // and can be taken here. The tapping base moves on its own, so Update has to measure again each
  // frame, even for a finger that rests and sends no drags.
  if (typ != TypJoysticku::Tapaci) {
    vysledek.raw = HodnotaZObrazovky(e.position);
    return;
  }
  eng::RectTransform* aktivace = komponenty.aktivace.Get();
  eng::Vec2 bod;
  // Two forms of one place: the area's local point is what the base chases, the screen point is
  // what the value is measured from. If the conversion fails, the last local point stays.
  if (aktivace != nullptr && aktivace->ScreenPointToLocalPoint(e.position, bod)) tapPozice_ = bod;
  tapDrzim_ = true;
  tapPosledniPozice_ = e.position;
}

void OvladaniJoystickTouch_V2::OnPointerUp(eng::PointerEventData& e) {
  if (e.pointerId != indexJoysticku_) return;
  indexJoysticku_ = -1;
  tapDrzim_ = false;
  Zarovnej(dynamicky.pozice.pusteni);
  // lerp is left alone here; Update brings it down at zpet, or copies raw when tapping.
  vysledek.raw = {};
  Zmizeni(0, false);
}

void OvladaniJoystickTouch_V2::Meritko(float m) {
  for (eng::RectTransform* rt : {komponenty.aktivace.Get(), komponenty.rozsah.Get(), komponenty.packa.Get()})
    if (rt != nullptr) rt->GetTransform().SetLocalScale({m, m, m});
}

void OvladaniJoystickTouch_V2::Update() {
  const eng::Time& time = GetWorld().GetTime();
  if (time.timeScale == 0) {
    Meritko(0);
    return;
  }
  Meritko(1);
  const float dt = time.deltaTime;
  if (typ == TypJoysticku::Tapaci) {
    if (indexJoysticku_ != -1 || tapDrzim_) {
      // Measured before the base moves. With a base 200 wide, the finger 50 to its right and a
      // factor of 0.1, raw.x is 0.5; the base then moves 5, and the next frame reads 0.45.
      vysledek.raw = HodnotaZObrazovky(tapPosledniPozice_);
      if (eng::RectTransform* zakladna = komponenty.rozsah.Get()) {
        const eng::Vec2 p = zakladna->AnchoredPosition();
        zakladna->SetAnchoredPosition(p + (tapPozice_ - p) * Faktor(dt, tapaci.citlivost));
      }
    }
    vysledek.lerp = vysledek.raw;
    AnimujPacku(tapaci.packaZpet);
  } else {
    const LerpRychlost& r = typ == TypJoysticku::Staticky ? staticky.lerpRychlost : dynamicky.lerpRychlost;
    const float rychlost = indexJoysticku_ != -1 ? r.tam : r.zpet;
    vysledek.lerp = vysledek.lerp + (vysledek.raw - vysledek.lerp) * Faktor(dt, rychlost);
    AnimujPacku(r.zpet);
  }
  Omezeni();
}

void OvladaniJoystickTouch_V2::AnimujPacku(float rychlostZpet) {
  eng::RectTransform* packa = komponenty.packa.Get();
  eng::RectTransform* zakladna = komponenty.rozsah.Get();
  if (packa == nullptr || zakladna == nullptr) return;
  const eng::Vec2 velikost = zakladna->Size();
  // The reverse of Normalizuj: 0.5 on a base 200 wide puts the handle 50 from the centre. It uses
  // raw and not lerp, so a held handle stays with the finger while the smoothed value trails.
  const eng::Vec2 cil{vysledek.raw.x * velikost.x * 0.5f, vysledek.raw.y * velikost.y * 0.5f};
  if (indexJoysticku_ != -1) {
    packa->SetAnchoredPosition(cil);
  } else {
    const eng::Vec2 p = packa->AnchoredPosition();
    packa->SetAnchoredPosition(p + (cil - p) * Faktor(GetWorld().GetTime().deltaTime, rychlostZpet));
  }
}

// Has to run after the handle is placed, and every frame, since a drag writes both axes of raw
// again. The cut comes after the limit to length 1: a far diagonal drag leaves about 0.71 on the
// kept axis, not 1.
void OvladaniJoystickTouch_V2::Omezeni() {
  eng::RectTransform* packa = komponenty.packa.Get();
  if (!vysledek.horizontalni) {
    vysledek.raw.x = vysledek.lerp.x = 0;
    if (packa != nullptr) packa->SetAnchoredPosition({0, packa->AnchoredPosition().y});
  }
  if (!vysledek.vertikalni) {
    vysledek.raw.y = vysledek.lerp.y = 0;
    if (packa != nullptr) packa->SetAnchoredPosition({packa->AnchoredPosition().x, 0});
  }
}

const OvladaniJoystickTouch_V2::ZmizeniNastaveni& OvladaniJoystickTouch_V2::SoucasneZmizeni() const {
  switch (typ) {
    case TypJoysticku::Dynamicky: return dynamicky.zmizeni;
    case TypJoysticku::Tapaci: return tapaci.zmizeni;
    case TypJoysticku::Staticky: break;
  }
  return staticky.zmizeni;
}

void OvladaniJoystickTouch_V2::Zmizeni(float alfa, bool okamzite) {
  float cas = 0;
  if (!okamzite) {
    const ZmizeniNastaveni& z = SoucasneZmizeni();
    // Also skips the jump to alpha 0, so base and handle remain visible after release.
    if (!z.aktivni) return;  // without fade-out the joystick stays as it is
    cas = z.cas;
  }
  // The activation area is never faded: it is what the finger finds again.
  for (eng::Graphic* g : {grafikaRozsah_.Get(), grafikaPacka_.Get()})
    if (g != nullptr) g->CrossFadeAlpha(alfa, cas, true);
}

}  // namespace tabletop
