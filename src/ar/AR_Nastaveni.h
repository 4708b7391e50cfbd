#pragma once
// AR_Nastaveni: the per-scene AR session controller and its singleton. On its first frame (AR
// mode on) it makes sure an AR session object and an AR rig exist, takes the AR camera and
// the platform's managers from the rig, checks availability (asking for an install when the
// platform needs one), starts the session and from then on keeps Trackuji() up to date: true
// while at least one plane is in full tracking, polled every 0.5 s of scaled game time.
//
// A scene wires: komponenty.ARSession and komponenty.XROrigin (template objects of the
// session and of the rig, used only when the scene has none of its own), the event lists of
// metody, and optionally kamera.objekt (else the object tagged kamera.tag is hidden).
// Stored preferences read: "ARSystem" (through AR_System) and AROcclusionKey.
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vec.h"

namespace eng {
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
  };

  DebugNastaveni debug;
  MetodyNastaveni metody;
  Kamera kamera;
  Komponenty komponenty;

  static constexpr const char* AROcclusionKey = "AR_OcclusionManager_aktivni";
  // The live controller, set on creation (null once destroyed).
  static eng::Ref<AR_Nastaveni> instance;

  // The tracking flag.
  bool Trackuji() const { return trackuji_; }
  // The setter: the first call always fires its events; after that only changes do. Written
  // by the start-up routine; public so the editor simulation and tests can drive it.
  void Trackuji(bool v);
  // The last value applied through the setter (empty before the first call).
  std::optional<bool> TrackNastaven() const { return trackNastaven_; }

  void Awake() override;

 private:
  bool trackuji_ = false;
  std::optional<bool> trackNastaven_;
};

}  // namespace tabletop
