/*
 * Brings up the scene's AR session in steps and turns the platform's tracking state into one flag
 * with events. Start finds or creates the session and the rig, fires inicializace and launches
 * InitAR, which checks availability, enables the session, waits for tracking and then polls the
 * planes. Each result goes through Trackuji(bool), which changes the flag, tells the listeners and
 * asks AR_PointCloud to show or hide its visuals. The references found by InstanceAR are shared
 * with other components through the accessors.
 */
#include "ar/AR_Nastaveni.h"

#include "ar/AR_Meritko.h"

#include "ar/AR_PointCloud.h"
#include "ar/AR_System.h"
#include "ar/UIProAR.h"
#include "localisation/GUILokalizaceManager.h"
#include "platform/ar/ArAnchorManager.h"
#include "platform/ar/ArCameraManager.h"
#include "platform/ar/ArOcclusionManager.h"
#include "platform/ar/ArPlaneManager.h"
#include "platform/ar/ArPointCloudManager.h"
#include "platform/ar/ArRaycastManager.h"
#include "platform/ar/ArRig.h"
#include "platform/ar/ArSession.h"
#include "platform/ar/ArTrackedImageManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"

namespace tabletop {

eng::Instance<AR_Nastaveni> AR_Nastaveni::instance;
eng::WorldValue<std::function<void(const std::string&, float)>> UIProAR::zobrazZpravu;
eng::WorldValue<std::function<float()>> UIProAR::vychoziDelka;

namespace {

// The plain message form every dialog of the start-up uses: no height override, no OK button,
// hidden by the next interaction, the manager's own window, shown at once.
void Zprava(const std::string& text, float delka) { UIProAR::Zprava(text, delka); }

float VychoziDelka() { return UIProAR::VychoziDelka(); }

}  // namespace

void AR_Nastaveni::Awake() { instance = this; }

// trackNastaven_ starts empty, and an empty optional equals neither true nor false, so the first
// call passes its guard whatever the value. Example: the calls false, false, true, true fire
// trackyHledam once and trackyNalezeny once. The lists are invoked before trackuji_ changes, so a
// listener that reads Trackuji() during a change still gets the previous value.
void AR_Nastaveni::Trackuji(bool v) {
  if (v) {
    if (trackNastaven_ == true) return;
    if (metody.trackyNalazeny.SceneListenerCount() > 0) {
      metody.trackyNalazeny.Invoke();
      eng::Log::Error("<color=red>Mas tam metody TRACKY NALAZENY, dej do opravene metody!</color>");
    }
    metody.trackyNalezeny.Invoke();
    trackuji_ = true;
    trackNastaven_ = true;
    if (AR_PointCloud* pc = AR_PointCloud::instance.Get()) pc->AutoSchovej();
    eng::Log::Info("AR: Nasel jsem tracky");
  } else {
    if (trackNastaven_ == false) return;
    metody.trackyHledam.Invoke();
    trackuji_ = false;
    trackNastaven_ = false;
    // The show request also cancels a delayed hide left from the last time tracking was found,
    // which would otherwise hide the visuals during the search.
    if (AR_PointCloud* pc = AR_PointCloud::instance.Get()) pc->ZobrazPointCloud(false);
    eng::Log::Info("AR: Hledam tracky ...");
  }
}

void AR_Nastaveni::Start() {
  if (!AR_System::_ar) {
    // No AR session is set up. Nothing needs tracking then: virtual content stays where it
    // is put, so whatever waits for tracking (placement, the object panel, the car) goes on.
    Trackuji(true);
    return;
  }
  eng::World& world = GetWorld();
  // Done before InstanceAR, while a rig copied from the template does not exist yet and so cannot
  // be the object found by the tag.
  if (kamera.schovejPuvodni) {
    if (!kamera.objekt) kamera.objekt = world.FindWithTag(kamera.tag);
    if (eng::SceneObject* puvodni = kamera.objekt.Get(); puvodni != nullptr && puvodni->ActiveInHierarchy())
      puvodni->SetActive(false);
  }
  InstanceAR();
  metody.inicializace.Invoke();
  // InitAR begins by waiting for the end of the frame, so the camera mask and the occlusion
  // setting below are applied before its first real step.
  StartRoutine(InitAR());
  // The content scale draws only its chosen layers until it has positioned the content.
  if (AR_Meritko* meritko = AR_Meritko::instance.Get())
    if (eng::Camera* kamera = ARKamera()) kamera->cullingMask = meritko->aktivace.vrstvaPredAktivaci;
  if (eng::ArOcclusionManager* o = AROcclusionManagerKomponenta())
    o->SetEnabled(eng::Prefs(world).GetInt(AROcclusionKey, 0) == 1);
}

// Handles the session, then the rig, and prefers what is live in the scene over a copy of the
// template. A missing session leaves its reference null and the work goes on; a missing rig ends
// it, so the plane manager is not set and InitAR stops before it polls.
void AR_Nastaveni::InstanceAR() {
  eng::World& world = GetWorld();
  // Templates are inactive scene objects; only live ones count as the scene's own.
  eng::ArSession* session = world.FindObjectOfType<eng::ArSession>();
  if (session == nullptr) {
    if (eng::Transform* sablona = komponenty.ARSession.Get()) {
      eng::SceneObject& kopie = world.Instantiate(sablona->Owner());
      kopie.SetActive(true);
      session = kopie.GetComponentInChildren<eng::ArSession>(true);
    }
  }
  komponenty.session = session;

  eng::ArRig* rig = world.FindObjectOfType<eng::ArRig>();
  if (rig == nullptr) {
    if (eng::Transform* sablona = komponenty.XROrigin.Get()) {
      eng::SceneObject& kopie = world.Instantiate(sablona->Owner());
      kopie.SetActive(true);
      rig = kopie.GetComponentInChildren<eng::ArRig>(true);
    }
  }
  if (rig == nullptr) {
    eng::Log::Error("<color=red>AR: XROrigin nebyl nalezen!</color>");
    return;
  }
  eng::SceneObject& koren = rig->Owner();
  arOffsetTr_ = &koren.GetTransform();
  komponenty.planeManager = koren.GetComponent<eng::ArPlaneManager>();
  komponenty.pointCloudManager = koren.GetComponent<eng::ArPointCloudManager>();
  komponenty.raycastManager = koren.GetComponent<eng::ArRaycastManager>();
  komponenty.anchorManager = koren.GetComponent<eng::ArAnchorManager>();
  komponenty.trackedImageManager = koren.GetComponent<eng::ArTrackedImageManager>();

  // The camera may sit below the rig's root, and its own two managers are taken from the camera's
  // object. Without a camera the managers found above stay set, so plane tracking can still be
  // polled.
  eng::Camera* cam = koren.GetComponentInChildren<eng::Camera>(true);
  if (cam == nullptr) {
    eng::Log::Error("<color=red>AR Kamera nebyla nalezena!</color>");
    return;
  }
  arKamera_ = cam;
  arKameraTr_ = &cam->GetTransform();
  komponenty.cameraManager = cam->GetComponent<eng::ArCameraManager>();
  komponenty.occlusionManager = cam->GetComponent<eng::ArOcclusionManager>();
}

// Every early co_return leaves the tracking flag as it is. On a device without AR support the
// setter is not called from here, so neither trackyHledam nor trackyNalezeny fires.
eng::Routine AR_Nastaveni::InitAR() {
  co_await eng::EndOfFrame{};
  eng::World& world = GetWorld();
  eng::ArPlatform& ar = eng::ArPlatform::Get(world);
  const bool editor = world.App().isEditor;

  co_await ar.CheckAvailability();
  if (ar.SessionState() == eng::ArSessionState::NeedsInstall) {
    Zprava("Your device supports AR, but requires a software update.", VychoziDelka());
    co_await ar.Install();
  }
  // A session component that was enabled in the scene starts itself once the answer is in,
  // so a running session counts as ready too.
  const eng::ArSessionState stav = ar.SessionState();
  const bool pripraven = stav == eng::ArSessionState::Ready || stav == eng::ArSessionState::SessionInitializing ||
                         stav == eng::ArSessionState::SessionTracking;
  // The state was read again after the optional install, so an update that failed shows up as
  // NeedsInstall still standing. Other states that are not ready end the start-up without a
  // message.
  if (!editor && !pripraven) {
    if (ar.SessionState() == eng::ArSessionState::NeedsInstall) {
      Zprava("The software update failed, or you declined the update.", 8);
    } else if (ar.SessionState() == eng::ArSessionState::Unsupported) {
      std::string text = "Your device is not supported.";
      if (GUILokalizaceManager* l = GUILokalizaceManager::instance.Get()) text = l->LokalizaceZarizeniNeniPodporovano();
      Zprava(text, 8);
    }
    co_return;
  }

  if (eng::ArSession* session = komponenty.session.Get()) {
    session->SetEnabled(true);
  } else {
    eng::Log::Error("<color=red>AR: ARSession nebyla nalezena!</color>");
  }
  // The content scale is initialised only once the session really tracks. The plain editor skips
  // the wait because its tracking is simulated below.
  if (!editor || debug.instantPreview) {
    co_await eng::WaitUntil{[&ar] { return ar.SessionState() == eng::ArSessionState::SessionTracking; }};
  }
  if (AR_Meritko* meritko = AR_Meritko::instance.Get()) meritko->Init();
  if (!komponenty.planeManager) co_return;

  // The simulation reports a search first, so trackyHledam fires before trackyNalezeny. It ends
  // after that one change, and the found state then stays until something else calls the setter.
  if (editor && !debug.instantPreview) {
    Trackuji(false);
    if (debug.hledaniTracku.typ == TypHledani::Kliknuti) {
      eng::Input& input = world.Service<eng::Input>();
      co_await eng::WaitUntil{[&input] { return input.MouseButtonPressed(eng::MouseButton::Left); }};
    } else {
      co_await eng::WaitRealtime{debug.hledaniTracku.cas};
    }
    Trackuji(true);
    co_return;
  }

  for (;;) {
    // The session's own state first: a device reports a loss (or a reset) whether or not
    // plane detection runs, and the planes alone would still read as tracked then.
    bool trackuje = false;
    // Fetched on every pass, since the reference can be replaced through its setter or become
    // null; null counts as not tracking.
    eng::ArPlaneManager* planes = komponenty.planeManager.Get();
    if (planes != nullptr && ar.SessionTrackingState() == eng::TrackingState::Tracking) {
      for (eng::ArPlane* p : planes->Trackables()) {
        if (p->GetTrackingState() == eng::TrackingState::Tracking) {
          trackuje = true;
          break;
        }
      }
    }
    // The setter drops repeats, so this call fires events on changes alone. A plane lost 0.1 s
    // after a poll is reported about 0.4 s later.
    Trackuji(trackuje);
    co_await eng::WaitSeconds{0.5f};
  }
}

void AR_Nastaveni::ProvedReset() {
  if (eng::ArSession* s = komponenty.session.Get()) s->Reset();
}

// Example: with an inactive first hit and active second and third ones, the second is returned. A
// hit whose trackable is gone counts as inactive. The result refers into hits, so it is valid only
// while that vector lives unchanged.
const eng::ArRaycastHit& AR_Nastaveni::VratAktivniHit(const std::vector<eng::ArRaycastHit>& hits) {
  for (const eng::ArRaycastHit& hit : hits) {
    eng::SceneObject* o = hit.trackable.Get();
    if (o != nullptr && o->ActiveInHierarchy()) return hit;
  }
  return hits.front();
}

eng::ArSession* AR_Nastaveni::ARSessionKomponenta() const { return komponenty.session.Get(); }
void AR_Nastaveni::ARSessionKomponenta(eng::ArSession* v) { komponenty.session = v; }
eng::ArCameraManager* AR_Nastaveni::ARCameraManagerKomponenta() const { return komponenty.cameraManager.Get(); }
void AR_Nastaveni::ARCameraManagerKomponenta(eng::ArCameraManager* v) { komponenty.cameraManager = v; }
eng::ArPlaneManager* AR_Nastaveni::ARPlaneManagerKomponenta() const { return komponenty.planeManager.Get(); }
void AR_Nastaveni::ARPlaneManagerKomponenta(eng::ArPlaneManager* v) { komponenty.planeManager = v; }
eng::ArPointCloudManager* AR_Nastaveni::ARPointCloudManagerKomponenta() const {
  return komponenty.pointCloudManager.Get();
}
void AR_Nastaveni::ARPointCloudManagerKomponenta(eng::ArPointCloudManager* v) { komponenty.pointCloudManager = v; }
eng::ArRaycastManager* AR_Nastaveni::ARRaycastManagerKomponenta() const { return komponenty.raycastManager.Get(); }
void AR_Nastaveni::ARRaycastManagerKomponenta(eng::ArRaycastManager* v) { komponenty.raycastManager = v; }
eng::ArAnchorManager* AR_Nastaveni::ARAnchorManagerKomponenta() const { return komponenty.anchorManager.Get(); }
void AR_Nastaveni::ARAnchorManagerKomponenta(eng::ArAnchorManager* v) { komponenty.anchorManager = v; }
eng::ArTrackedImageManager* AR_Nastaveni::ARTrackedImageManagerKomponenta() const {
  return komponenty.trackedImageManager.Get();
}
void AR_Nastaveni::ARTrackedImageManagerKomponenta(eng::ArTrackedImageManager* v) {
  komponenty.trackedImageManager = v;
}
eng::ArOcclusionManager* AR_Nastaveni::AROcclusionManagerKomponenta() const {
  return komponenty.occlusionManager.Get();
}
void AR_Nastaveni::AROcclusionManagerKomponenta(eng::ArOcclusionManager* v) { komponenty.occlusionManager = v; }
eng::Camera* AR_Nastaveni::ARKamera() const { return arKamera_.Get(); }
// Replaces the camera alone: ARKameraTransform() and the camera's two managers keep their old
// values until they are set separately.
void AR_Nastaveni::ARKamera(eng::Camera* v) { arKamera_ = v; }
eng::Transform* AR_Nastaveni::AROffsetTransform() const { return arOffsetTr_.Get(); }
void AR_Nastaveni::AROffsetTransform(eng::Transform* v) { arOffsetTr_ = v; }
eng::Transform* AR_Nastaveni::ARKameraTransform() const { return arKameraTr_.Get(); }
void AR_Nastaveni::ARKameraTransform(eng::Transform* v) { arKameraTr_ = v; }

}  // namespace tabletop
