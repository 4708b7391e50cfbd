#include "ar/AR_Nastaveni.h"

#include "ar/AR_PointCloud.h"
#include "platform/core/Log.h"

namespace tabletop {

eng::Ref<AR_Nastaveni> AR_Nastaveni::instance;

void AR_Nastaveni::Awake() { instance = this; }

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
    if (AR_PointCloud* pc = AR_PointCloud::instance.Get()) pc->ZobrazPointCloud(false);
    eng::Log::Info("AR: Hledam tracky ...");
  }
}

}  // namespace tabletop
