#pragma once
// OvladaniGyro: gyroscope steering. Reads the attitude sensor relative to a calibrated rest
// orientation, smooths it (spherical, `rychlostLerpu` per second), turns the tilt transform
// `gyroObjekt` with it and measures three signed tilt angles on that transform:
//   X: world forward to the object's forward on the horizontal plane (negative looking left)
//   Y: world forward to the object's forward on the vertical forward plane (negative down)
//   Z: world right to the object's right on the screen plane (negative with the right side up)
// Each angle plus `offset` is clamped to +-`rozsah` degrees; `vysledekJoysticku` is angle /
// `rozsah`, so 10 degrees of a 20 degree range is 0.5. Without `gyroObjekt` the joystick
// result stays as it was while the orientation results still update.
//
// The sensor's rotation is right-handed; the sign factors `multiply*` (1, 1, -1, -1) turn the
// relative rotation into this scene's handedness (the conversion of
// Input::SceneFromSensorAttitude, applied once, here).
//
// Switching on (SetAktivni(true)) recalibrates to the present pose and needs
// OvladaniGyroSystem::podporovano; without support it stays off and says so in the log.
// Whenever it ends up off, the recalibration button is hidden.
//
// Stored: "ovladanigyro" (int, 1 = gyroscope steering chosen), read on the first frame when
// `nactiAktivaci` is set.
#include "platform/core/Component.h"
#include "platform/core/Instance.h"
#include "platform/core/Ref.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace eng {
class SceneObject;
class Transform;
}  // namespace eng

namespace tabletop {

class OvladaniGyro : public eng::Component {
 public:
  enum class DetekceOsy { X = 0, Y = 1, Z = 2 };
  static constexpr const char* kKlicOvladaniGyro = "ovladanigyro";

  bool nactiAktivaci = false;
  bool appleTV = true;  // a tvOS setting; no behaviour here
  float rychlostLerpu = 20;
  int multiplyX = 1, multiplyY = 1, multiplyZ = -1, multiplyW = -1;
  eng::Ref<eng::SceneObject> gyroOffsetTlacitko;
  eng::Ref<eng::Transform> gyroObjekt;
  float rozsah = 20;  // degrees of tilt for full deflection
  eng::Vec3 offset;   // degrees, added to the three angles

  eng::Vec3 vysledekJoysticku;
  eng::Vec3 vysledekEuler;  // degrees, each in [0, 360)
  eng::Quat vysledekQuaternion;

  static eng::Instance<OvladaniGyro> instance;

  bool Aktivni() const { return aktivni_; }
  void SetAktivni(bool hodnota);
  bool NastavujiGyroOffset() const { return nastavujiGyroOffset_; }

  // Recalibrates at once (when on and a sensor exists).
  void NastavGyroOffset();
  // Recalibrates smoothly, rychlost per second; ends once under 0.1 degrees from the pose.
  // A speed of 0 or less recalibrates at once.
  void NastavGyroOffsetAnimace(float rychlost);

  // The sensor's attitude relative to the rest orientation, in this scene's handedness.
  eng::Quat OrientaceNaklonem() const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  eng::Quat Attitude() const;
  eng::Routine OffsetAnimace(float rychlost);

  bool aktivni_ = false;
  eng::Vec3 uhel_;
  eng::Quat orientaceLerp_;
  // The rest orientation. Calibration always sets it before it is used; identity until then
  // (an all-zero rotation would turn every reading into nothing).
  eng::Quat gyroOffset_;
  bool nastavujiGyroOffset_ = false;
  eng::RoutineHandle animace_;
};

}  // namespace tabletop
