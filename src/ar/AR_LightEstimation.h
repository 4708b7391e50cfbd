#pragma once
// AR_LightEstimation: applies the AR platform's per-frame light estimate to one scene light
// (intensity, colour temperature, colour, direction) and the ambient harmonics to the scene's
// ambient probe. It listens to the camera manager of AR_Nastaveni while enabled: from the
// first frame on which that camera manager has been found (at scene start both begin
// together, so the manager usually appears a frame after this component is enabled).
//
// A scene wires: svetlo (the light) and nastaveni.intenzitaNasobic.
#include <optional>

#include "platform/ar/ArLightEstimation.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"

namespace eng {
class ArCameraManager;
struct ArCameraFrameEventArgs;
class Light;
}  // namespace eng

namespace tabletop {

class AR_LightEstimation : public eng::Component {
 public:
  struct Nastaveni {
    float intenzitaNasobic = 1;  // multiplier of the estimated intensity
  };

  Nastaveni nastaveni;
  eng::Ref<eng::Light> svetlo;

  AR_LightEstimation() = default;
  // Settings only: a copy has received nothing and listens to nothing.
  AR_LightEstimation(const AR_LightEstimation& other)
      : eng::Component(other), nastaveni(other.nastaveni), svetlo(other.svetlo) {}

  // The last received values (absent until the platform has sent one).
  std::optional<float> brightness() const { return brightness_; }
  std::optional<float> colorTemperature() const { return colorTemperature_; }
  std::optional<eng::Color> colorCorrection() const { return colorCorrection_; }
  std::optional<eng::Vec3> mainLightDirection() const { return mainLightDirection_; }
  std::optional<eng::Color> mainLightColor() const { return mainLightColor_; }
  std::optional<float> mainLightIntensityLumens() const { return mainLightIntensityLumens_; }
  std::optional<eng::SphericalHarmonicsL2> sphericalHarmonics() const { return sphericalHarmonics_; }

  bool Prihlaseno() const { return static_cast<bool>(prihlasen_); }

  // Applies one frame's estimate (what the camera manager's frame event calls).
  void FrameChanged(const eng::ArCameraFrameEventArgs& args);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Prihlas();
  void Odhlas();

  std::optional<float> brightness_;
  std::optional<float> colorTemperature_;
  std::optional<eng::Color> colorCorrection_;
  std::optional<eng::Vec3> mainLightDirection_;
  std::optional<eng::Color> mainLightColor_;
  std::optional<float> mainLightIntensityLumens_;
  std::optional<eng::SphericalHarmonicsL2> sphericalHarmonics_;

  eng::Ref<eng::ArCameraManager> prihlasen_;  // the camera manager listened to
  eng::EventList<const eng::ArCameraFrameEventArgs&>::ListenerId posluchac_ = 0;
};

}  // namespace tabletop
