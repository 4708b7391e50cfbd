/*
 * Polls the screen's orientation every frame and applies one of two layouts when it differs from
 * the last one applied. Update picks the side, NastavLandscape and NastavPortrait filter out
 * repeats and inactive layouts, and Nastav does the work, ending with a delayed joystick set-up.
 * The shared state is orientace_, which starts as Neni, so the first recognised orientation is
 * applied too.
 */
#include "gui/GUIZmenaOrientace.h"

#include <cmath>

#include "input/OvladaniJoystickTouch.h"
#include "input/PlatformyManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"

namespace tabletop {

eng::Instance<GUIZmenaOrientace> GUIZmenaOrientace::instance;

void GUIZmenaOrientace::Awake() {
  instance = this;
  if (!canvasScaler)
    if (eng::CanvasScaler* own = GetComponent<eng::CanvasScaler>()) canvasScaler = eng::Ref<eng::CanvasScaler>(*own);
}

void GUIZmenaOrientace::Start() {
  SetKamera(eng::Camera::Main(GetWorld()));
  if (PlatformyManager::MamDesktop() || PlatformyManager::MamTV() || PlatformyManager::MamVR()) {
    NastavLandscape();
    // Makes Update return early from now on; otherwise a portrait reading on the next frame could
    // undo the landscape layout.
    aktivni = false;
  }
}

void GUIZmenaOrientace::OnEnable() {
  // The listener captures this, so OnDisable has to remove it by the stored id, or it would still
  // be called while the component is disabled.
  nacteniId_ = GetWorld().Scenes().sceneLoaded.AddListener(
      [this](eng::Scene&, eng::LoadSceneMode) { SetKamera(eng::Camera::Main(GetWorld())); });
}

void GUIZmenaOrientace::OnDisable() { GetWorld().Scenes().sceneLoaded.RemoveListener(nacteniId_); }

void GUIZmenaOrientace::Update() {
  if (!aktivni) return;
  switch (GetWorld().Service<eng::Screen>().Orientation()) {
    case eng::ScreenOrientation::Portrait:
    case eng::ScreenOrientation::PortraitUpsideDown: NastavPortrait(); break;
    case eng::ScreenOrientation::LandscapeLeft:
    case eng::ScreenOrientation::LandscapeRight: NastavLandscape(); break;
    default: break;
  }
}

eng::Camera* GUIZmenaOrientace::Kamera() {
  if (eng::Camera* c = kamera_.Get()) return c;
  eng::Camera* c = eng::Camera::Main(GetWorld());
  if (c == nullptr) c = GetWorld().FindObjectOfType<eng::Camera>();
  SetKamera(c);
  return c;
}

void GUIZmenaOrientace::SetKamera(eng::Camera* kamera) {
  kamera_ = kamera ? eng::Ref<eng::Camera>(*kamera) : eng::Ref<eng::Camera>();
}

int GUIZmenaOrientace::SoucasneFOV() {
  // The reading is rounded and kept: 59.6 becomes 60. Later changes made directly to the camera do
  // not show until a layout is applied or the value is set back to 0.
  if (soucasneFOV_ == 0)
    if (eng::Camera* c = Kamera()) soucasneFOV_ = static_cast<int>(std::lround(c->fieldOfView));
  return soucasneFOV_;
}

void GUIZmenaOrientace::NastavLandscape() {
  // An inactive layout leaves orientace_ untouched, so Update tries again each frame and the
  // switch happens once the layout is made active.
  if (orientace_ != Orientace::Landscape && landscape.aktivni) Nastav(Orientace::Landscape, landscape);
}

void GUIZmenaOrientace::NastavPortrait() {
  if (orientace_ != Orientace::Portrait && portrait.aktivni) Nastav(Orientace::Portrait, portrait);
}

void GUIZmenaOrientace::Nastav(Orientace orientace, const CanvasScalerNastaveni& nastaveni) {
  // Recorded before the callbacks run, so one that calls VratOrientaci sees the new layout.
  orientace_ = orientace;
  if (eng::CanvasScaler* s = canvasScaler.Get()) s->matchWidthOrHeight = nastaveni.match;
  if (eng::Camera* c = Kamera()) {
    // A viewer's lenses fix the field of view in VR: it is kept and only remembered.
    if (PlatformyManager::MamVR()) {
      soucasneFOV_ = static_cast<int>(c->fieldOfView);
    } else {
      c->fieldOfView = static_cast<float>(nastaveni.FOV);
      soucasneFOV_ = nastaveni.FOV;
    }
  }
  for (const auto& o : nastaveni.zobraz)
    if (o) o->SetActive(true);
  // Hiding comes second, so an object in both lists ends up inactive.
  for (const auto& o : nastaveni.schovej)
    if (o) o->SetActive(false);
  eng::EventList<> metody = metodaZmenaOrientace;  // the callbacks may change the list
  metody.Invoke();
  // The lists and callbacks above may have switched this object off, so its state is tested before
  // the routine is started.
  if (Owner().ActiveInHierarchy()) StartRoutine(ZnovuJoystick());
}

eng::Routine GUIZmenaOrientace::ZnovuJoystick() {
  for (int i = 0; i < 3; ++i) co_await eng::EndOfFrame{};
  // Every first-generation joystick re-measures the turned screen, not just the first found.
  std::vector<OvladaniJoystickTouch*> joysticky = GetWorld().FindObjectsOfType<OvladaniJoystickTouch>();
  if (joysticky.empty()) co_return;
  eng::Log::Info("GUIZmenaOrientace: Znova volam Start Joystick Touch");
  for (OvladaniJoystickTouch* j : joysticky) j->Nastav();
}

void GUIZmenaOrientace::Migruj() {
  // portraitFOV doubles as the "done" mark: the first run sets it to -1, so later runs stop here
  // and do not overwrite layouts edited since.
  if (!GetWorld().App().isEditor || portraitFOV == -1) return;
  aktivni = detekujOrientaci;
  portrait.FOV = portraitFOV;
  portrait.match = portraitMatch;
  landscape.FOV = landscapeFOV;
  landscape.match = landscapeMatch;
  portraitFOV = -1;
  eng::Log::Info("KONVERTUJI !! " + Owner().Name());
}

}  // namespace tabletop
