#pragma once
// OvladaniJoystickTouch: the first-generation on-screen joystick. It reads the plain touch
// list every frame (no pointer events), claims a finger that begins inside a screen zone (the
// lower-left 70 % x 70 % by default) and publishes `vysledekJoysticku`.
//
// Kinds: dynamic (start marker and handle appear where the finger lands), static (a fixed
// base), tapping (the value follows the finger's recent movement, trailing at 10 per second;
// not limited to length 1, scaled by `tapaciCitlivost`). The radius of full deflection is
// `rozsahJoysticku` pixels, or per cent of the screen width. The aggregator's axis locks
// (OvladaniJoystick::deaktivuj) hold an axis at the start point.
//
// One finger drives it: only a touch that begins inside the zone while no finger is claimed
// is taken, targets come from the claimed finger alone, and a cancelled touch ends like a
// lifted one. When no touch is left the value returns to zero. A radius of zero or less (a
// static joystick without its base) keeps the target at zero.
//
// Positions are screen pixels; the handle and markers are placed by world position on a
// screen-space canvas. Pause (time scale 0) shrinks the markers and does nothing else.
//
// Nastav() is the set-up: it runs on the first frame and again when the screen turns (the
// orientation handler calls it) to recompute the screen size and the radius.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace eng {
class Graphic;
class RectTransform;
struct Touch;
}  // namespace eng

namespace tabletop {

class OvladaniJoystickTouch : public eng::Component {
 public:
  enum class TypJoysticku { Dynamicky = 0, Staticky = 1, Tapaci = 2 };
  enum class RozsahTyp { Pixely = 0, Procenta = 1 };
  enum class ZmizeniJoysticku { Okamzite = 0, Alfa = 1 };
  struct LerpRychlost {
    float tam = 16;
    float zpet = 5;
  };

  bool rawAxis = false;
  TypJoysticku typJoysticku = TypJoysticku::Dynamicky;
  float tapaciCitlivost = 1;
  RozsahTyp rozsahTyp = RozsahTyp::Pixely;
  float rozsahJoysticku = 100;
  float rozsahJoystickuTVOS = 100;  // tvOS only; not read here
  float procentaHorizontalne = 70, procentaVertikalne = 70;
  float procentaHorizontalneTVOS = 100, procentaVertikalneTVOS = 100;  // tvOS only; not read here
  ZmizeniJoysticku zmizeniJoysticku = ZmizeniJoysticku::Okamzite;
  float casAlfa = 0.5f;  // seconds of real time
  eng::Ref<eng::RectTransform> joystickStatickyPodklad, joystickDynamickyZacatek, joystickPacka;
  bool vysledekAnimujPacku = false;
  LerpRychlost lerpRychlost;
  eng::Vec2 vysledekJoysticku;

  // The set-up (see above).
  void Nastav();

  float RozsahPrepocteny() const { return rozsahJoystickuPrepocteny_; }
  eng::Vec2 HledanyVysledek() const { return hledanyVysledekJoysticku_; }

  void Start() override;
  void Update() override;

 private:
  void DynamickyStaticky(float dt);
  void Dotyky(const std::vector<eng::Touch>& dotyky);
  void Hodnota(float dt);
  void Tapaci(float dt);
  bool VZone(eng::Vec2 bod) const;
  void CilZDotyku(eng::Vec2 bod);
  void Zobraz(eng::RectTransform* rt, eng::Vec2 bod);
  void Schovej(eng::RectTransform* rt);
  void Alfa(eng::RectTransform* rt, float a);
  static void Meritko(eng::RectTransform* rt, float m);

  float rozsahJoystickuPrepocteny_ = 0;
  eng::Vec2 procentaObrazuNormalizace_;
  eng::Vec2 hledanyVysledekJoysticku_;
  bool touchBeganInit_ = false;
  bool nastavJoystick_ = false;
  bool vratJoystick_ = false;
  int fingerId_ = -1;
  eng::Vec2 zacatekDoteku_;
  eng::Vec2 soucasnyDotek_;
  bool jsemVoblastiJoysticku_ = false;
  float sirkaObrazu_ = 0, vyskaObrazu_ = 0;
  eng::Vec2 tapaciPosun_;
  int tapaciID_ = -1;
};

}  // namespace tabletop
