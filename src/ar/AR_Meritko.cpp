/*
 * Aligns the AR rig with a reference object in the scene, then lets sliders turn and scale it
 * about that object. Init starts a routine that checks each frame for an activation spot and hands
 * the first one found to Posun. Posun places the rig and then applies the automatic turn and size
 * through the same NastavRotaci and NastavScale the sliders use. Those two refuse to work until
 * posunuto_ is set, and each remembers its last value, so a new absolute value is applied as a
 * difference.
 */
#include "ar/AR_Meritko.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ar/AR_Nastaveni.h"
#include "ar/AR_PointCloud.h"
#include "platform/ar/ArRaycastManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/math/Quat.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/services/Device.h"
#include "platform/ui/Slider.h"

namespace tabletop {

eng::Instance<AR_Meritko> AR_Meritko::instance;
eng::WorldValue<bool> AR_Meritko::predchoziDotykUdelan{false};
eng::WorldValue<eng::Vec3> AR_Meritko::predchoziDotykPozice{eng::Vec3{}};

namespace {
constexpr float kRad2Deg = 57.29577951308232f;
}

// Loads the stored size into velikost.hodnota only; the rig is scaled later, in Posun. A missing
// or rejected value leaves the wired size: with limits 10 to 80, a stored 100 is refused. NaN
// needs its own test because it compares false with both limits.
void AR_Meritko::Awake() {
  instance = this;
  if (!velikost.ukladejZmenu) return;
  eng::PrefStore& prefs = eng::Prefs(GetWorld());
  if (!prefs.HasKey(kKlicScale)) return;
  const float ulozena = prefs.GetFloat(kKlicScale);
  // A hand-edited or broken value would give the rig a zero, negative or NaN scale.
  if (!std::isfinite(ulozena) || ulozena < velikost.minimum || ulozena > velikost.maximum) {
    eng::Log::Warning("AR Meritko: ulozeny scale " + std::to_string(ulozena) + " mimo rozsah, pouzivam " +
                      std::to_string(velikost.hodnota));
    return;
  }
  velikost.hodnota = ulozena;
  eng::Log::Info("AR: Nacitam scale " + std::to_string(ulozena));
}

eng::Transform* AR_Meritko::Rig() const {
  AR_Nastaveni* ar = AR_Nastaveni::instance.Get();
  return ar ? ar->AROffsetTransform() : nullptr;
}

// A tag lookup that succeeds is kept in pozice.objekt, so later calls skip the search; a failed
// one is tried again at the next call.
eng::Transform* AR_Meritko::Reference() {
  if (!pozice.objekt) {
    if (eng::SceneObject* o = GetWorld().FindWithTag(pozice.tag)) pozice.objekt = &o->GetTransform();
  }
  return pozice.objekt.Get();
}

void AR_Meritko::ZobrazVyzvu(bool zobraz) {
  // The activation watch calls this every frame, so SetActive runs only when the state really
  // changes.
  if (eng::SceneObject* v = UI.aktivaceVyzva.Get(); v != nullptr && v->ActiveSelf() != zobraz) v->SetActive(zobraz);
}

void AR_Meritko::Init() {
  ZobrazVyzvu(false);
  if (Reference() == nullptr) {
    eng::Log::Error("<color=red>AR Meritko: Chybi mi referencni transform!</color>");
    return;
  }
  // Stops an earlier watch first, so that repeated Init calls never leave two watches positioning
  // the rig.
  StopRoutine(aktivace_);
  aktivace_ = StartRoutine(HlidejAktivaci());
  if (AR_PointCloud* pc = AR_PointCloud::instance.Get()) pc->ZobrazPointCloud(true);
}

// Runs until one spot is found, trying in each frame the screen centre, then the remembered tap,
// then a new tap. Nothing is tried without tracking and a raycast manager, and the prompt is
// hidden while tracking is lost.
eng::Routine AR_Meritko::HlidejAktivaci() {
  eng::World& world = GetWorld();
  std::vector<eng::ArRaycastHit> hity;
  while (true) {
    AR_Nastaveni* ar = AR_Nastaveni::instance.Get();
    const bool trackuji = ar != nullptr && ar->Trackuji();
    eng::ArRaycastManager* raycast = ar ? ar->komponenty.raycastManager.Get() : nullptr;
    if (trackuji && raycast != nullptr) {
      const eng::Screen& screen = world.Service<eng::Screen>();
      if (aktivace.ukazanim && raycast->Raycast(eng::Vec2{screen.width * 0.5f, screen.height * 0.5f}, hity,
                                                eng::TrackableType::PlaneWithinPolygon)) {
        Posun(hity[0].pose.position);
        if (aktivace.vibrace) world.Service<eng::Device>().Vibrate();
        co_return;
      }
      if (aktivace.pouziPredchoziDotyk && predchoziDotykUdelan) {
        Posun(predchoziDotykPozice.Get());
        co_return;
      }
      const eng::Input& input = world.Service<eng::Input>();
      if (aktivace.dotykem && input.TouchCount() == 1 && input.Touches()[0].phase == eng::TouchPhase::Began &&
          raycast->Raycast(input.Touches()[0].position, hity, eng::TrackableType::PlaneWithinPolygon)) {
        // Only a tap is remembered; a spot found by pointing leaves the stored one untouched.
        predchoziDotykPozice = hity[0].pose.position;
        predchoziDotykUdelan = true;
        Posun(hity[0].pose.position);
        if (aktivace.vibrace) world.Service<eng::Device>().Vibrate();
        co_return;
      }
    }
    ZobrazVyzvu(trackuji);
    co_await eng::NextFrame{};
  }
}

void AR_Meritko::Posun(eng::Vec3 pozadovanaPozice) {
  eng::Transform* rig = Rig();
  eng::Transform* reference = Reference();
  if (rig == nullptr || reference == nullptr) {
    eng::Log::Warning("AR Meritko: no rig or reference to position");
    return;
  }
  // The subtraction presumes the point was measured with the rig at the world origin, unturned and
  // at scale 1. A reference at (1, 0, 2) and a point at (0.2, 0, 0.5) put the rig at (0.8, 0,
  // 1.5).
  rig->SetPosition(reference->Position() - pozadovanaPozice);
  // Must be set before the calls below, which otherwise refuse to turn or scale.
  posunuto_ = true;
  if (rotace.automaticky) {
    AR_Nastaveni* ar = AR_Nastaveni::instance.Get();
    eng::Camera* kamera = ar ? ar->ARKamera() : nullptr;
    if (kamera != nullptr) {
      const float uhel = UhelOtoceni(kamera->GetTransform().Forward(), reference->Forward());
      NastavRotaci(uhel);
    }
  }
  if (velikost.automaticky) NastavScale(velikost.hodnota);
  if (AR_PointCloud* pc = AR_PointCloud::instance.Get()) pc->SchovejPointCloud(true);
  if (AR_Nastaveni* ar = AR_Nastaveni::instance.Get())
    if (eng::Camera* kamera = ar->ARKamera()) kamera->cullingMask = eng::layers::kEverything;
  ZobrazVyzvu(false);
}

float AR_Meritko::UhelOtoceni(eng::Vec3 kamera, eng::Vec3 reference) {
  // The second component holds world z, as height is dropped. Camera (0, 0, 1) with reference (1,
  // 0, 0) gives 90; swapping the two gives -90.
  const eng::Vec2 u{kamera.x, kamera.z}, w{reference.x, reference.z};
  const float delky = std::sqrt(u.x * u.x + u.y * u.y) * std::sqrt(w.x * w.x + w.y * w.y);
  float uhel = 0;
  // A camera looking straight down has no horizontal direction: no turn. The cosine is clamped:
  // rounding can put it a hair outside [-1, 1], and acos would give NaN.
  if (delky >= 1e-15f) uhel = std::acos(std::clamp((u.x * w.x + u.y * w.y) / delky, -1.0f, 1.0f)) * kRad2Deg;
  return (u.y * w.x - u.x * w.y < 0) ? -uhel : uhel;
}

void AR_Meritko::NastavScale(float s) {
  if (!posunuto_) {
    eng::Log::Info("Nemuzu scale, dokud neposunu");
    return;
  }
  if (!std::isfinite(s) || s <= 0) {
    eng::Log::Warning("AR Meritko: scale " + std::to_string(s) + " odmitnut");
    return;
  }
  eng::Transform* rig = Rig();
  eng::Transform* reference = Reference();
  if (rig == nullptr || reference == nullptr) return;
  // Scaled about the reference point, by s relative to the scale set last.
  const float k = s / posledniScale_;
  const eng::Vec3 stred = reference->Position();
  rig->SetPosition(stred + (rig->Position() - stred) * k);
  rig->SetLocalScale(rig->LocalScale() * k);
  posledniScale_ = s;
  if (eng::Slider* slider = UI.scale.Get()) {
    // Inverse of the mapping in ProvedScaleSlider, so the range is negative: for 10 to 80, size 30
    // gives -50 / -70, about 0.71. Equal limits would divide by zero and give 0 instead.
    const float rozsah = velikost.minimum - velikost.maximum;
    const float t = rozsah == 0 ? 0 : std::clamp((s - velikost.maximum) / rozsah, 0.0f, 1.0f);
    // While the flag is down ProvedScaleSlider returns at once, so setting the slider here cannot
    // scale the rig again or store a size.
    scaleMuzu_ = false;
    slider->SetValueWithoutNotify(t);
    scaleMuzu_ = true;
  }
}

void AR_Meritko::NastavRotaci(float a) {
  if (!posunuto_) {
    eng::Log::Info("Nemuzu rotovat, dokud neposunu");
    return;
  }
  eng::Transform* rig = Rig();
  eng::Transform* reference = Reference();
  if (rig == nullptr || reference == nullptr || !std::isfinite(a)) return;
  // Turned about the vertical through the reference point, by a relative to the turn set last.
  const eng::Quat otoceni = eng::Quat::Euler(0, a - posledniRotace_, 0);
  const eng::Vec3 stred = reference->Position();
  rig->SetPositionAndRotation(stred + otoceni * (rig->Position() - stred), otoceni * rig->Rotation());
  // Kept within 0 to 360: -90 is stored as 270. A later turn to 10 then applies -260 degrees, the
  // same orientation as +100.
  posledniRotace_ = std::fmod(std::fmod(a, 360.0f) + 360.0f, 360.0f);
  if (eng::Slider* slider = UI.rotace.Get()) {
    rotaceMuzu_ = false;
    slider->SetValueWithoutNotify(a);
    rotaceMuzu_ = true;
  }
}

void AR_Meritko::ProvedScaleSlider() {
  eng::Slider* slider = UI.scale.Get();
  if (slider == nullptr || !scaleMuzu_) return;
  // The slider runs backwards, 0 being the maximum: with limits 10 and 80, the middle gives 80 -
  // 35 = 45.
  const float s = velikost.maximum + (velikost.minimum - velikost.maximum) * std::clamp(slider->Value(), 0.0f, 1.0f);
  NastavScale(s);
  if (velikost.ukladejZmenu) eng::Prefs(GetWorld()).SetFloat(kKlicScale, s);
}

void AR_Meritko::ProvedRotaciSlider() {
  eng::Slider* slider = UI.rotace.Get();
  if (slider == nullptr || !rotaceMuzu_) return;
  NastavRotaci(slider->Value());
}

void AR_Meritko::ProvedResetPredchoziDotyk(bool restartSceny) {
  // Clearing the flag is enough, since the watch reads the remembered position only while it is
  // set. Left set, it could activate the reloaded scene at the old spot without a new tap.
  predchoziDotykUdelan = false;
  eng::Log::Info("AR Meritko: Resetuji pozici dotyku");
  if (!restartSceny) return;
  eng::World& world = GetWorld();
  if (eng::Scene* s = world.Scenes().ActiveScene()) world.Scenes().LoadScene(s->Name());
}

}  // namespace tabletop
