#include "game/Ovladani.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "ar/AR_Instance.h"
#include "ar/AR_Nastaveni.h"
#include "game/AutoManager.h"
#include "game/EnemakNicitel.h"
#include "game/Engine.h"
#include "gui/DialogManager.h"
#include "gui/GUIToggleNastaveni.h"
#include "gui/PanelManager.h"
#include "localisation/GUILokalizaceText.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/ui/Slider.h"

namespace tabletop {

eng::Instance<Ovladani> Ovladani::instance;

namespace {

// The return-to-centre speed of a released slider, units per second: 1 to 0 in 1/6 s.
constexpr float kRychlostNavratu = 6.0f;
// A pinned throttle released closer to 0 than this snaps to 0.
constexpr float kPinMrtvaZona = 0.2f;

void Aktivuj(const eng::Ref<eng::SceneObject>& o, bool aktivni) {
  if (eng::SceneObject* obj = o.Get()) obj->SetActive(aktivni);
}

void ZapniKameru(eng::World& world, const char* tag, bool zapnout) {
  if (eng::SceneObject* o = world.FindWithTag(tag))
    if (eng::Camera* cam = o->GetComponent<eng::Camera>()) cam->SetEnabled(zapnout);
}

bool JeSoucastiAuta(const eng::SceneObject* o, const eng::SceneObject* auto_) {
  for (; o != nullptr; o = o->Parent())
    if (o == auto_) return true;
  return false;
}

constexpr const char* kPadZprava = "The car fell off - back on the floor";
// A reset drops the car from this height above the surface it lands on, metres.
constexpr float kZvednuti = 0.1f;

// The placed floor's board: the box collider on the active object tagged "Podlaha".
const eng::BoxCollider* Deska(const eng::World& world) {
  const eng::SceneObject* o = world.FindWithTag("Podlaha");
  const eng::BoxCollider* box = o != nullptr ? o->GetComponent<eng::BoxCollider>() : nullptr;
  return box != nullptr && box->IsActiveAndEnabled() && !box->IsTrigger() ? box : nullptr;
}

// The board's top face in the floor's own space.
float VrchDesky(const eng::BoxCollider& deska) { return deska.Center().y + deska.Size().y * 0.5f; }

// The car's world bounds from its solid colliders (wheels are rays, not shapes).
eng::Bounds BoundsAuta(const eng::SceneObject& player) {
  eng::Bounds b(player.GetTransform().Position(), {});
  for (const eng::Collider* c : player.GetComponentsInChildren<eng::Collider>())
    if (c->GetKind() != eng::Collider::Kind::Wheel && !c->IsTrigger()) b.Encapsulate(c->GetBounds());
  return b;
}

// Where the view meets the board's top, moved in from the edge by `okraj` metres; the board's
// centre when `iBezZamereni` and the view does not go down to it.
std::optional<eng::Vec3> BodNaDesce(const eng::BoxCollider& deska, const eng::Transform& kamera, float okraj,
                                    bool iBezZamereni) {
  const eng::Transform& ft = deska.GetTransform();
  const float vrch = VrchDesky(deska);
  const eng::Vec3 c = deska.Center(), pul = deska.Size() * 0.5f;
  // In the floor's space, so that a turned or scaled floor needs no special case.
  const eng::Vec3 o = ft.InverseTransformPoint(kamera.Position());
  const eng::Vec3 d = ft.InverseTransformPoint(kamera.Position() + kamera.Forward()) - o;
  eng::Vec3 p{c.x, vrch, c.z};
  if (d.y < -1e-6f && o.y > vrch) {
    p = o + d * ((vrch - o.y) / d.y);
  } else if (!iBezZamereni) {
    return std::nullopt;
  }
  const eng::Vec3 meritko = ft.LossyScale();
  auto sevri = [](float v, float stred, float pulka, float odsazeni) {
    const float volno = std::max(0.0f, pulka - odsazeni);
    return std::clamp(v, stred - volno, stred + volno);
  };
  p.x = sevri(p.x, c.x, pul.x, okraj / std::max(1e-6f, std::fabs(meritko.x)));
  p.z = sevri(p.z, c.z, pul.z, okraj / std::max(1e-6f, std::fabs(meritko.z)));
  p.y = vrch;
  return ft.TransformPoint(p);
}

}  // namespace

void Ovladani::Awake() {
  instance = this;
  Aktivuj(ovladaniSlider, false);
  Aktivuj(ovladaniTlacitka, false);
  eng::PrefStore& prefs = eng::Prefs(GetWorld());
  if (prefs.HasKey(KlicOvladani)) {
    ovladaniTyp_ = static_cast<OvladaniTyp>(prefs.GetInt(KlicOvladani));
    ZobrazOvladani();
  }
}

void Ovladani::Start() { NastavTogglePinCache(); }

void Ovladani::Update() {
  AutoManager* car = AutoManager::instance.Get();
  if (car == nullptr) return;
  if (ovladaniTyp_ == OvladaniTyp::Slider) {
    if (eng::Slider* s = dopredu.Get()) car->Vertikal(s->Value());
    if (eng::Slider* s = strany.Get()) car->Horizontal(s->Value());
  }
  // Without an AR session controller nothing tracks: the car waits frozen like a lost track.
  const AR_Nastaveni* ar = AR_Nastaveni::instance.Get();
  const bool trackuji = ar != nullptr && ar->Trackuji();
  if (eng::Rigidbody* rb = car->komponenty.rigidBody.Get())
    if (rb->IsKinematic() == trackuji) rb->SetKinematic(!trackuji);
  if (podlaha.hlidejPad && trackuji) HlidejPad(car->Owner());
}

void Ovladani::HlidejPad(eng::SceneObject& player) {
  const eng::BoxCollider* deska = Deska(GetWorld());
  if (deska == nullptr) return;
  // A wrecked car is flung off on purpose and goes with its wreck: no rescue, no message.
  if (EnemakNicitel::AutoSeNici(GetWorld(), player)) return;
  const eng::Transform& ft = deska->GetTransform();
  const eng::Vec3 vrch = ft.TransformPoint({0, VrchDesky(*deska), 0});
  // Fallen: more than its own height below the board's top. A car above the top has not
  // fallen whatever its height, so its bounds are measured only below it.
  const float nad = eng::Vec3::Dot(player.GetTransform().Position() - vrch, ft.Up());
  if (nad >= 0 || nad >= -BoundsAuta(player).Size().y) return;
  StopRoutine(run_.reset);
  if (!PolozAuto(player, true)) return;
  eng::Log::Info("Ovladani: Auto spadlo | zpet na podlahu");
  const std::string zprava = podlaha.padZprava ? podlaha.padZprava->VratLokalizaci(kPadZprava) : kPadZprava;
  if (DialogManager* d = DialogManager::instance.Get()) d->ZobrazDialog(zprava, podlaha.zpravaCas);
}

void Ovladani::NastavOvladani(int ovladani) {
  eng::Prefs(GetWorld()).SetInt(KlicOvladani, ovladani);
  ovladaniTyp_ = static_cast<OvladaniTyp>(ovladani);
  ZobrazOvladani();
}

void Ovladani::ZobrazOvladani() {
  switch (ovladaniTyp_) {
    case OvladaniTyp::Tlacitka:
      Aktivuj(ovladaniTlacitka, true);
      Aktivuj(ovladaniSlider, false);
      break;
    case OvladaniTyp::Slider:
      Aktivuj(ovladaniSlider, true);
      Aktivuj(ovladaniTlacitka, false);
      break;
    default:  // an unknown stored value shows nothing new
      break;
  }
}

void Ovladani::NastavTogglePinCache() {
  const GUIToggleNastaveni* t = togglePin.Get();
  const bool bylPin = togglePinCache_;
  togglePinCache_ = t != nullptr && t->VratToggleNastaveni();
  // Cruise switched off while no finger holds the throttle: it springs back as if let go.
  if (bylPin && !togglePinCache_ && !drziVertikalni_) {
    StopRoutine(run_.navratDopredu);
    run_.navratDopredu = StartRoutine(NavratDoStredu(dopredu));
  }
}

// ---- buttons ----------------------------------------------------------------------------

void Ovladani::PlynZmackni() {
  if (AutoManager* car = AutoManager::instance.Get()) car->Vertikal(1);
}
void Ovladani::PlynPust() {
  if (AutoManager* car = AutoManager::instance.Get()) car->Vertikal(0);
}
void Ovladani::DozaduZmackni() {
  if (AutoManager* car = AutoManager::instance.Get()) car->Vertikal(-1);
}
void Ovladani::DolevaZmackni() {
  if (AutoManager* car = AutoManager::instance.Get()) car->Horizontal(-1);
}
void Ovladani::DopravaZmackni() {
  if (AutoManager* car = AutoManager::instance.Get()) car->Horizontal(1);
}
void Ovladani::StranaPust() {
  if (AutoManager* car = AutoManager::instance.Get()) car->Horizontal(0);
}
void Ovladani::BrzdaZmackni() {
  if (AutoManager* car = AutoManager::instance.Get()) car->Brzda(true);
}
void Ovladani::BrzdaPust() {
  if (AutoManager* car = AutoManager::instance.Get()) car->Brzda(false);
}

// ---- sliders ----------------------------------------------------------------------------

void Ovladani::NastavHorizontalni() { StopRoutine(run_.navratStrany); }

void Ovladani::VraceniHorizontalni() {
  StopRoutine(run_.navratStrany);
  run_.navratStrany = StartRoutine(NavratDoStredu(strany));
}

void Ovladani::NastavVertikalni() {
  drziVertikalni_ = true;
  if (!togglePinCache_) StopRoutine(run_.navratDopredu);
}

void Ovladani::VraceniVertikalni() {
  drziVertikalni_ = false;
  if (!togglePinCache_) {
    StopRoutine(run_.navratDopredu);
    run_.navratDopredu = StartRoutine(NavratDoStredu(dopredu));
    return;
  }
  // Pinned: a throttle near the centre means "stop", anything else is the cruise setting.
  if (eng::Slider* s = dopredu.Get(); s != nullptr && std::fabs(s->Value()) < kPinMrtvaZona) s->SetValue(0);
}

eng::Routine Ovladani::NavratDoStredu(eng::Ref<eng::Slider> slider) {
  for (;;) {
    eng::Slider* s = slider.Get();
    if (s == nullptr) co_return;
    const float v = eng::mathf::MoveTowards(s->Value(), 0.0f, kRychlostNavratu * GetWorld().GetTime().deltaTime);
    s->SetValue(v);
    if (v == 0.0f) co_return;
    co_await eng::NextFrame{};
  }
}

// ---- views ------------------------------------------------------------------------------

void Ovladani::NastavKamery(bool ridic, bool zadni) {
  ZapniKameru(GetWorld(), "KameraRidic", ridic);
  ZapniKameru(GetWorld(), "KameraZadni", zadni);
}

void Ovladani::OtevriHlavniPanel() {
  // The scene's panel manager; without one the view still switches.
  if (PanelManager* pm = GetWorld().FindObjectOfType<PanelManager>()) pm->ZobrazPanel(std::string("Hlavni Panel"));
}

void Ovladani::PohledRidice() {
  NastavKamery(true, false);
  OtevriHlavniPanel();
}

void Ovladani::PohledZadni() {
  NastavKamery(false, true);
  OtevriHlavniPanel();
}

void Ovladani::PohledAR() {
  NastavKamery(false, false);
  OtevriHlavniPanel();
}

// ---- car --------------------------------------------------------------------------------

void Ovladani::ResetAuto() {
  // One reset at a time: a second press while the first still looks for a surface restarts it.
  StopRoutine(run_.reset);
  run_.reset = StartRoutine(ResetRoutine());
}

eng::Routine Ovladani::ResetRoutine() {
  for (;;) {
    eng::SceneObject* player = GetWorld().FindWithTag("Player");
    if (player == nullptr) {
      eng::Log::Info("Ovladani: Reset | neni auto");
      co_return;
    }
    if (PolozAuto(*player, false)) co_return;
    co_await eng::NextFrame{};
  }
}

bool Ovladani::PolozAuto(eng::SceneObject& player, bool iBezZamereni) {
  eng::World& world = GetWorld();
  // The AR camera; with AR off (no AR camera) the main camera stands in.
  eng::Camera* cam = nullptr;
  if (AR_Nastaveni* ar = AR_Nastaveni::instance.Get()) cam = ar->ARKamera();
  if (cam == nullptr) cam = eng::Camera::Main(world);
  const eng::BoxCollider* deska = Deska(world);
  if (cam == nullptr && !(deska != nullptr && iBezZamereni)) return false;

  std::optional<eng::Vec3> bod;
  if (deska != nullptr) {
    // The whole car, turned any way, stays inside the rim: its half-length plus the margin.
    const eng::Vec3 velikost = BoundsAuta(player).Size();
    const float okraj = 0.5f * std::max(velikost.x, velikost.z) + podlaha.okraj;
    if (cam != nullptr) bod = BodNaDesce(*deska, cam->GetTransform(), okraj, iBezZamereni);
    else bod = deska->GetTransform().TransformPoint({deska->Center().x, VrchDesky(*deska), deska->Center().z});
  } else {
    const eng::Transform& ct = cam->GetTransform();
    // The car's own colliders are looked through: it is being moved, not aimed at.
    for (const eng::RaycastHit& hit : eng::physics::RaycastAll(world, ct.Position(), ct.Forward())) {
      if (JeSoucastiAuta(hit.Object(), &player)) continue;
      bod = hit.point;
      break;
    }
  }
  if (!bod) return false;

  eng::Rigidbody* rb = player.GetComponent<eng::Rigidbody>();
  if (rb != nullptr) {
    rb->SetVelocity(eng::Vec3::Zero());
    // A car brought back onto the floor lands still; a plain reset leaves its spin alone.
    if (deska != nullptr) rb->SetAngularVelocity(eng::Vec3::Zero());
  }
  eng::Transform& tr = player.GetTransform();
  tr.SetPosition(*bod + eng::Vec3{0, kZvednuti, 0});
  if (cam != nullptr) {
    const eng::Vec3 kamera = cam->GetTransform().Position();
    tr.LookAt({kamera.x, tr.Position().y, kamera.z});
    tr.Rotate(eng::Vec3{0, 180, 0}, eng::Space::Self);
  }
  return true;
}

void Ovladani::ZnicAuto() {
  for (eng::SceneObject* o : GetWorld().FindObjectsWithTag("Player")) GetWorld().Destroy(o);
}

void Ovladani::NoveAuto() {
  eng::PrefStore& prefs = eng::Prefs(GetWorld());
  const std::string jmeno = prefs.HasKey(KlicAuto) ? prefs.GetString(KlicAuto) : std::string(KlicAuto);
  Engine* engine = Engine::instance.Get();
  AR_Instance* placer = engine != nullptr ? engine->ARInstance.auta.Get() : nullptr;
  if (placer == nullptr) {
    eng::Log::Warning("Ovladani: NoveAuto | neni Engine nebo jeho AR_Instance aut");
    return;
  }
  placer->ProvedInstanci(jmeno);
}

}  // namespace tabletop
