#pragma once
// AR_PointCloud: whether the AR platform's tracking visuals (detected planes and the
// feature-point cloud) are shown. Showing them also keeps plane detection running and sets
// the AR camera's culling mask to maskaZobrazeniPC; hiding stops plane detection, hides every
// plane and point cloud and sets maskaSchovaniPC. A priority show wins over ordinary hides
// until a priority hide comes. Optionally only the largest plane is shown.
//
// Callers: AR_Nastaveni (AutoSchovej when tracking is found, ZobrazPointCloud(false) when it
// is lost), AR_Instance (priority show / hide around a placement), the content scale.
// Reads from AR_Nastaveni::instance: the plane manager, the point-cloud manager, the camera.
#include "platform/core/Component.h"
#include "platform/core/Instance.h"
#include "platform/core/Layers.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace tabletop {

class AR_PointCloud : public eng::Component {
 public:
  struct AutoSchovaniNastaveni {
    bool aktivni = true;
    float cas = 2;  // real seconds
  };
  struct TrackovaniNastaveni {
    eng::LayerMask maskaZobrazeniPC = eng::layers::kEverything;  // camera mask while shown
    eng::LayerMask maskaSchovaniPC = eng::layers::kEverything;   // camera mask while hidden
    AutoSchovaniNastaveni autoSchovani;
  };

  static eng::Instance<AR_PointCloud> instance;

  // The component acts on requests; when false, requests only change the priority flag and
  // stop a pending delayed hide.
  bool aktivni = true;
  bool zobrazNejvetsi = false;  // show only the largest plane
  TrackovaniNastaveni trackovani;

  AR_PointCloud() = default;
  // Settings only: a copy starts hidden with no priority and no pending hide.
  AR_PointCloud(const AR_PointCloud& other);

  void ZobrazPointCloud(bool prioritni);
  void SchovejPointCloud(bool prioritni);
  // Delayed hide (a float argument: SchovejPointCloud(2.0f), never an int): an ordinary hide after cas real seconds,
  // cancelled by any show request or by a newer delayed hide.
  void SchovejPointCloud(float cas);
  // A delayed hide after autoSchovani.cas when autoSchovani.aktivni.
  void AutoSchovej();

  // The visuals are shown. Before the first switch this is what the platform's plane manager
  // is doing (it starts enabled), so a scene that finds tracking at its first poll - every
  // return to a scene while the session already tracks - still hides them.
  bool Zobrazeno() const;
  bool PrioritniAktivni() const { return prioritniAktivni_; }
  bool SchovaniCeka() const { return schovani_.IsRunning(); }

  void Awake() override;
  void Start() override;

 private:
  void ZobrazSchovejPointCloud(bool zobraz);
  eng::Routine SchovejPoCase(float cas);
  eng::Routine NastavMasku(bool zobraz);
  eng::Routine Nejvetsi();
  void NastavNejvetsi();

  bool zobrazeno_ = false;
  bool prepnuto_ = false;  // a switch has happened: zobrazeno_ is the truth from now on
  bool prioritniAktivni_ = false;
  eng::RoutineHandle schovani_;
  eng::RoutineHandle maska_;
};

}  // namespace tabletop
