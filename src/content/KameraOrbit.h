#pragma once
// KameraOrbit: the ordinary camera of a scene played without AR. It circles a point (the
// table's centre) at a distance, looking at it: one finger dragged over the scene (not over
// the UI) turns it round the point and tilts it, two fingers pinch it nearer or farther, and
// the mouse wheel does the same as a pinch. A tap that does not move stays a tap (it places
// or selects as on a device).
#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace tabletop::content {

class KameraOrbit : public eng::Component {
 public:
  eng::Vec3 cil;            // the point circled (world)
  float vzdalenost = 1.2f;  // metres from the point
  float minVzdalenost = 0.4f;
  float maxVzdalenost = 3.0f;
  float otoceni = 0;  // degrees about the world's up axis (0: looking along +Z)
  float naklon = 40;  // degrees down from the horizontal
  float minNaklon = 10, maxNaklon = 85;
  float citlivost = 0.25f;  // degrees per pixel of finger travel

  void Start() override { Umisti(); }
  void LateUpdate() override;
  // Puts the camera at the current angles and distance, looking at cil.
  void Umisti();

 private:
  int prst_ = -1;  // the finger that turns the camera (began over the scene), -1 none
};

}  // namespace tabletop::content
