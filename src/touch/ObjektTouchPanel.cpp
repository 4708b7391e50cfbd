/*
 * Turns button presses into changes of the selected object's position, rotation or scale, and
 * closes the panel afterwards. A press starts a routine that runs across frames: a gesture
 * recomputes the pose from values captured at its start, while a stepped resize heads for a target
 * fixed at its start. Confirming snaps the object if the manager allows it, then destroys the
 * panel; deleting also destroys the object. The object can vanish between frames, so the routines
 * fetch objekt_ again after each wait.
 */
#include "touch/ObjektTouchPanel.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdio>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "touch/ObjektTouchCollider.h"
#include "touch/ObjektTouchManager.h"

namespace tabletop {

eng::Instance<ObjektTouchPanel> ObjektTouchPanel::instance;

ObjektTouchPanel::ObjektTouchPanel(const ObjektTouchPanel& other)
    : eng::Component(other),
      posun(other.posun),
      rotace(other.rotace),
      velikost(other.velikost),
      nastaveni(other.nastaveni) {}

void ObjektTouchPanel::Awake() { instance = this; }

void ObjektTouchPanel::Update() {
  // maObjekt_ tells a lost object from one never given, so a panel still waiting for its object
  // stays open. A panel already queued for destruction is skipped, as ProvedPotvrzeni or
  // ProvedSmazani has dealt with the UI by then.
  if (!maObjekt_ || objekt_ || Owner().DestroyQueued()) return;
  maObjekt_ = false;
  if (ObjektTouchManager* m = ObjektTouchManager::instance.Get()) m->PrepniUI(false);
  GetWorld().Destroy(&Owner());
}

tabletop::ObjektTouchCollider* ObjektTouchPanel::ObjektTouchCollider() const { return objektTouchCollider_.Get(); }

float ObjektTouchPanel::UhelRotace(float d, bool vpravo, float citlivost) {
  // Grows with the square of the travel: 200 px at citlivost 0.5 gives 40000 x 0.5 x 0.0001 = 2
  // degrees, and 400 px gives 8.
  float uhel = d * d * citlivost * 0.0001f;
  return vpravo ? uhel : -uhel;
}

float ObjektTouchPanel::KrokVelikosti(float d, float citlivost) {
  // At citlivost 0.5, 100 px gives 0.5 + 1 = 1.5, and 30 px gives 1.045, which rounds to 1.0. The
  // added 1 means that even a tiny movement yields a step of 1.
  double r = static_cast<double>(d) * d * citlivost * 0.0001 + 1.0;
  // One decimal place, halves to even (the default rounding mode of nearbyint).
  return static_cast<float>(std::nearbyint(r * 10.0) / 10.0);
}

void ObjektTouchPanel::ZobrazSchovej(const std::vector<eng::Ref<eng::Graphic>>& grafika, bool zobrazit) {
  for (const auto& g : grafika)
    if (eng::Graphic* p = g.Get()) p->color.a = zobrazit ? 1.0f : 0.0f;
}

void ObjektTouchPanel::ProvedPosun() {
  if (objekt_) StartRoutine(Gesture(Gesto::Posun));
}
void ObjektTouchPanel::ProvedRotaci() {
  if (objekt_) StartRoutine(Gesture(Gesto::Rotace));
}
void ObjektTouchPanel::ProvedVelikost() {
  if (objekt_) StartRoutine(Gesture(Gesto::Velikost));
}

// Returns false without a camera, an object or a usable hit, and then leaves zasah untouched;
// Gesture relies on that for its zero start values.
bool ObjektTouchPanel::PaprsekPosunu(eng::Vec2 bod, eng::Vec3& zasah) const {
  ObjektTouchManager* m = ObjektTouchManager::instance.Get();
  eng::Camera* k = m != nullptr ? m->VratKameru() : nullptr;
  eng::Transform* o = objekt_.Get();
  if (k == nullptr || o == nullptr) return false;
  // The dragged object is never its own surface: without this the ray would find the object
  // under the finger and pull it toward the camera frame after frame.
  eng::LayerMask maska = posun.vrstva & ~eng::layers::Bit(o->Owner().Layer());
  for (const eng::RaycastHit& hit : eng::physics::RaycastAll(
           GetWorld(), k->ScreenPointToRay(bod).origin, k->ScreenPointToRay(bod).direction, eng::kInfinity, maska)) {
    eng::Collider* c = hit.collider.Get();
    // Children may sit on other layers than the object's root, where the mask does not remove
    // them, so hits on them are passed over here.
    if (c != nullptr && c->GetTransform().IsChildOf(*o)) continue;
    zasah = hit.point;
    return true;
  }
  return false;
}

// Runs one gesture until the finger lifts, the touch is cancelled or the object disappears. The
// start values are read once, before the loop, and each movement is applied to them instead of to
// the current pose, so nothing accumulates from frame to frame. Frames with no touch or several
// touches change nothing and just wait.
eng::Routine ObjektTouchPanel::Gesture(Gesto gesto) {
  const std::vector<eng::Ref<eng::Graphic>>* schovej = &posun.schovej;
  const std::vector<eng::Ref<eng::Graphic>>* zobraz = &posun.zobraz;
  bool autoPotvrd = posun.autoPotvrd;
  if (gesto == Gesto::Rotace) {
    schovej = &rotace.schovej;
    zobraz = &rotace.zobraz;
    autoPotvrd = rotace.autoPotvrd;
  } else if (gesto == Gesto::Velikost) {
    schovej = &velikost.schovej;
    zobraz = &velikost.zobraz;
    autoPotvrd = velikost.autoPotvrd;
  }

  // Without exactly one touch the start values stay zero (no start ray is cast), so the
  // first movement puts the object under the finger.
  eng::Vec2 startDotyk;
  bool jedenDotyk = false;
  {
    const std::vector<eng::Touch>& dotyky = GetWorld().Service<eng::Input>().Touches();
    jedenDotyk = dotyky.size() == 1;
    if (jedenDotyk) startDotyk = dotyky[0].position;
  }
  eng::Vec3 startBod, startPozice, startMeritko;
  eng::Quat startRotace;
  if (eng::Transform* o = objekt_.Get()) {
    startRotace = o->Rotation();
    startMeritko = o->LocalScale();
    if (gesto == Gesto::Posun && jedenDotyk && PaprsekPosunu(startDotyk, startBod)) startPozice = o->Position();
  }
  ZobrazSchovej(*schovej, false);
  ZobrazSchovej(*zobraz, true);

  for (;;) {
    eng::Transform* o = objekt_.Get();
    if (o == nullptr) break;  // the object went (deleted elsewhere): end the gesture
    const std::vector<eng::Touch>& dotyky = GetWorld().Service<eng::Input>().Touches();
    if (dotyky.size() == 1) {
      const eng::Touch& d = dotyky[0];
      if (d.phase == eng::TouchPhase::Ended || d.phase == eng::TouchPhase::Canceled) {
        ZobrazSchovej(*schovej, true);
        ZobrazSchovej(*zobraz, false);
        // A Moved frame clamps the scale it sets before waiting, so the text shows the limited
        // value.
        if (gesto == Gesto::Velikost) VelikostText();
        if (autoPotvrd) ProvedPotvrzeni();
        co_return;
      }
      if (d.phase == eng::TouchPhase::Moved) {
        float vzdalenost = eng::Vec2::Distance(startDotyk, d.position);
        bool vpravo = d.position.x > startDotyk.x;
        if (gesto == Gesto::Posun) {
          eng::Vec3 zasah;
          // Subtracting the start offset keeps the object from jumping to the finger: with
          // startBod (1,0,2), startPozice (1,0,3) and a hit at (4,0,2), the object goes to
          // (4,0,3). When the ray misses, the object stays where it was.
          if (PaprsekPosunu(d.position, zasah)) o->SetPosition(zasah - (startBod - startPozice));
        } else if (gesto == Gesto::Rotace) {
          // The turn stands to the left of startRotace, so it is applied about the world's up axis
          // even when the object is tilted.
          o->SetRotation(eng::Quat::AngleAxis(UhelRotace(vzdalenost, vpravo, rotace.citlivost), eng::Vec3::Up()) *
                         startRotace);
        } else {
          float r = KrokVelikosti(vzdalenost, velikost.citlivost);
          eng::Vec3 krok{r, r, r};
          // From a start scale of 2 with r = 1.5, a finger to the right gives 3.5 and one to the
          // left gives 0.5, before clamping.
          o->SetLocalScale(vpravo ? startMeritko + krok : startMeritko - krok);
        }
      }
      if (gesto == Gesto::Velikost) ClampVelikost();
    }
    co_await eng::NextFrame{};
  }
  // Reached only through the break above, when the object is gone; the graphics must be restored
  // here too, or the hidden ones would stay hidden.
  ZobrazSchovej(*schovej, true);
  ZobrazSchovej(*zobraz, false);
}

void ObjektTouchPanel::ClampVelikost() {
  eng::Transform* o = objekt_.Get();
  if (o == nullptr) return;
  eng::Vec3 s = o->LocalScale();
  // std::clamp needs lo <= hi, so a max below min is raised to min: with min 2 and max 1 every
  // axis becomes 2. Axes are clamped separately, which can alter proportions: (1,3,5) within 0.5
  // to 4 becomes (1,3,4).
  float lo = velikost.min, hi = std::max(velikost.min, velikost.max);
  o->SetLocalScale({std::clamp(s.x, lo, hi), std::clamp(s.y, lo, hi), std::clamp(s.z, lo, hi)});
}

void ObjektTouchPanel::VelikostText() {
  eng::Transform* o = objekt_.Get();
  if (!velikost.text.aktivni || !velikost.text.text || o == nullptr) return;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(o->LocalScale().x));
  velikost.text.text->text = buf;
}

void ObjektTouchPanel::ProvedVelikost(float zmena) {
  if (zmenaVelikosti_ || !objekt_) return;
  StartRoutine(StupnovitaVelikost(zmena));
}

eng::Routine ObjektTouchPanel::StupnovitaVelikost(float zmena) {
  // While this is set, ProvedVelikost(zmena) drops further presses and ObjektTouchVytlaceni treats
  // the object as still held. The branch without animation waits a frame as well, so the flag
  // spans that frame too.
  zmenaVelikosti_ = true;
  float lo = velikost.min, hi = std::max(velikost.min, velikost.max);
  eng::Vec3 s = objekt_->LocalScale() + eng::Vec3{zmena, zmena, zmena};
  eng::Vec3 cil{std::clamp(s.x, lo, hi), std::clamp(s.y, lo, hi), std::clamp(s.z, lo, hi)};
  if (!velikost.animace.aktivni) {
    objekt_->SetLocalScale(cil);
    co_await eng::NextFrame{};
  } else {
    for (;;) {
      eng::Transform* o = objekt_.Get();
      if (o == nullptr || eng::Vec3::Distance(o->LocalScale(), cil) < 0.01f) break;
      // With rychlost 10 and a 0.02 s frame, a fifth of the remaining change is made. The cap of 1
      // stops a long frame from overshooting. As the steps keep shrinking, the loop ends within
      // 0.01 of cil and the exact value is set afterwards.
      float podil = std::min(1.0f, velikost.animace.rychlost * GetWorld().GetTime().deltaTime);
      o->SetLocalScale(eng::Vec3::LerpUnclamped(o->LocalScale(), cil, podil));
      co_await eng::NextFrame{};
    }
  }
  if (eng::Transform* o = objekt_.Get()) {
    o->SetLocalScale(cil);
    ClampVelikost();
    VelikostText();
    if (velikost.autoPotvrd) ProvedPotvrzeni();
  }
  zmenaVelikosti_ = false;
}

void ObjektTouchPanel::ProvedPotvrzeni() {
  ObjektTouchManager* m = ObjektTouchManager::instance.Get();
  if (m != nullptr) {
    // The UI swap and the snap both come before the panel is queued for destruction. Without a
    // manager both are skipped, yet the panel still closes.
    m->PrepniUI(false);
    if (m->snap.aktivni) Snapuj();
  }
  GetWorld().Destroy(&Owner());
}

void ObjektTouchPanel::ProvedSmazani() {
  if (eng::Transform* o = objekt_.Get()) {
    if (ObjektTouchManager* m = ObjektTouchManager::instance.Get()) m->PrepniUI(false);
    // The confirmation event fires before the object goes: its watch runs on the touch
    // collider, which usually goes with the object and would never see the panel close.
    if (tabletop::ObjektTouchCollider* c = objektTouchCollider_.Get()) c->PotvrdIhned();
    GetWorld().Destroy(&o->Owner());
  }
  GetWorld().Destroy(&Owner());
}

void ObjektTouchPanel::Snapuj() {
  tabletop::ObjektTouchCollider* c = objektTouchCollider_.Get();
  if (c == nullptr || c->snap.empty()) return;
  ObjektTouchManager* m = ObjektTouchManager::instance.Get();
  const float tolerance = m != nullptr ? m->snap.tolerance : ObjektTouchManager::Snap{}.tolerance;
  eng::Transform* posilany = c->PosilanyObjekt();
  for (tabletop::ObjektTouchCollider* o : GetWorld().FindObjectsOfType<tabletop::ObjektTouchCollider>()) {
    if (o == c) continue;
    for (const auto& cs : c->snap) {
      eng::Transform* bodC = cs.Get();
      if (bodC == nullptr) continue;
      for (const auto& os : o->snap) {
        eng::Transform* bodO = os.Get();
        if (bodO == nullptr) continue;
        // The shift that would carry bodC onto bodO. At a tolerance of 0.02, points 0.015 apart
        // pull the object by 0.015, while points 0.03 apart leave it alone.
        eng::Vec3 rozdil = bodO->Position() - bodC->Position();
        if (rozdil.Magnitude() <= tolerance) {
          posilany->SetPosition(posilany->Position() + rozdil);
          // Ends the search for this bodC only; later points and colliders are still tried, with
          // positions read afresh after the move.
          break;
        }
      }
    }
  }
}

}  // namespace tabletop
