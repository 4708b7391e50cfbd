#pragma once
// OvladaniJoystickTouch_V2: the on-screen joystick of the UI. One finger on the activation
// area becomes a two-axis value inside the unit circle: `vysledek.raw` (this frame's value)
// and `vysledek.lerp` (smoothed toward raw, per second `tam` while held, `zpet` after release).
//
// Kinds: static (the base stays, the finger moves the handle), dynamic (the base jumps under
// the finger), tapping (the base chases the finger, so a finger that stops lets the value
// sink back to zero; lerp is raw). A restriction keeps one axis only.
//
// Scene wiring: the component sits on the activation area (or above it): the area's graphic
// is the only pointer target; the base (`rozsah`) is a child of the area centred on the area's
// pivot, the handle (`packa`) a child of the base. The base's size is full deflection.
//
// One finger holds the joystick: a press while another finger holds it is ignored, and only
// the holding finger's drags and release move or release it. A base of zero size gives zero.
// While the game is paused (time scale 0) the three rects are shrunk to nothing and the values
// freeze. Enabled, it holds the engine's touch tracking on (one count, given back on disable).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "platform/ui/EventInterfaces.h"

namespace eng {
class Graphic;
class RectTransform;
class SceneObject;
}  // namespace eng

namespace tabletop {

class OvladaniJoystickTouch_V2 : public eng::Component,
                                 public eng::PointerDownHandler,
                                 public eng::DragHandler,
                                 public eng::PointerUpHandler {
 public:
  enum class TypJoysticku { Staticky = 0, Dynamicky = 1, Tapaci = 2 };
  enum class TypOmezeni { Kruhovy = 0, Horizontalni = 1, Vertikalni = 2 };

  struct ZmizeniNastaveni {
    bool aktivni = false;
    float cas = 1;  // seconds of real time
  };
  struct LerpRychlost {
    float tam = 16;  // per second, toward the finger's value while held
    float zpet = 5;  // per second, after release (and the handle's return speed)
  };
  struct PoziceNastaveni {
    bool startovni = false;                   // put the base at the home marker on creation
    bool pusteni = false;                     // put it back there on release
    eng::Ref<eng::RectTransform> komponenta;  // the home marker
  };
  struct StatickyNastaveni {
    ZmizeniNastaveni zmizeni;
    LerpRychlost lerpRychlost;
  };
  struct DynamickyNastaveni {
    PoziceNastaveni pozice;
    ZmizeniNastaveni zmizeni;
    LerpRychlost lerpRychlost;
  };
  struct TapaciNastaveni {
    ZmizeniNastaveni zmizeni;
    float citlivost = 1;  // per second: how fast the base chases the finger
    float packaZpet = 5;  // per second: the handle's return
  };
  struct Komponenty {
    eng::Ref<eng::RectTransform> aktivace, rozsah, packa;
    eng::Ref<eng::SceneObject> kruhovy, horizontalni, vertikalni;
  };
  struct Vysledek {
    bool horizontalni = true;
    bool vertikalni = true;
    eng::Vec2 raw;
    eng::Vec2 lerp;
  };

  TypJoysticku typ = TypJoysticku::Staticky;
  StatickyNastaveni staticky;
  DynamickyNastaveni dynamicky;
  TapaciNastaveni tapaci;
  Komponenty komponenty;
  Vysledek vysledek;

  void NastavOmezeniJoysticku(TypOmezeni smer);
  // The pointer id of the finger holding the joystick, -1 when none.
  int IndexJoysticku() const { return indexJoysticku_; }

  void OnPointerDown(eng::PointerEventData& e) override;
  void OnDrag(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Tah(const eng::PointerEventData& e);
  // The base's local point under a screen point, as a value: doubled over the base's size,
  // at most length 1; zero for a base without size.
  eng::Vec2 Normalizuj(eng::Vec2 bodZakladny) const;
  eng::Vec2 HodnotaZObrazovky(eng::Vec2 bodObrazovky) const;
  void Zarovnej(bool priznak);
  void AnimujPacku(float rychlostZpet);
  void Omezeni();
  void Zmizeni(float alfa, bool okamzite);
  const ZmizeniNastaveni& SoucasneZmizeni() const;
  void Meritko(float m);

  bool tapDrzim_ = false;        // an event remembered in tapping mode (tapPosledniPozice)
  eng::Vec2 tapPosledniPozice_;  // its screen position
  eng::Vec2 tapPozice_;
  int indexJoysticku_ = -1;
  eng::Ref<eng::Graphic> grafikaAktivace_, grafikaRozsah_, grafikaPacka_;
  bool sledujiDotyky_ = false;
};

}  // namespace tabletop
