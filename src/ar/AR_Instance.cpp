/*
 * Runs each placement request as a chain of coroutines that share the index list cekajici_.
 * ProvedInstanci queues an entry index and starts Pozadavek, which checks the entry and hands it
 * to the plane or the collider routine. That routine polls once per frame until a spot is
 * accepted, then passes through InstanceNeboPresun, the binding step and InstancePostProces in
 * that order. Hotovo takes the index off the list at the end of a request, while ZrusPozadavky
 * stops the routines and empties the list itself. Indices, not pointers, identify entries
 * throughout, so objekt must not be reordered while requests are pending.
 */
#include "ar/AR_Instance.h"

#include <algorithm>
#include <optional>

#include "ar/AR_Nastaveni.h"
#include "ar/AR_PointCloud.h"
#include "input/KonfigurujJoystickyNastaveni.h"
#include "platform/ar/ArAnchor.h"
#include "platform/ar/ArAnchorManager.h"
#include "platform/ar/ArPlane.h"
#include "platform/ar/ArPlaneManager.h"
#include "platform/ar/ArRaycastManager.h"
#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"

namespace tabletop {

// Holds the result of the latest query only. Read it straight after a query that returned true,
// and copy the hit before yielding to another frame.
eng::WorldValue<std::vector<eng::ArRaycastHit>> AR_Instance::s_Hits;

namespace {

// Where the pointing preview parks the object while no spot is found.
constexpr eng::Vec3 kMimoZaber{0, -10000, 0};

// False while no controller exists. The instance is looked up on every call, so a wait built on
// this notices a controller that appears later.
bool Trackuje() {
  AR_Nastaveni* n = AR_Nastaveni::instance.Get();
  return n != nullptr && n->Trackuji();
}

}  // namespace

AR_Instance::AR_Instance(const AR_Instance& other)
    : eng::Component(other),
      predInstanci(other.predInstanci),
      objekt(other.objekt),
      poInstanci(other.poInstanci),
      slucovatPozadavky(other.slucovatPozadavky) {}

// sledujiDotyky_ records that this placer holds a tracking request, so OnDisable gives back
// exactly the one taken here. The copy constructor leaves the flag false, since a copy has not
// asked for tracking yet.
void AR_Instance::OnEnable() {
  GetWorld().Service<eng::Input>().EnableTouchTracking();
  sledujiDotyky_ = true;
}

void AR_Instance::OnDisable() {
  if (sledujiDotyky_) GetWorld().Service<eng::Input>().DisableTouchTracking();
  sledujiDotyky_ = false;
}

void AR_Instance::Start() {
  for (const Objekt& o : objekt)
    if (o.nastaveni.autoInstance) ProvedInstanci(o.nazev);
}

// With entries "a" and "b", "b" gives 1 and an unknown "x" gives 0. A negative result therefore
// means an empty list and nothing else, which is the one case ProvedInstanci rejects.
int AR_Instance::VratObjekt(const std::string& nazev) const {
  if (objekt.empty()) return -1;
  for (size_t i = 0; i < objekt.size(); ++i)
    if (objekt[i].nazev == nazev) return static_cast<int>(i);
  return 0;
}

void AR_Instance::ProvedInstanci(const std::string& nazev) {
  int index = VratObjekt(nazev);
  if (index < 0) {
    eng::Log::Warning("AR_Instance: " + Name() + " nema zadne objekty | " + nazev);
    return;
  }
  // Merging compares resolved indices, not names: an unknown name that falls back to entry 0
  // merges with a pending request for entry 0.
  if (slucovatPozadavky && std::find(cekajici_.begin(), cekajici_.end(), index) != cekajici_.end()) {
    eng::Log::Info("AR_Instance: pozadavek uz ceka | " + nazev);
    return;
  }
  // The index is queued before the routine starts, so the request already counts as pending during
  // the wait for tracking and a second call in that time can be merged.
  cekajici_.push_back(index);
  StartRoutine(Pozadavek(nazev, index));
}

// Removes one occurrence only, because without merging the same entry may be queued several times:
// {2, 0, 2} becomes {0, 2} after Hotovo(2). An index that is no longer listed is ignored.
void AR_Instance::Hotovo(int index) {
  auto it = std::find(cekajici_.begin(), cekajici_.end(), index);
  if (it != cekajici_.end()) cekajici_.erase(it);
}

void AR_Instance::ZrusPozadavky() {
  ENG_ASSERT(predInstanci.umisteni == PredInstanciNastaveni::UmisteniTyp::Prstem,
             "only a finger placement can be taken back");
  if (cekajici_.empty()) return;
  // Stopped routines never reach their own Hotovo call, so the list has to be cleared here as
  // well.
  StopAllRoutines();
  cekajici_.clear();
  NastavMeshRenderery(predInstanci.collider.meshRenderer, MeshRendererNastaveni::TypZobrazeni::Schovej);
  eng::Log::Info("AR_Instance: " + Name() + " | pozadavky zruseny");
}

eng::Routine AR_Instance::Pozadavek(std::string nazev, int index) {
  // The controller may come later than the placer; wait for it rather than fail.
  co_await eng::WaitUntil{[] { return Trackuje(); }};
  // Set once tracking is up, not when the request is made, and holds the name as requested even if
  // the lookup fell back to the first entry.
  posledniNazev_ = nazev;
  // Fires before the entry is checked, so listeners are told even of a request that is then
  // dropped for want of a template.
  predInstanci.metoda.Invoke();
  // The index was resolved before the wait. The list may have become shorter since then, so it is
  // checked again before use.
  if (index >= static_cast<int>(objekt.size())) {
    Hotovo(index);
    co_return;
  }
  const Objekt& o = objekt[static_cast<size_t>(index)];
  // Template references can be empty. One live template is enough, because InstanceNeboPresun
  // skips the empty ones when it picks.
  bool maSablonu = std::any_of(o.objekt.begin(), o.objekt.end(), [](const auto& t) { return t.Get() != nullptr; });
  if (!maSablonu) {
    eng::Log::Warning("AR_Instance: objekt nema sablonu | " + o.nazev);
    Hotovo(index);
    co_return;
  }
  // The placement runs as a routine of its own, and from here on that routine is responsible for
  // calling Hotovo.
  if (o.nastaveni.typ == Objekt::Nastaveni::TypInstance::Collider)
    StartRoutine(InstanceColliderRutina(index, predInstanci.collider.vrstva));
  else StartRoutine(InstancePlocha(index));
  co_await eng::NextFrame{};
}

// ---- input tests -------------------------------------------------------------------------

bool AR_Instance::Dotyk() const {
  const eng::Input& input = GetWorld().Service<eng::Input>();
  const std::vector<eng::Touch>& dotyky = input.Touches();
  if (dotyky.size() == 1 && dotyky[0].phase == eng::TouchPhase::Began) return true;
  return KonfigurujJoystickyNastaveni::TestStiskuTlacitka(GetWorld());
}

bool AR_Instance::MamTamUI() const { return GetWorld().Service<eng::UiSystem>().IsAnyPointerOverUi(); }

// ---- placement helpers -------------------------------------------------------------------

bool AR_Instance::OverTypTraku(const eng::ArRaycastHit& hit) const {
  const auto& plochy = predInstanci.pointCloud.plochy;
  if (plochy.body && eng::HasFlag(hit.hitType, eng::TrackableType::FeaturePoint)) return true;
  AR_Nastaveni* n = AR_Nastaveni::instance.Get();
  eng::ArPlaneManager* planes = n != nullptr ? n->ARPlaneManagerKomponenta() : nullptr;
  eng::ArPlane* plane = planes != nullptr ? planes->GetPlane(hit.trackableId) : nullptr;
  if (plane == nullptr) return false;
  if (plochy.vertikalni && eng::IsVertical(plane->Alignment())) return true;
  if (plochy.horizontalni && eng::IsHorizontal(plane->Alignment())) return true;
  return false;
}

// Returns the placed transform, or null when no template is alive. The height offset is added
// here: a hit at (1, 0, 2) with offset 0.1 places the object at (1, 0.1, 2). Callers pass the raw
// hit point, and a preview that moves the object later must add the offset itself.
eng::Transform* AR_Instance::InstanceNeboPresun(int index, eng::Vec3 bod, eng::Quat rotace) {
  Objekt& o = objekt[static_cast<size_t>(index)];
  std::vector<eng::Transform*> sablony;
  for (const auto& t : o.objekt)
    if (eng::Transform* s = t.Get()) sablony.push_back(s);
  if (sablony.empty()) return nullptr;
  eng::Transform* sablona =
      sablony[static_cast<size_t>(GetWorld().GetRandom().Range(0, static_cast<int>(sablony.size())))];
  const eng::Vec3 cil = bod + eng::Vec3(0, o.pozice.offset, 0);
  if (o.nastaveni.instance) {
    eng::SceneObject& kopie = GetWorld().Instantiate(sablona->Owner(), cil, rotace);
    // Templates are usually kept inactive in the scene; the placed copy is live.
    if (!kopie.ActiveSelf()) kopie.SetActive(true);
    return &kopie.GetTransform();
  }
  eng::SceneObject& objektSceny = sablona->Owner();
  if (!objektSceny.ActiveSelf()) objektSceny.SetActive(true);
  if (o.nastaveni.parent) {
    // A template being moved may still carry the anchor of its previous spot, which is taken off
    // before the move. It is noted in odebraneKotvy_ because the component can still be found on
    // the object for the rest of the frame, and UkotviPokudChybi must not take it for a valid one.
    if (eng::ArAnchor* kotva = objektSceny.GetComponent<eng::ArAnchor>()) {
      odebraneKotvy_.push_back(kotva);
      AR_Nastaveni* n = AR_Nastaveni::instance.Get();
      if (eng::ArAnchorManager* m = n != nullptr ? n->ARAnchorManagerKomponenta() : nullptr) m->RemoveAnchor(*kotva);
      else GetWorld().Destroy(kotva);
    }
  }
  sablona->SetPositionAndRotation(cil, rotace);
  return sablona;
}

eng::Quat AR_Instance::RotaceObjektu(const Objekt& o, eng::Vec3 pozice, eng::Quat zaklad) const {
  eng::Quat r = zaklad;
  if (o.rotace.automaticky) {
    if (eng::Camera* kamera = Kamera()) {
      eng::Vec3 k = kamera->GetTransform().Position();
      // The height difference is dropped so the object turns towards the camera without tilting:
      // with the object at the origin and the camera at (0, 1.5, 2), the direction is (0, 0, 2).
      r = eng::Quat::LookRotation(eng::Vec3(k.x - pozice.x, 0, k.z - pozice.z), eng::Vec3::Up(), zaklad);
    }
  }
  // The offset turns about the object's own up axis; computed from the base each time, so a
  // preview that applies this every frame stays put.
  return r * eng::Quat::AngleAxis(o.rotace.offset, eng::Vec3::Up());
}

// Reads the object's current position to find the direction to the camera, so set the position
// first.
void AR_Instance::NastavRotaci(eng::Transform& t, const Objekt& o, eng::Quat zaklad) const {
  t.SetRotation(RotaceObjektu(o, t.Position(), zaklad));
}

// The listeners run last, so they find the object rotated and, if the entry asks for it, already
// stored as the last instance. With posledniInstance off, the previously stored object stays.
void AR_Instance::InstancePostProces(eng::Transform& t, int index, PointCloudZobrazeni zobrazeni, eng::Quat zaklad) {
  const Objekt& o = objekt[static_cast<size_t>(index)];
  NastavRotaci(t, o, zaklad);
  if (o.nastaveni.posledniInstance) posledniInstance_ = &t;
  PozadavekPointCloud(zobrazeni);
  poInstanci.metoda.Invoke();
}

// Nemenit matches neither test and leaves the point cloud as it is. Without an AR_PointCloud in
// the scene the request has no effect.
void AR_Instance::PozadavekPointCloud(PointCloudZobrazeni zobrazeni) {
  AR_PointCloud* pc = AR_PointCloud::instance.Get();
  if (pc == nullptr) return;
  if (zobrazeni == PointCloudZobrazeni::Zobraz) pc->ZobrazPointCloud(true);
  if (zobrazeni == PointCloudZobrazeni::Schovej) pc->SchovejPointCloud(true);
}

// The routines call this with Zobraz when placement begins and with Schovej when it ends. A rule
// set to Zobraz thus shows its renderers only during placement, while a rule set to Schovej hides
// them during placement and shows them afterwards.
void AR_Instance::NastavMeshRenderery(const std::vector<MeshRendererNastaveni>& pravidla,
                                      MeshRendererNastaveni::TypZobrazeni faze) {
  for (const MeshRendererNastaveni& p : pravidla) {
    for (eng::SceneObject* o : GetWorld().FindObjectsWithTag(p.tag)) {
      if (eng::MeshRenderer* r = o->GetComponent<eng::MeshRenderer>()) r->SetEnabled(p.zobrazeni == faze);
    }
  }
}

// Moves the preview's colliders to layer 0, so that a pointing ray whose mask leaves out layer 0
// passes through the preview instead of hitting it. The returned list is needed to undo this.
AR_Instance::Vrstvy AR_Instance::DoVychoziVrstvy(eng::SceneObject& o) {
  Vrstvy vrstvy;
  for (eng::Collider* c : o.GetComponentsInChildren<eng::Collider>(true)) {
    eng::SceneObject& co = c->Owner();
    bool uz = std::any_of(vrstvy.begin(), vrstvy.end(), [&co](const auto& v) { return v.first.Get() == &co; });
    // Layers belong to the object, not the collider. An object on layer 8 with two colliders would
    // otherwise be listed a second time with layer 0, and restoring in order would leave it on 0.
    if (uz) continue;
    vrstvy.emplace_back(eng::Ref<eng::SceneObject>(&co), co.Layer());
    co.SetLayer(0);
  }
  return vrstvy;
}

void AR_Instance::ObnovVrstvy(const Vrstvy& vrstvy) {
  for (const auto& [objektSceny, vrstva] : vrstvy)
    if (eng::SceneObject* o = objektSceny.Get()) o->SetLayer(vrstva);
}

eng::Camera* AR_Instance::Kamera() const {
  AR_Nastaveni* n = AR_Nastaveni::instance.Get();
  eng::Camera* kamera = n != nullptr ? n->ARKamera() : nullptr;
  return kamera != nullptr ? kamera : eng::Camera::Main(GetWorld());
}

// The outputs are written only when a camera exists, so use them only after a true result.
bool AR_Instance::KameraPaprsek(eng::Vec3& pocatek, eng::Vec3& smer) const {
  eng::Camera* kamera = Kamera();
  if (kamera == nullptr) return false;
  pocatek = kamera->GetTransform().Position();
  smer = kamera->GetTransform().Forward().Normalized();
  return true;
}

// An anchor already taken off by InstanceNeboPresun doesn't count, so a moved template gets a
// fresh one at its new spot. An object whose anchor is still in use is left alone.
void AR_Instance::UkotviPokudChybi(eng::Transform& t) {
  for (eng::ArAnchor* a : t.Owner().GetComponents<eng::ArAnchor>()) {
    bool odebrana = std::any_of(odebraneKotvy_.begin(), odebraneKotvy_.end(),
                                [a](const eng::Ref<eng::ArAnchor>& r) { return r.Get() == a; });
    if (!odebrana) return;
  }
  t.Owner().AddComponent<eng::ArAnchor>();
}

// ---- plane placement ---------------------------------------------------------------------

bool AR_Instance::DotazPlocha(bool prstem) {
  AR_Nastaveni* n = AR_Nastaveni::instance.Get();
  eng::ArRaycastManager* rm = n != nullptr ? n->ARRaycastManagerKomponenta() : nullptr;
  if (rm == nullptr) return false;
  if (prstem) {
    const std::vector<eng::Touch>& dotyky = GetWorld().Service<eng::Input>().Touches();
    if (dotyky.empty()) return false;
    return rm->Raycast(dotyky[0].position, s_Hits, eng::TrackableType::PlaneWithinPolygon);
  }
  eng::Vec3 pocatek, smer;
  if (!KameraPaprsek(pocatek, smer)) return false;
  eng::Ray paprsek;
  paprsek.origin = pocatek;
  paprsek.direction = smer;
  return rm->Raycast(paprsek, s_Hits, eng::TrackableType::PlaneWithinPolygon);
}

eng::Routine AR_Instance::InstancePlocha(int index) {
  co_await eng::WaitWhile{[] { return !AR_Nastaveni::instance; }};
  co_await eng::WaitUntil{[] { return Trackuje(); }};
  PozadavekPointCloud(predInstanci.pointCloud.pointCloud);
  NastavMeshRenderery(predInstanci.pointCloud.meshRenderer, MeshRendererNastaveni::TypZobrazeni::Zobraz);

  const eng::Quat zaklad = eng::Quat::Identity();
  eng::Ref<eng::Transform> umisteny;
  const bool prstem = predInstanci.umisteni == PredInstanciNastaveni::UmisteniTyp::Prstem;
  for (;;) {
    // Finger mode queries only in the frame of a tap outside the UI. Pointing mode queries every
    // frame, so the preview appears on the first accepted spot without any tap.
    if ((Dotyk() && !MamTamUI()) || !prstem) {
      if (DotazPlocha(prstem)) {
        // Copied: the shared hit list is reused by the next query of any placer.
        eng::ArRaycastHit hit = AR_Nastaveni::VratAktivniHit(s_Hits);
        if (OverTypTraku(hit)) {
          umisteny = InstanceNeboPresun(index, hit.pose.position, zaklad);
          if (umisteny) break;
        }
      }
    }
    co_await eng::NextFrame{};
  }

  if (!prstem) {
    // The object exists from here on but isn't confirmed yet. Its original layers come back only
    // on confirmation.
    Vrstvy vrstvy = DoVychoziVrstvy(umisteny->Owner());
    const float offset = objekt[static_cast<size_t>(index)].pozice.offset;
    for (;;) {
      // Fetched again on every pass, because the object may be destroyed while the routine waits
      // for the next frame.
      eng::Transform* t = umisteny.Get();
      if (t == nullptr) {  // destroyed by someone else during the preview
        Hotovo(index);
        co_return;
      }
      bool prijato = false;
      if (DotazPlocha(false)) {
        eng::ArRaycastHit hit = AR_Nastaveni::VratAktivniHit(s_Hits);
        // On a plane of a refused kind the preview stays where it last stood and prijato remains
        // false. Only a query with no hit at all parks it out of sight.
        if (OverTypTraku(hit)) {
          t->SetPosition(hit.pose.position + eng::Vec3(0, offset, 0));
          prijato = true;
        }
      } else {
        t->SetPosition(kMimoZaber);
      }
      NastavRotaci(*t, objekt[static_cast<size_t>(index)], zaklad);
      // A confirmation counts only while the preview stands on an accepted spot: anchoring
      // the object out of sight (or on a spot the entry refuses) would lose it.
      if (Dotyk() && prijato) {
        ObnovVrstvy(vrstvy);
        break;
      }
      co_await eng::NextFrame{};
    }
  }

  eng::Transform* t = umisteny.Get();
  if (t != nullptr) {
    // Anchoring waits until the final position is set, so a pointing preview isn't anchored while
    // it still follows the camera.
    if (objekt[static_cast<size_t>(index)].nastaveni.parent) UkotviPokudChybi(*t);
    InstancePostProces(*t, index, poInstanci.pointCloud.pointCloud, zaklad);
  }
  NastavMeshRenderery(predInstanci.pointCloud.meshRenderer, MeshRendererNastaveni::TypZobrazeni::Schovej);
  // The request counts as pending up to this point, including while the listeners of
  // poInstanci.metoda run.
  Hotovo(index);
}

// ---- collider placement ------------------------------------------------------------------

std::optional<eng::RaycastHit> AR_Instance::PaprsekCollider(eng::Vec2 bod, eng::LayerMask mask) const {
  eng::Camera* kamera = Kamera();
  if (kamera == nullptr) return std::nullopt;
  return eng::physics::Raycast(GetWorld(), kamera->ScreenPointToRay(bod), eng::kInfinity, mask);
}

// Requests are appended at the back, so the front is the oldest. The bounds check covers a list of
// entries that shrank after the request was made.
const AR_Instance::Objekt* AR_Instance::CekajiciObjekt() const {
  if (cekajici_.empty()) return nullptr;
  const size_t index = static_cast<size_t>(cekajici_.front());
  return index < objekt.size() ? &objekt[index] : nullptr;
}

// Places nothing, but for a plane entry it overwrites s_Hits like any other query.
std::optional<AR_Instance::Cil> AR_Instance::CilDotyku(eng::Vec2 bod) const {
  const Objekt* o = CekajiciObjekt();
  if (o == nullptr) return std::nullopt;
  if (o->nastaveni.typ == Objekt::Nastaveni::TypInstance::Collider) {
    auto hit = PaprsekCollider(bod, predInstanci.collider.vrstva);
    if (!hit) return std::nullopt;
    return Cil{hit->point, hit->normal};
  }
  // The same query and acceptance as the plane routine's tap.
  AR_Nastaveni* n = AR_Nastaveni::instance.Get();
  eng::ArRaycastManager* rm = n != nullptr ? n->ARRaycastManagerKomponenta() : nullptr;
  if (rm == nullptr || !rm->Raycast(bod, s_Hits, eng::TrackableType::PlaneWithinPolygon)) return std::nullopt;
  const eng::ArRaycastHit hit = AR_Nastaveni::VratAktivniHit(s_Hits);
  if (!OverTypTraku(hit)) return std::nullopt;
  // The plane's normal is its pose's up axis: an unrotated pose gives (0, 1, 0).
  return Cil{hit.pose.position, hit.pose.rotation * eng::Vec3::Up()};
}

// False means that nothing was placed, and the calling routine then keeps waiting for another tap.
bool AR_Instance::InstanceCollider(int index, eng::Vec2 bod, eng::LayerMask mask) {
  auto hit = PaprsekCollider(bod, mask);
  if (!hit) return false;
  eng::Transform* t = InstanceNeboPresun(index, hit->point, eng::Quat::Identity());
  if (t == nullptr) return false;
  // Collider placement binds by parenting to the surface that was hit, where plane placement uses
  // an anchor. If the collider is already gone, the object stays unparented.
  if (objekt[static_cast<size_t>(index)].nastaveni.parent)
    if (eng::Collider* c = hit->collider.Get()) t->SetParent(&c->GetTransform(), true);
  InstancePostProces(*t, index, poInstanci.collider.pointCloud, eng::Quat::Identity());
  return true;
}

eng::Routine AR_Instance::InstanceColliderRutina(int index, eng::LayerMask mask) {
  co_await eng::WaitWhile{[] { return !AR_Nastaveni::instance; }};
  co_await eng::WaitUntil{[] { return Trackuje(); }};
  PozadavekPointCloud(predInstanci.collider.pointCloud);
  NastavMeshRenderery(predInstanci.collider.meshRenderer, MeshRendererNastaveni::TypZobrazeni::Zobraz);
  for (;;) {
    if (predInstanci.umisteni == PredInstanciNastaveni::UmisteniTyp::Prstem) {
      const std::vector<eng::Touch>& dotyky = GetWorld().Service<eng::Input>().Touches();
      // Dotyk is also true for a key or gamepad press, which supplies no screen point. The check
      // for an empty touch list keeps such a press from reading dotyky[0].
      if (Dotyk() && !MamTamUI() && !dotyky.empty() && InstanceCollider(index, dotyky[0].position, mask)) break;
    } else if (predInstanci.umisteni == PredInstanciNastaveni::UmisteniTyp::Ukazanim) {
      // Awaited, not started separately, so the renderer rules and Hotovo below run however the
      // pointing ends, be it confirmed, without a template or with the preview destroyed.
      // InstanceColliderUkazanim therefore never calls Hotovo itself.
      co_await InstanceColliderUkazanim(index, mask);
      break;
    }
    co_await eng::NextFrame{};
  }
  NastavMeshRenderery(predInstanci.collider.meshRenderer, MeshRendererNastaveni::TypZobrazeni::Schovej);
  Hotovo(index);
}

// Works in two phases: the first waits for a hit and creates or moves the object there, the second
// makes it follow the camera ray until it is confirmed.
eng::Routine AR_Instance::InstanceColliderUkazanim(int index, eng::LayerMask mask) {
  const eng::Quat zaklad = eng::Quat::Identity();
  eng::Ref<eng::Transform> umisteny;
  for (;;) {
    eng::Vec3 pocatek, smer;
    if (KameraPaprsek(pocatek, smer)) {
      if (auto hit = eng::physics::Raycast(GetWorld(), pocatek, smer, eng::kInfinity, mask)) {
        umisteny = InstanceNeboPresun(index, hit->point, zaklad);
        // Without a live template further frames can't help, so the request ends here instead of
        // polling on.
        if (!umisteny) co_return;
        break;
      }
    }
    co_await eng::NextFrame{};
  }
  Vrstvy vrstvy = DoVychoziVrstvy(umisteny->Owner());
  const Objekt& o = objekt[static_cast<size_t>(index)];
  for (;;) {
    eng::Transform* t = umisteny.Get();
    if (t == nullptr) co_return;
    eng::Vec3 pocatek, smer;
    std::optional<eng::RaycastHit> hit;
    if (KameraPaprsek(pocatek, smer)) hit = eng::physics::Raycast(GetWorld(), pocatek, smer, eng::kInfinity, mask);
    // The offset is added again because this replaces the position InstanceNeboPresun set: a hit
    // at height 0.5 with offset 0.2 puts the object at 0.7.
    t->SetPosition(hit ? hit->point + eng::Vec3(0, o.pozice.offset, 0) : kMimoZaber);
    NastavRotaci(*t, o, zaklad);
    // As for planes: no confirmation while nothing is hit, or the object would stay parked
    // out of sight.
    if (Dotyk() && hit) {
      // Layers are restored before the listeners run in InstancePostProces, so they find the
      // placed object on its own layers.
      ObnovVrstvy(vrstvy);
      if (o.nastaveni.parent)
        if (eng::Collider* c = hit->collider.Get()) t->SetParent(&c->GetTransform(), true);
      InstancePostProces(*t, index, poInstanci.collider.pointCloud, zaklad);
      co_return;
    }
    co_await eng::NextFrame{};
  }
}

}  // namespace tabletop
