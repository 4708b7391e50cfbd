#pragma once
// AR_Nastaveni: the per-scene AR session controller and its singleton. On its first frame (AR
// mode on) it makes sure an AR session object and an AR rig exist, takes the AR camera and
// the platform's managers from the rig, checks availability (asking for an install when the
// platform needs one), starts the session and from then on keeps Trackuji() up to date: true
// while the session itself tracks and at least one plane is in full tracking, polled every 0.5 s
// of scaled game time. With AR mode off it sets up nothing and reports Trackuji() true on its
// first frame: there is nothing to track, and virtual content stays where it is put.
//
// A scene wires: komponenty.ARSession and komponenty.XROrigin (template objects of the
// session and of the rig, used only when the scene has none of its own), the event lists of
// metody, and optionally kamera.objekt (else the object tagged kamera.tag is hidden).
// Stored preferences read: "ARSystem" (through AR_System) and AROcclusionKey.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Instance.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vec.h"

namespace eng {
class ArAnchorManager;
class ArCameraManager;
class ArOcclusionManager;
class ArPlaneManager;
class ArPointCloudManager;
class ArRaycastManager;
struct ArRaycastHit;
class ArSession;
class ArTrackedImageManager;
class Camera;
class SceneObject;
class Transform;
}  // namespace eng

namespace tabletop {

class AR_Nastaveni : public eng::Component {
 public:
  // How the editor simulates finding tracking (editor without instantPreview only).
  enum class TypHledani { Cas = 0, Kliknuti = 1 };

  struct HledaniTrackuNastaveni {
    TypHledani typ = TypHledani::Cas;
    float cas = 4;  // real seconds
  };
  // citlivost, transformace and sleduj are carried settings; nothing reads them.
  struct CitlivostNastaveni {
    float posun = 1;
    float kolecko = 1;
  };
  struct TransformaceNastaveni {
    eng::Vec3 pozice{-0.3f, 1.8f, 1.8f};
    eng::Vec3 rotace{45, 0, 0};  // degrees
  };
  struct SledujNastaveni {
    bool aktivni = false;
    std::string tag = "Player";
  };
  struct DebugNastaveni {
    bool instantPreview = false;  // in the editor, behave as on a device
    HledaniTrackuNastaveni hledaniTracku;
    CitlivostNastaveni citlivost;
    TransformaceNastaveni transformace;
    SledujNastaveni sleduj;
  };
  struct MetodyNastaveni {
    eng::EventList<> inicializace;    // after the session objects are set up
    eng::EventList<> trackyHledam;    // tracking lost or not yet found
    eng::EventList<> trackyNalezeny;  // tracking found
    eng::EventList<> trackyNalazeny;  // older misspelt list for tracking found, still honoured
  };
  struct Kamera {
    bool schovejPuvodni = true;         // hide the scene's ordinary camera when AR starts
    eng::Ref<eng::SceneObject> objekt;  // that camera; empty: looked up by tag
    std::string tag = "MainCamera";
  };
  struct Komponenty {
    eng::Ref<eng::Transform> ARSession;  // template of the AR session object
    eng::Ref<eng::Transform> XROrigin;   // template of the AR rig
    // Found on the first frame (see the properties below).
    eng::Ref<eng::ArSession> session;
    eng::Ref<eng::ArCameraManager> cameraManager;
    eng::Ref<eng::ArPlaneManager> planeManager;
    eng::Ref<eng::ArPointCloudManager> pointCloudManager;
    eng::Ref<eng::ArRaycastManager> raycastManager;
    eng::Ref<eng::ArAnchorManager> anchorManager;
    eng::Ref<eng::ArTrackedImageManager> trackedImageManager;
    eng::Ref<eng::ArOcclusionManager> occlusionManager;
  };

  DebugNastaveni debug;
  MetodyNastaveni metody;
  Kamera kamera;
  Komponenty komponenty;

  static constexpr const char* AROcclusionKey = "AR_OcclusionManager_aktivni";
  // The live controller, set on creation (null once destroyed).
  static eng::Instance<AR_Nastaveni> instance;

  // The tracking flag.
  bool Trackuji() const { return trackuji_; }
  // The setter: the first call always fires its events; after that only changes do. Written
  // by the start-up routine; public so the editor simulation and tests can drive it.
  void Trackuji(bool v);
  // The last value applied through the setter (empty before the first call).
  std::optional<bool> TrackNastaven() const { return trackNastaven_; }

  // Asks the platform to reset the session (when there is one).
  void ProvedReset();

  // The hit of one raycast query to use: the first whose trackable's object is active, else
  // the first of the list. hits must not be empty (callers ask only after a reported hit).
  static const eng::ArRaycastHit& VratAktivniHit(const std::vector<eng::ArRaycastHit>& hits);

  // The references found on the first frame (null until then, or when absent).
  eng::ArSession* ARSessionKomponenta() const;
  void ARSessionKomponenta(eng::ArSession* v);
  eng::ArCameraManager* ARCameraManagerKomponenta() const;
  void ARCameraManagerKomponenta(eng::ArCameraManager* v);
  eng::ArPlaneManager* ARPlaneManagerKomponenta() const;
  void ARPlaneManagerKomponenta(eng::ArPlaneManager* v);
  eng::ArPointCloudManager* ARPointCloudManagerKomponenta() const;
  void ARPointCloudManagerKomponenta(eng::ArPointCloudManager* v);
  eng::ArRaycastManager* ARRaycastManagerKomponenta() const;
  void ARRaycastManagerKomponenta(eng::ArRaycastManager* v);
  eng::ArAnchorManager* ARAnchorManagerKomponenta() const;
  void ARAnchorManagerKomponenta(eng::ArAnchorManager* v);
  eng::ArTrackedImageManager* ARTrackedImageManagerKomponenta() const;
  void ARTrackedImageManagerKomponenta(eng::ArTrackedImageManager* v);
  eng::ArOcclusionManager* AROcclusionManagerKomponenta() const;
  void AROcclusionManagerKomponenta(eng::ArOcclusionManager* v);
  eng::Camera* ARKamera() const;
  void ARKamera(eng::Camera* v);
  eng::Transform* AROffsetTransform() const;
  void AROffsetTransform(eng::Transform* v);
  eng::Transform* ARKameraTransform() const;
  void ARKameraTransform(eng::Transform* v);

  void Awake() override;
  void Start() override;

 private:
  void InstanceAR();
  eng::Routine InitAR();

  bool trackuji_ = false;
  std::optional<bool> trackNastaven_;
  eng::Ref<eng::Camera> arKamera_;
  eng::Ref<eng::Transform> arOffsetTr_;
  eng::Ref<eng::Transform> arKameraTr_;
};

}  // namespace tabletop
