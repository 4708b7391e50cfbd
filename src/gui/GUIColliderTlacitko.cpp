/*
 * Turns mouse and touch input into press, release and hover events for one collider. Each frame
 * Update finds a camera, handles the mouse first and then the first touch, and uses Zasah for the
 * hit tests. Start records the original look, which the hover changes replace and
 * NastavPuvodniZmenu puts back. jeNadObjektem_ remembers the hover state between frames, so the
 * enter and exit lists run once per crossing.
 */
#include "gui/GUIColliderTlacitko.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"

namespace tabletop {

void GUIColliderTlacitko::Awake() {
  GetWorld().Service<eng::Input>().EnableTouchTracking();
  // Records that tracking was switched on, so OnDestroy gives back exactly one request.
  sledujiDotyky_ = true;
}

void GUIColliderTlacitko::OnDestroy() {
  if (sledujiDotyky_) GetWorld().Service<eng::Input>().DisableTouchTracking();
  sledujiDotyky_ = false;
}

// Must read the originals before the first hover changes them, or leaving would restore the hover
// look.
void GUIColliderTlacitko::Start() {
  if (nad.zmena.material.aktivni)
    if (eng::Renderer* r = nad.zmena.material.renderer.Get()) nad.zmena.material.puvodniMaterial = r->SharedMaterial();
  if (nad.zmena.barva.aktivni)
    if (eng::Renderer* r = nad.zmena.barva.renderer.Get())
      if (auto m = r->SharedMaterial()) nad.zmena.barva.puvodniBarva = m->color;
}

// An assigned camera wins. One found by tag is kept in kamera.kamera, so the search repeats only
// once that reference is empty.
eng::Camera* GUIColliderTlacitko::VratKameru() {
  if (eng::Camera* c = kamera.kamera.Get()) return c;
  if (!kamera.hledej.aktivni) return nullptr;
  if (eng::SceneObject* o = GetWorld().FindWithTag(kamera.hledej.tag))
    if (eng::Camera* c = o->GetComponent<eng::Camera>()) {
      kamera.kamera = c;
      return c;
    }
  return nullptr;
}

bool GUIColliderTlacitko::Zasah(eng::Camera& cam, eng::Vec2 bod) {
  eng::Collider* cil = tlacitko.Get();
  if (cil == nullptr) return false;
  const eng::LayerMask maska = vrstva != 0 ? vrstva : eng::layers::kDefaultRaycastLayers;
  auto hit = eng::physics::Raycast(GetWorld(), cam.ScreenPointToRay(bod), eng::kInfinity, maska);
  // The ray must hit tlacitko itself; if it reports another collider instead, that counts as a
  // miss.
  return hit.has_value() && hit->collider.Get() == cil;
}

// The material is swapped before the colour is written, so with both on one renderer the colour
// lands on the new material.
void GUIColliderTlacitko::NastavZmenuNad() {
  if (nad.zmena.material.aktivni)
    if (eng::Renderer* r = nad.zmena.material.renderer.Get()) r->SetSharedMaterial(nad.zmena.material.material);
  if (nad.zmena.barva.aktivni)
    if (eng::Renderer* r = nad.zmena.barva.renderer.Get()) r->GetMaterial().color = nad.zmena.barva.barva;
}

void GUIColliderTlacitko::NastavPuvodniZmenu() {
  if (nad.zmena.material.aktivni)
    if (eng::Renderer* r = nad.zmena.material.renderer.Get()) r->SetSharedMaterial(nad.zmena.material.puvodniMaterial);
  if (nad.zmena.barva.aktivni)
    if (eng::Renderer* r = nad.zmena.barva.renderer.Get()) r->GetMaterial().color = nad.zmena.barva.puvodniBarva;
}

void GUIColliderTlacitko::Update() {
  eng::World& world = GetWorld();
  eng::Camera* cam = VratKameru();
  if (cam == nullptr) return;
  const eng::Input& input = world.Service<eng::Input>();
  // Over the UI only releases go through: the press belonged to this button or, with
  // `kdekoliv`, a release anywhere is wanted.
  const bool nadUI = world.Service<eng::UiSystem>().IsAnyPointerOverUi();
  bool vyrizeno = false;

  if (input.HasMouse()) {
    const eng::Vec2 mys = input.MousePosition();
    if (!nadUI && input.MouseButtonPressed(eng::MouseButton::Left) && Zasah(*cam, mys)) {
      dolu.metody.Invoke();
      vyrizeno = true;
    }
    if (input.MouseButtonReleased(eng::MouseButton::Left)) {
      // Only the release position matters; where the press began is not checked.
      if (nahoru.kdekoliv || Zasah(*cam, mys)) {
        nahoru.metody.Invoke();
        vyrizeno = true;
      }
    }
    // Over the UI the hover state is frozen, not cleared: an entered button keeps its hover look
    // until a later frame off the UI finds the pointer elsewhere.
    if (!nadUI && nad.aktivni) {
      const bool zasah = Zasah(*cam, mys);
      if (zasah && !jeNadObjektem_) {
        NastavZmenuNad();
        nad.najeti.Invoke();
        jeNadObjektem_ = true;
      } else if (!zasah && jeNadObjektem_) {
        NastavPuvodniZmenu();
        nad.opusteni.Invoke();
        jeNadObjektem_ = false;
      }
    }
  }

  const std::vector<eng::Touch>& dotyky = input.ActiveTouches();
  // If the mouse already ran a press or release list this frame, touch is skipped, so a tap
  // reported both ways fires once.
  if (vyrizeno || dotyky.empty()) return;
  const eng::Touch& prvni = dotyky.front();
  if (!nadUI && prvni.phase == eng::TouchPhase::Began && Zasah(*cam, prvni.position)) {
    dolu.metody.Invoke();
    return;
  }
  if (prvni.phase == eng::TouchPhase::Ended && (nahoru.kdekoliv || Zasah(*cam, prvni.position))) nahoru.metody.Invoke();
}

void GUIColliderTlacitko::OnDisable() {
  // Runs on every disable, pressed or not, so the bound actions must tolerate a release without a
  // press.
  if (nahoru.onDisable) nahoru.metody.Invoke();
}

}  // namespace tabletop
