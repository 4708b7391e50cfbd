/*
 * Each LateUpdate either hides the mark, holds a refusal flash where the refused tap fell, or
 * shows the mark at the current aim point. The placer's CilDotyku decides what counts as accepted,
 * and JinaPlocha finds the surface to show a refusal on. Both results go through Zobraz, which
 * sets the mark's pose, size and colour and hands the same point and colour to UkazDucha for the
 * ghost. The flash clock odmitnutoOd_ is shared by LateUpdate, Blika and Zobraz, and a negative
 * value means no flash. Start has to run before Zobraz, because it records the scale that later
 * sizes are computed from.
 */
#include "ar/AR_Zamerovac.h"

#include <algorithm>
#include <cmath>

#include "ar/AR_Instance.h"
#include "ar/AR_Nastaveni.h"
#include "platform/ar/ArRaycastManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiSystem.h"

namespace tabletop {

namespace {

constexpr float kPi = 3.14159265f;

// Without a live AR_Nastaveni this reads as not tracking, so LateUpdate hides the mark.
bool Trackuje() {
  AR_Nastaveni* n = AR_Nastaveni::instance.Get();
  return n != nullptr && n->Trackuji();
}

}  // namespace

bool AR_Zamerovac::Blika() const {
  if (odmitnutoOd_ < 0) return false;
  return GetWorld().GetTime().unscaledTime - odmitnutoOd_ < static_cast<double>(odmitnuti.cas);
}

eng::Vec2 AR_Zamerovac::BodMireni() const {
  const eng::Screen& screen = GetWorld().Service<eng::Screen>();
  const eng::Vec2 stred{static_cast<float>(screen.width) * 0.5f, static_cast<float>(screen.height) * 0.5f};
  const AR_Instance* p = placer.Get();
  if (p != nullptr && p->predInstanci.umisteni == AR_Instance::PredInstanciNastaveni::UmisteniTyp::Ukazanim)
    return stred;
  const eng::Input& input = GetWorld().Service<eng::Input>();
  if (!input.Touches().empty()) return input.Touches()[0].position;
  if (input.HasMouse()) return input.MousePosition();
  return stred;
}

void AR_Zamerovac::Start() {
  // Read once, before Zobraz overwrites the object's scale. With no renderer wired it stays at (1,
  // 1, 1).
  if (eng::MeshRenderer* r = znacka.Get()) zakladniMeritko_ = r->GetTransform().LocalScale();
  Skryj();
}

// Colliders are tried first, so an AR plane is used only when the physics ray hits nothing. kde
// and normala are written only when the result is true. The plane hits land in AR_Instance's
// static s_Hits, so the pose is copied out here instead of being kept by reference.
bool AR_Zamerovac::JinaPlocha(eng::Vec2 bod, eng::Vec3& kde, eng::Vec3& normala) const {
  const AR_Instance* p = placer.Get();
  eng::Camera* kamera = p != nullptr ? p->Kamera() : nullptr;
  if (kamera == nullptr) return false;
  if (auto hit = eng::physics::Raycast(GetWorld(), kamera->ScreenPointToRay(bod))) {
    kde = hit->point;
    normala = hit->normal;
    return true;
  }
  AR_Nastaveni* n = AR_Nastaveni::instance.Get();
  eng::ArRaycastManager* rm = n != nullptr ? n->ARRaycastManagerKomponenta() : nullptr;
  if (rm == nullptr || !rm->Raycast(bod, AR_Instance::s_Hits, eng::TrackableType::PlaneWithinPolygon)) return false;
  const eng::ArRaycastHit& hit = AR_Nastaveni::VratAktivniHit(AR_Instance::s_Hits);
  kde = hit.pose.position;
  normala = hit.pose.Up();
  return true;
}

float AR_Zamerovac::PolomerPudorysu() const {
  const AR_Instance* p = placer.Get();
  const AR_Instance::Objekt* o = p != nullptr ? p->CekajiciObjekt() : nullptr;
  const eng::Transform* sablona = o != nullptr && !o->objekt.empty() ? o->objekt[0].Get() : nullptr;
  if (sablona == nullptr) return 0;
  // Templates are usually inactive: their renderers are measured as they will draw.
  float polomer = 0;
  const eng::Vec3 stred = sablona->Position();
  for (const eng::MeshRenderer* r : eng::DrawnMeshRenderers(sablona->Owner())) {
    const eng::Bounds b = r->WorldBounds();
    // The farthest of the box's four corners seen from above sets the radius. With the origin at
    // (0, 0) and a box from -1 to 3 in x and -1 to 2 in z, corner (3, 2) gives about 3.61. The box
    // is aligned to the world axes, so a turned object can get a wider circle than its mesh needs.
    for (float x : {b.Min().x, b.Max().x})
      for (float z : {b.Min().z, b.Max().z}) polomer = std::max(polomer, std::hypot(x - stred.x, z - stred.z));
  }
  return polomer;
}

void AR_Zamerovac::Skryj() {
  stav_ = Stav::Skryto;
  if (eng::MeshRenderer* r = znacka.Get()) r->SetEnabled(false);
  SkryjDucha();
}

void AR_Zamerovac::SkryjDucha() {
  if (eng::SceneObject* d = duch_.Get(); d != nullptr && d->ActiveSelf()) d->SetActive(false);
}

// The ghost is built on first need and then only moved and recoloured, so calling this every frame
// is cheap. With duch off or no pending template it is hidden, not destroyed, and can be shown
// again later.
void AR_Zamerovac::UkazDucha(eng::Vec3 kde, const eng::Color& barva) {
  const AR_Instance* p = placer.Get();
  const AR_Instance::Objekt* o = p != nullptr ? p->CekajiciObjekt() : nullptr;
  eng::Transform* sablona = o != nullptr && !o->objekt.empty() ? o->objekt[0].Get() : nullptr;
  if (!duch || sablona == nullptr) {
    SkryjDucha();
    return;
  }
  eng::World& w = GetWorld();
  // Rebuilds when the pending template is a different one or when the ghost object is gone. The
  // material is kept across rebuilds and shared by the ghost's parts, so one colour write at the
  // end tints the whole ghost.
  if (duchSablona_.Get() != sablona || !duch_) {
    if (eng::SceneObject* stary = duch_.Get()) w.Destroy(stary);
    if (!duchMaterial_) {
      duchMaterial_ = std::make_shared<eng::Material>("Duch");
      duchMaterial_->surface = eng::SurfaceMode::Transparent;
      // One see-through layer: its back faces and inner parts stay hidden behind its front.
      duchMaterial_->nearestSurfaceOnly = true;
    }
    // Mesh copies only: the template's colliders and behaviours stay out of the ghost.
    eng::SceneObject& koren = w.CreateObject("Duch", &Owner());
    for (eng::MeshRenderer* r : eng::DrawnMeshRenderers(sablona->Owner())) {
      eng::SceneObject& dil = w.CreateObject("Dil", &koren);
      const eng::Transform& t = r->GetTransform();
      // Position, rotation and scale are stored relative to the template, because the root later
      // receives the template's scale and the placer's rotation. A part with world scale 4 under a
      // template of scale 2 gets local scale 2, and the root's 2 multiplies it back to 4.
      dil.GetTransform().SetLocalPosition(sablona->InverseTransformPoint(t.Position()));
      dil.GetTransform().SetLocalRotation(eng::Quat::Inverse(sablona->Rotation()) * t.Rotation());
      const eng::Vec3 s = t.LossyScale(), z = sablona->LossyScale();
      dil.GetTransform().SetLocalScale({s.x / z.x, s.y / z.y, s.z / z.z});
      dil.AddComponent<eng::MeshFilter>(r->DrawnMesh());
      eng::MeshRenderer& mr = dil.AddComponent<eng::MeshRenderer>();
      mr.SetSharedMaterial(duchMaterial_);
      mr.shadowCastingMode = eng::ShadowCastingMode::Off;
      mr.receiveShadows = false;
    }
    duch_ = eng::Ref<eng::SceneObject>(koren);
    duchSablona_ = eng::Ref<eng::Transform>(*sablona);
  }
  eng::SceneObject& d = *duch_;
  if (!d.ActiveSelf()) d.SetActive(true);
  // The height offset goes along world Y, not along the surface normal, and the rotation is then
  // asked for at this raised position.
  const eng::Vec3 pozice = kde + eng::Vec3(0, o->pozice.offset, 0);
  d.GetTransform().SetPosition(pozice);
  d.GetTransform().SetRotation(p->RotaceObjektu(*o, pozice));
  d.GetTransform().SetLocalScale(sablona->LossyScale());
  duchMaterial_->color = {barva.r, barva.g, barva.b, pruhlednostDucha};
}

void AR_Zamerovac::Zobraz(eng::Vec3 kde, eng::Vec3 normala, Stav stav) {
  eng::MeshRenderer* r = znacka.Get();
  if (r == nullptr) return;
  stav_ = stav;
  eng::Transform& t = r->GetTransform();
  // A normal of almost zero length cannot be normalised, so up stands in for it.
  eng::Vec3 n = normala.SqrMagnitude() > 1e-8f ? normala.Normalized() : eng::Vec3::Up();
  eng::Vec3 pozice = kde + n * nadPlochou;
  float meritko = 1;
  // A footprint radius of 0.3 over a base scale of 0.1 gives 3. The floor of 1 keeps a small
  // object, or a radius of 0 when no template is pending, from shrinking the ring.
  if (podlePudorysu && zakladniMeritko_.x > 0) meritko = std::max(1.0f, PolomerPudorysu() / zakladniMeritko_.x);
  // Far away it grows to stay visible.
  if (const AR_Instance* p = placer.Get())
    if (eng::Camera* k = p->Kamera(); k != nullptr && !k->orthographic) {
      // Pixels of the mark's radius (its local x extent is its radius) at its distance.
      const float vzdalenost = std::max(0.01f, eng::Vec3::Distance(k->GetTransform().Position(), kde));
      // Half the view's height covers distance * tan(fov / 2) world units, which turns the radius
      // into pixels. A radius of 0.05 at distance 5, with a 90 degree view 1000 pixels high, gives
      // 5 pixels, so a minimum of 22 enlarges the mark 4.4 times. An orthographic camera skips
      // this, since distance does not change sizes there.
      const float pixelu = zakladniMeritko_.x * meritko * k->PixelHeight() /
                           (2 * vzdalenost * std::tan(k->fieldOfView * 0.5f * kPi / 180));
      if (pixelu > 0 && pixelu < minPolomerPixelu) meritko *= minPolomerPixelu / pixelu;
    }
  if (Blika()) {
    // Shakes sideways on the screen (along the camera's right, kept in the surface) and
    // shrinks back to its size as the flash dies down.
    const float u =
        static_cast<float>(GetWorld().GetTime().unscaledTime - odmitnutoOd_) / std::max(0.01f, odmitnuti.cas);
    // Falls from 1 to 0 over the flash and drives both shake and growth. Halfway through, a
    // zvetseni of 0.35 gives a factor of 1.175.
    const float dozniva = std::clamp(1 - u, 0.0f, 1.0f);
    eng::Vec3 bok = eng::Vec3::Right();
    if (const AR_Instance* p = placer.Get())
      if (eng::Camera* k = p->Kamera()) bok = k->GetTransform().Right();
    // Removing the part along the normal keeps the shake from lifting the mark off the surface or
    // pushing it in. If the camera's right runs along the normal almost nothing is left, and it is
    // not normalised.
    bok = bok - n * eng::Vec3::Dot(bok, n);
    if (bok.SqrMagnitude() > 1e-8f) bok = bok.Normalized();
    // u * cas is the elapsed time in seconds, so frekvence counts swings per second: 9 over 0.45 s
    // makes about 4 swings.
    pozice += bok * (odmitnuti.otres * dozniva * std::sin(2 * kPi * odmitnuti.frekvence * u * odmitnuti.cas));
    meritko *= 1 + odmitnuti.zvetseni * dozniva;
  }
  t.SetPosition(pozice);
  t.SetRotation(eng::Quat::FromToRotation(eng::Vec3::Up(), n));
  // Computed from the recorded base scale, not the current one, so the factors do not pile up from
  // frame to frame.
  t.SetLocalScale(zakladniMeritko_ * meritko);
  r->GetMaterial().color = stav == Stav::Platne ? barvaPlatne : barvaOdmitnuto;
  r->SetEnabled(true);
  UkazDucha(kde, stav == Stav::Platne ? barvaPlatne : barvaOdmitnuto);
}

void AR_Zamerovac::LateUpdate() {
  AR_Instance* p = placer.Get();
  // Clearing the flash here keeps an old refusal from resuming when tracking or a request returns.
  if (p == nullptr || p->CekajiciPozadavky() == 0 || !Trackuje()) {
    odmitnutoOd_ = -1;
    Skryj();
    return;
  }
  const eng::Input& input = GetWorld().Service<eng::Input>();
  const auto& dotyky = input.Touches();
  // The placer's own tests: a tap it looks at this frame, on a spot it refuses. The flash
  // stays where the tap was, whatever the pointer does next.
  const bool tap = dotyky.size() == 1 && dotyky[0].phase == eng::TouchPhase::Began && !p->MamTamUI();
  if (tap && !p->CilDotyku(dotyky[0].position)) {
    odmitnutoOd_ = GetWorld().GetTime().unscaledTime;
    // The time and the spot are stored before the listeners run, so a listener that asks Blika
    // already sees this refusal.
    maBodOdmitnuti_ = JinaPlocha(dotyky[0].position, bodOdmitnuti_, normalaOdmitnuti_);
    odmitnuto.Invoke();
  }
  // Checked before the UI test, so a held flash stays visible even if the pointer moves onto the
  // UI. A refused tap with no surface under it has no spot to hold, and control goes on to the
  // live aim point.
  if (Blika() && maBodOdmitnuti_) {
    Zobraz(bodOdmitnuti_, normalaOdmitnuti_, Stav::Odmitnuto);
    return;
  }

  const eng::Vec2 bod = BodMireni();
  if (!GetWorld().Service<eng::UiSystem>().RaycastAll(bod).empty()) {
    Skryj();
    return;
  }
  if (auto cil = p->CilDotyku(bod)) {
    Zobraz(cil->bod, cil->normala, Stav::Platne);
    return;
  }
  eng::Vec3 kde, normala;
  if (JinaPlocha(bod, kde, normala)) Zobraz(kde, normala, Stav::Odmitnuto);
  else Skryj();
}

}  // namespace tabletop
