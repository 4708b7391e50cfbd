#pragma once
// GUIAnimaceTransform: one UI element sways (Horizontalni), bobs (Vertikalni), pulses (Scale)
// or follows two curves (Krivky), continuously, in game time or real time. The sine value is
// offsetHodnoty + rozsahAnimace x sin(t x rychlostAnimace + offsetAnimace), t the time since
// the start; the defaults sway +-1 unit at 6 rad/s (about one cycle a second). The curves play
// at rychlostAnimace, looping over the longer curve's last key time, scaled by rozsahAnimace.
// While inactive it can hold the starting position and scale.
//
// Scene wiring: on the element (a rect transform); curves are scene content.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Curve.h"
#include "platform/math/Vec.h"

namespace eng {
class RectTransform;
}

namespace tabletop {

class GUIAnimaceTransform : public eng::Component {
 public:
  enum class TypAnimace { Horizontalni = 0, Vertikalni = 1, Scale = 2, Krivky = 3 };

  bool aktivni = true;
  bool unscaledTime = false;
  bool vratTranslate = false;
  bool vratScale = false;
  TypAnimace typAnimace = TypAnimace::Horizontalni;
  float rychlostAnimace = 6;  // radians per second, or curve playback speed
  float rozsahAnimace = 1;    // canvas units, or scale units for Scale
  eng::Curve krivkaX, krivkaY;
  float offsetHodnoty = 0;
  float offsetAnimace = 0;  // the sine's phase; the start time on the curves

  void Aktivni(bool hodnota) { aktivni = hodnota; }

  void Start() override;
  void Update() override;

 private:
  float animace_ = 0, cas_ = 0;
  float casKrivka_ = 0;
  float krivkaDelka_ = 1;
  eng::Vec3 puvodniScale_, puvodniTranslate_;
  eng::Ref<eng::RectTransform> rt_;
};

}  // namespace tabletop
