#pragma once
// GUIZmenaOrientace: switches the UI between a portrait and a landscape layout as the screen
// turns. A layout sets the canvas scaler's width-or-height weighting, the camera's field of
// view (left as it is in VR mode) and activates / deactivates its two object lists; it is
// applied only when the layout changes (left to right landscape changes nothing), and only
// when that layout is `aktivni`. After each switch `metodaZmenaOrientace` runs and, three ends
// of frame later, every first-generation touch joystick in the scene runs its set-up again (it
// re-measures the screen), logged as "GUIZmenaOrientace: Znova volam Start Joystick Touch".
//
// On a desktop, a TV or in VR the landscape layout is applied once on the first frame and the
// screen is no longer followed. The camera is the main camera, taken again after every scene
// load (else any camera of the scene).
//
// Scene wiring: one per scene, on the canvas with the scaler (or `canvasScaler` set); the
// layouts' lists and the callback are scene content.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Instance.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace eng {
class Camera;
class CanvasScaler;
class Scene;
class SceneObject;
enum class LoadSceneMode;
}  // namespace eng

namespace tabletop {

class GUIZmenaOrientace : public eng::Component {
 public:
  enum class Orientace { Neni = 0, Portrait = 1, Landscape = 2 };
  struct CanvasScalerNastaveni {
    bool aktivni = true;
    float match = 0;  // 0 follows the width, 1 the height
    int FOV = 60;     // degrees
    std::vector<eng::Ref<eng::SceneObject>> zobraz;
    std::vector<eng::Ref<eng::SceneObject>> schovej;
  };

  bool aktivni = true;
  CanvasScalerNastaveni portrait;
  CanvasScalerNastaveni landscape;
  eng::Ref<eng::CanvasScaler> canvasScaler;
  eng::EventList<> metodaZmenaOrientace;
  // Legacy settings, folded into the layouts by Migruj (editor only).
  bool detekujOrientaci = true;
  float portraitMatch = 0;
  int portraitFOV = 60;  // -1: migrated
  float landscapeMatch = 1;
  int landscapeFOV = 60;

  static eng::Instance<GUIZmenaOrientace> instance;

  // The cached camera, else the main camera, else any camera of the scene (cached when found).
  eng::Camera* Kamera();
  void SetKamera(eng::Camera* kamera);
  // The field of view last applied; 0 reads it from the camera.
  int SoucasneFOV();
  void SetSoucasneFOV(int fov) { soucasneFOV_ = fov; }
  Orientace VratOrientaci() const { return orientace_; }

  // Editor validation: moves the legacy fields into the layouts once (logs "KONVERTUJI !! ").
  void Migruj();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void NastavLandscape();
  void NastavPortrait();
  void Nastav(Orientace orientace, const CanvasScalerNastaveni& nastaveni);
  eng::Routine ZnovuJoystick();

  int soucasneFOV_ = 0;
  eng::Ref<eng::Camera> kamera_;
  Orientace orientace_ = Orientace::Neni;
  eng::EventList<eng::Scene&, eng::LoadSceneMode>::ListenerId nacteniId_ = 0;
};

}  // namespace tabletop
