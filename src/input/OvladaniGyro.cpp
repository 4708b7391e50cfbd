/*
 * Turns the attitude sensor into tilt values. Each frame the reading relative to gyroOffset_ is
 * smoothed into orientaceLerp_, applied to the tilt object and measured back from that object's
 * axes as angles. Switching on, instant recalibration and the animated routine all work by writing
 * gyroOffset_, which the next Update picks up. The support flag must be decided before Start,
 * because SetAktivni consults it.
 */
#include "input/OvladaniGyro.h"

#include <algorithm>
#include <cmath>

#include "input/OvladaniGyroSystem.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"

namespace tabletop {

eng::Instance<OvladaniGyro> OvladaniGyro::instance;

void OvladaniGyro::Awake() { instance = this; }

void OvladaniGyro::Start() {
  if (nactiAktivaci) aktivni_ = eng::Prefs(GetWorld()).GetInt(kKlicOvladaniGyro, 0) == 1;
  SetAktivni(aktivni_);
}

eng::Quat OvladaniGyro::Attitude() const { return GetWorld().Service<eng::Input>().Attitude(); }

eng::Quat OvladaniGyro::OrientaceNaklonem() const {
  const eng::Quat q = eng::Quat::Inverse(gyroOffset_) * Attitude();
  // At the rest pose the product is (0, 0, 0, 1). The default signs make it (0, 0, 0, -1), which
  // is the same rotation, so rest still means no tilt.
  return {q.x * static_cast<float>(multiplyX), q.y * static_cast<float>(multiplyY), q.z * static_cast<float>(multiplyZ),
          q.w * static_cast<float>(multiplyW)};
}

void OvladaniGyro::SetAktivni(bool hodnota) {
  if (OvladaniGyroSystem::podporovano) {
    if (hodnota) {
      // The offset comes first: the smoothed orientation then starts at rest instead of sweeping
      // in from an older pose.
      gyroOffset_ = Attitude();
      orientaceLerp_ = OrientaceNaklonem();
    }
    aktivni_ = hodnota;
  } else {
    aktivni_ = false;
    eng::Log::Info("OvladaniGyro: Zarizeni nepodporuje gyro, vypinam");
  }
  if (!aktivni_)
    if (eng::SceneObject* tlacitko = gyroOffsetTlacitko.Get()) tlacitko->SetActive(false);
}

void OvladaniGyro::Update() {
  if (!aktivni_) return;
  const float dt = GetWorld().GetTime().deltaTime;
  // The share of the remaining turn made this frame: 20 per second over 0.016 s gives 0.32. The
  // clamp keeps a long frame from overshooting.
  orientaceLerp_ = eng::Quat::Slerp(orientaceLerp_, OrientaceNaklonem(), std::clamp(dt * rychlostLerpu, 0.0f, 1.0f));
  vysledekEuler = orientaceLerp_.EulerAngles();
  vysledekQuaternion = orientaceLerp_;
  eng::Transform* objekt = gyroObjekt.Get();
  if (objekt == nullptr) return;
  objekt->SetRotation(vysledekQuaternion);
  const eng::Vec3 f = objekt->Forward();
  const eng::Vec3 r = objekt->Right();
  // Angle has no sign, so the side is taken from the component: a forward of (-0.5, 0, 0.87)
  // measures about 30 and becomes -30.
  float x = eng::Vec3::Angle(eng::Vec3::Forward(), {f.x, 0, f.z});
  if (f.x < 0) x = -x;
  float y = eng::Vec3::Angle(eng::Vec3::Forward(), {0, f.y, f.z});
  if (f.y < 0) y = -y;
  float z = eng::Vec3::Angle(eng::Vec3::Right(), {r.x, r.y, 0});
  if (r.y > 0) z = -z;
  // rozsah must not be negative, as clamp needs ordered bounds. With rozsah 20 and no offset, 35
  // degrees is held at 20 and yields 1.
  uhel_ = {std::clamp(x + offset.x, -rozsah, rozsah), std::clamp(y + offset.y, -rozsah, rozsah),
           std::clamp(z + offset.z, -rozsah, rozsah)};
  vysledekJoysticku = rozsah != 0 ? uhel_ / rozsah : eng::Vec3{};
}

void OvladaniGyro::NastavGyroOffset() {
  if (aktivni_ && GetWorld().Service<eng::Input>().HasSensor(eng::DeviceKind::AttitudeSensor)) gyroOffset_ = Attitude();
}

void OvladaniGyro::NastavGyroOffsetAnimace(float rychlost) {
  if (!aktivni_) return;
  // Ends a running animation so that two routines never pull the offset at once.
  StopRoutine(animace_);
  if (!(rychlost > 0)) {
    // A speed of zero would never arrive: recalibrate at once instead.
    gyroOffset_ = Attitude();
    nastavujiGyroOffset_ = false;
    return;
  }
  nastavujiGyroOffset_ = true;
  animace_ = StartRoutine(OffsetAnimace(rychlost));
}

eng::Routine OvladaniGyro::OffsetAnimace(float rychlost) {
  for (;;) {
    // Read anew on each pass, so the offset follows a device that is still moving.
    const eng::Quat cil = Attitude();
    const float k = std::clamp(GetWorld().GetTime().deltaTime * rychlost, 0.0f, 1.0f);
    gyroOffset_ = eng::Quat::Lerp(gyroOffset_, cil, k);
    // The absolute dot product accepts q and -q alike, since both are one rotation.
    if (eng::Quat::Angle(gyroOffset_, cil) < 0.1f || std::fabs(eng::Quat::Dot(gyroOffset_, cil)) > 0.999999f) {
      gyroOffset_ = cil;
      nastavujiGyroOffset_ = false;
      co_return;
    }
    co_await eng::NextFrame{};
  }
}

}  // namespace tabletop
