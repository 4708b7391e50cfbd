/*
 * Turns the movement of two fingers into the scale and yaw of the panel's object. Update is a
 * small state machine: while idle it looks for a fresh pair of fingers on the object and records
 * the starting values, and while running it follows those two finger ids and derives the pose from
 * the recorded start. Konec is the common way out, whether a finger lifts, the object disappears
 * or the component is disabled, and it restores the graphics.
 */
#include "touch/ObjektTouchDvaPrsty.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"
#include "touch/ObjektTouchCollider.h"
#include "touch/ObjektTouchManager.h"
#include "touch/ObjektTouchPanel.h"

namespace tabletop {

ObjektTouchDvaPrsty::ObjektTouchDvaPrsty(const ObjektTouchDvaPrsty& other)
    : eng::Component(other),
      velikostZobraz(other.velikostZobraz),
      rotaceZobraz(other.rotaceZobraz),
      schovej(other.schovej),
      prahVelikosti(other.prahVelikosti),
      prahRotace(other.prahRotace) {}

// Fingers that start 200 pixels apart and are now 300 apart give 1.5.
float ObjektTouchDvaPrsty::Pomer(float startVzdalenost, float vzdalenost) {
  // Fingers that started on one spot give no ratio: the object keeps its size.
  return startVzdalenost > 1 ? vzdalenost / startVzdalenost : 1.0f;
}

float ObjektTouchDvaPrsty::Otoceni(eng::Vec2 start, eng::Vec2 ted) {
  // A vector shorter than a pixel has no dependable direction, so it adds no turn.
  if (start.SqrMagnitude() < 1 || ted.SqrMagnitude() < 1) return 0;
  // Anticlockwise on screen (y up) is a positive screen angle; about world up (left-handed,
  // y up) a positive angle turns clockwise seen from above, so the yaw is its negative.
  return -eng::Vec2::SignedAngle(start, ted);
}

// Tries a ray through each finger and through their midpoint, then falls back to a screen distance
// test that also catches an object too small for the rays to hit.
bool ObjektTouchDvaPrsty::NaObjektu(eng::Vec2 a, eng::Vec2 b) const {
  ObjektTouchPanel* panel = GetComponent<ObjektTouchPanel>();
  ObjektTouchManager* m = ObjektTouchManager::instance.Get();
  eng::Camera* k = m != nullptr ? m->VratKameru() : nullptr;
  eng::Transform* o = panel != nullptr ? panel->Objekt() : nullptr;
  if (k == nullptr || o == nullptr) return false;
  const eng::Vec2 stred = (a + b) * 0.5f;
  for (eng::Vec2 bod : {a, b, stred}) {
    std::optional<eng::RaycastHit> hit = eng::physics::Raycast(GetWorld(), k->ScreenPointToRay(bod));
    eng::Collider* c = hit ? hit->collider.Get() : nullptr;
    if (c != nullptr && c->GetTransform().IsChildOf(*o)) return true;
  }
  eng::Vec3 s = k->WorldToScreenPoint(o->Position());
  // The z test rejects an object behind the camera. With fingers 300 pixels apart, the object's
  // point must lie within 150 pixels of their midpoint.
  return s.z > 0 && eng::Vec2::Distance({s.x, s.y}, stred) <= eng::Vec2::Distance(a, b) * 0.5f;
}

void ObjektTouchDvaPrsty::Update() {
  ObjektTouchPanel* panel = GetComponent<ObjektTouchPanel>();
  eng::Transform* o = panel != nullptr ? panel->Objekt() : nullptr;
  const eng::Input& input = GetWorld().Service<eng::Input>();
  if (o == nullptr) {
    // The panel lost its object in mid-gesture, so the graphics still have to be put back.
    if (bezi_) Konec();
    return;
  }

  if (!bezi_) {
    std::vector<const eng::Touch*> prsty;
    bool novy = false;
    for (const eng::Touch& t : input.Touches()) {
      if (!t.IsInProgress()) continue;
      prsty.push_back(&t);
      novy = novy || t.phase == eng::TouchPhase::Began;
    }
    // Requiring a new finger means that lifting one of three, which also leaves two down, doesn't
    // start a gesture.
    if (prsty.size() != 2 || !novy) return;
    const eng::UiSystem& ui = GetWorld().Service<eng::UiSystem>();
    if (ui.IsPointerOverUi(prsty[0]->fingerId) || ui.IsPointerOverUi(prsty[1]->fingerId)) return;
    if (!NaObjektu(prsty[0]->position, prsty[1]->position)) return;
    bezi_ = true;
    stipa_ = otaci_ = false;
    prstA_ = prsty[0]->fingerId;
    prstB_ = prsty[1]->fingerId;
    smer_ = prsty[1]->position - prsty[0]->position;
    startVzdalenost_ = smer_.Magnitude();
    uhel_ = 0;
    // Later frames compute from these stored values and not from the object's current pose, so
    // rounding doesn't build up and bringing the fingers back to their first distance brings back
    // the first size.
    startMeritko_ = o->LocalScale();
    startRotace_ = o->Rotation();
    ObjektTouchPanel::ZobrazSchovej(schovej, false);
    return;
  }

  const eng::Touch* a = input.FindTouch(prstA_);
  const eng::Touch* b = input.FindTouch(prstB_);
  if (a == nullptr || b == nullptr || !a->IsInProgress() || !b->IsInProgress()) {
    Konec();
    return;
  }
  const eng::Vec2 smer = b->position - a->position;
  const float pomer = Pomer(startVzdalenost_, smer.Magnitude());
  // Summed frame by frame, so a twist past half a turn keeps going the same way.
  uhel_ += Otoceni(smer_, smer);
  // Must follow the sum above, which needs the previous frame's direction; the next frame measures
  // from this one.
  smer_ = smer;
  const float uhel = uhel_;
  // std::clamp requires the lower bound not to exceed the upper. With min 0.5 and max 0.2 both
  // bounds become 0.5.
  const float lo = panel->velikost.min, hi = std::max(panel->velikost.min, panel->velikost.max);
  const eng::Vec3 s = startMeritko_ * pomer;
  // The axes are clamped separately, so proportions can change at a limit: a start of (1, 2, 1)
  // times 1.5 with a maximum of 2 gives (1.5, 2, 1.5).
  o->SetLocalScale({std::clamp(s.x, lo, hi), std::clamp(s.y, lo, hi), std::clamp(s.z, lo, hi)});
  // Multiplying on the left turns the object about the world's up axis, even when it started
  // tilted.
  o->SetRotation(eng::Quat::AngleAxis(uhel, eng::Vec3::Up()) * startRotace_);
  // The flag latches: once the threshold is passed the graphics stay until Konec, even if the
  // fingers return. From 200 pixels, a distance of 210 gives 1.05 and passes the default 0.04.
  if (!stipa_ && std::fabs(pomer - 1) >= prahVelikosti) {
    stipa_ = true;
    ObjektTouchPanel::ZobrazSchovej(velikostZobraz, true);
  }
  if (!otaci_ && std::fabs(uhel) >= prahRotace) {
    otaci_ = true;
    ObjektTouchPanel::ZobrazSchovej(rotaceZobraz, true);
  }
}

void ObjektTouchDvaPrsty::Konec() {
  bezi_ = stipa_ = otaci_ = false;
  prstA_ = prstB_ = -1;
  ObjektTouchPanel::ZobrazSchovej(velikostZobraz, false);
  ObjektTouchPanel::ZobrazSchovej(rotaceZobraz, false);
  ObjektTouchPanel::ZobrazSchovej(schovej, true);
}

void ObjektTouchDvaPrsty::OnDisable() {
  // Without the test, disabling an idle component would still show the schovej graphics.
  if (bezi_) Konec();
}

}  // namespace tabletop
