#pragma once
// AR_Menu: the AR part of the settings menu. It switches AR mode (stored under "ARSystem",
// then the active scene is reloaded so every AR component starts afresh) and environment
// occlusion (stored under "AR_OcclusionManager_aktivni"); occlusion is refused, with a
// message, unless the device reports all three occlusion capabilities as supported - also
// when the scene has no occlusion manager at all.
//
// A scene wires: ARAktivni (the AR-on icon), occlusion.toggle with its value-changed event
// bound to ProvedOcclusionManagerToggle, and the AR buttons' actions.
#include "platform/core/Component.h"
#include "platform/core/Instance.h"
#include "platform/core/Ref.h"

namespace eng {
class ArOcclusionManager;
class SceneObject;
class Toggle;
}  // namespace eng

namespace tabletop {

// What the AR menu asks of the advert manager when the AR mode changes: the advert networks
// depend on it. A component that implements it is found in the run by type.
class ReklamaProAR {
 public:
  virtual ~ReklamaProAR() = default;
  virtual void InitReklama() = 0;
};

class AR_Menu : public eng::Component {
 public:
  struct OcclusionNastaveni {
    eng::Ref<eng::Toggle> toggle;
  };

  static constexpr const char* kNepodporovano = "Occlusion is not supported on this device";

  eng::Ref<eng::SceneObject> ARAktivni;
  OcclusionNastaveni occlusion;

  static eng::Instance<AR_Menu> instance;

  AR_Menu() = default;
  AR_Menu(const AR_Menu& other) : eng::Component(other), ARAktivni(other.ARAktivni), occlusion(other.occlusion) {}

  void ProvedARPrepnuti();
  void ProvedARZapnuti();
  void ProvedARVypnuti();
  void ProvedOcclusionManagerToggle();

  // All three occlusion capabilities are reported as supported (false without a manager).
  static bool PodporujeDepthAPI(const eng::ArOcclusionManager* manager);
  // Sets the toggle from the stored key without running the toggle's action.
  void AktualizujStavTogglu();

  bool MuzuToggle() const { return muzuToggle_; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  void NastavAR(bool zapnout);
  eng::ArOcclusionManager* OcclusionManager() const;

  bool muzuToggle_ = true;
};

}  // namespace tabletop
