#pragma once
// ObjektTouchDvaPrsty (two fingers): on a manipulation panel (ObjektTouchPanel, same object),
// a pinch resizes the panel's object and a twist turns it, both at once, for as long as the
// same two fingers stay down:
//   scale     the start local scale times (finger distance now / at the start), each axis
//             clamped to the panel's [velikost.min, velikost.max];
//   rotation  about the world's up axis by the change of the angle of the line between the
//             fingers on screen: turning the fingers anticlockwise on screen turns the object
//             anticlockwise seen from above (as the camera looks down at the table).
// The gesture starts in the frame a second finger goes down (two fingers down, at least one
// of them new, neither over the UI) when either finger, or the point between them, lies on
// the object (a physics ray from the touch manager's camera hits one of its colliders), or
// the object's screen point lies inside the circle the two fingers span. A single finger,
// the panel's own gestures and the selection by touch are left alone.
//
// While it runs, the graphics of `velikostZobraz` are shown (alpha 1) once the fingers have
// pinched noticeably, and those of `rotaceZobraz` once they have twisted; `schovej` is hidden
// for the whole gesture. Everything shown is hidden again (and `schovej` shown) at the end.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace eng {
class Graphic;
}

namespace tabletop {

class ObjektTouchDvaPrsty : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Graphic>> velikostZobraz;  // shown while pinching
  std::vector<eng::Ref<eng::Graphic>> rotaceZobraz;    // shown while twisting
  std::vector<eng::Ref<eng::Graphic>> schovej;         // hidden during the gesture
  float prahVelikosti = 0.04f;                         // change of the distance ratio that counts as a pinch
  float prahRotace = 4;                                // degrees of twist that count as a twist

  ObjektTouchDvaPrsty() = default;
  // Settings only: a copy runs no gesture.
  ObjektTouchDvaPrsty(const ObjektTouchDvaPrsty& other);

  bool Bezi() const { return bezi_; }
  bool Stipa() const { return stipa_; }  // the running gesture has pinched
  bool Otaci() const { return otaci_; }  // the running gesture has twisted

  // The gesture maths, for tests and tools: the scale factor from the fingers' start and
  // current distance, and the yaw (degrees about world up) between two vectors from one finger
  // to the other (screen pixels, y up; the running gesture sums it frame by frame).
  static float Pomer(float startVzdalenost, float vzdalenost);
  static float Otoceni(eng::Vec2 start, eng::Vec2 ted);

  void Update() override;
  void OnDisable() override;

 private:
  bool NaObjektu(eng::Vec2 a, eng::Vec2 b) const;
  void Konec();

  bool bezi_ = false, stipa_ = false, otaci_ = false;
  int prstA_ = -1, prstB_ = -1;
  float startVzdalenost_ = 0;
  eng::Vec2 smer_;  // from finger A to finger B, as last seen
  float uhel_ = 0;  // the twist so far, degrees
  eng::Vec3 startMeritko_;
  eng::Quat startRotace_;
};

}  // namespace tabletop
