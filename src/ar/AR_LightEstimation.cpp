/*
 * Carries the light estimate of each camera frame onto one scene light and the scene's ambient
 * settings. Enabling tries to subscribe to the camera manager's frame event, Update retries while
 * there is no subscription, and disabling removes it. Each event ends in FrameChanged, which takes
 * just the values present in that estimate, keeps them for the getters and applies them, so an
 * absent value leaves the earlier one standing.
 */
#include "ar/AR_LightEstimation.h"

#include "ar/AR_Nastaveni.h"
#include "platform/ar/ArCameraManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

namespace tabletop {

void AR_LightEstimation::OnEnable() { Prihlas(); }
void AR_LightEstimation::OnDisable() { Odhlas(); }

// The camera manager is found by AR_Nastaveni on its first frame, usually after this
// component was enabled: keep trying until it is there.
void AR_LightEstimation::Update() {
  if (!prihlasen_) Prihlas();
}

void AR_LightEstimation::Prihlas() {
  // Both OnEnable and Update come here; without this test a second listener would be added and the
  // first id lost.
  if (prihlasen_) return;
  AR_Nastaveni* n = AR_Nastaveni::instance.Get();
  eng::ArCameraManager* cm = n != nullptr ? n->ARCameraManagerKomponenta() : nullptr;
  if (cm == nullptr) return;
  // The listener holds a Ref instead of a bare this, and does nothing once the Ref yields null.
  eng::Ref<AR_LightEstimation> ja = this;
  posluchac_ = cm->frameReceived.AddListener([ja](const eng::ArCameraFrameEventArgs& a) {
    if (AR_LightEstimation* le = ja.Get()) le->FrameChanged(a);
  });
  prihlasen_ = cm;
}

void AR_LightEstimation::Odhlas() {
  if (eng::ArCameraManager* cm = prihlasen_.Get()) cm->frameReceived.RemoveListener(posluchac_);
  prihlasen_.Reset();
}

void AR_LightEstimation::FrameChanged(const eng::ArCameraFrameEventArgs& args) {
  const eng::ArLightEstimation& e = args.lightEstimation;
  eng::Light* l = svetlo.Get();
  if (e.averageBrightness) {
    brightness_ = e.averageBrightness;
    if (l) l->intensity = *e.averageBrightness * nastaveni.intenzitaNasobic;
  }
  if (e.averageColorTemperature) {
    colorTemperature_ = e.averageColorTemperature;
    if (l) l->colorTemperature = *e.averageColorTemperature;
  }
  if (e.colorCorrection) {
    colorCorrection_ = e.colorCorrection;
    if (l) l->color = *e.colorCorrection;
  }
  if (e.mainLightDirection) {
    mainLightDirection_ = e.mainLightDirection;
    if (l)
      l->GetTransform().SetRotation(
          eng::Quat::LookRotation(*e.mainLightDirection, eng::Vec3::Up(), l->GetTransform().Rotation()));
  }
  // Runs after colorCorrection on purpose of order: when a frame carries both, the main light's
  // colour is the one that stays.
  if (e.mainLightColor) {
    mainLightColor_ = e.mainLightColor;
    if (l) l->color = *e.mainLightColor;
  }
  // The lumens are just stored. The light gets the main light's average brightness times the
  // multiplier (0.8 with 1.5 gives 1.2), replacing the intensity set from averageBrightness above.
  if (e.mainLightIntensityLumens) {
    mainLightIntensityLumens_ = e.mainLightIntensityLumens;
    if (l && e.averageMainLightBrightness) l->intensity = *e.averageMainLightBrightness * nastaveni.intenzitaNasobic;
  }
  // Needs no wired light: the harmonics go to the render settings of the world.
  if (e.ambientSphericalHarmonics) {
    sphericalHarmonics_ = e.ambientSphericalHarmonics;
    eng::RenderSettings& rs = eng::RenderSettings::Of(GetWorld());
    rs.ambientMode = eng::AmbientMode::Skybox;
    rs.ambientProbe = eng::AmbientProbe::FromCoefficients(e.ambientSphericalHarmonics->coefficients);
  }
}

}  // namespace tabletop
