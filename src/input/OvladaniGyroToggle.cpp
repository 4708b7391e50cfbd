/*
 * Ties together the settings switch, the stored choice and the live controller. Awake hides the
 * switch or seeds the preference, OnEnable copies the preference into the switch, and Proved
 * carries a change to the controller and the preference. Support must be decided before Awake, or
 * the default is not written in that run.
 */
#include "input/OvladaniGyroToggle.h"

#include "input/OvladaniGyro.h"
#include "input/OvladaniGyroSystem.h"
#include "input/PlatformyManager.h"
#include "input/UIProVstup.h"
#include "localisation/GUILokalizaceManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Toggle.h"

namespace tabletop {

void OvladaniGyroToggle::Awake() {
  if (PlatformyManager::MamDesktop() || PlatformyManager::MamTV() || PlatformyManager::MamVR()) {
    if (eng::Toggle* t = toggle.Get()) t->Owner().SetActive(false);
    return;
  }
  eng::PrefStore& prefs = eng::Prefs(GetWorld());
  // The marker key, not the choice, tells a first run, so a stored 0 is not replaced by the
  // default. Without support the marker stays unset and a later run can still write it.
  if (OvladaniGyroSystem::podporovano && prefs.GetInt(kKlicDefaultniNastaven, 0) != 1) {
    prefs.SetInt(OvladaniGyro::kKlicOvladaniGyro, defaultniHodnota ? 1 : 0);
    prefs.SetInt(kKlicDefaultniNastaven, 1);
    eng::Log::Info("OvladaniGyroToggle: Prvni spusteni, nastavuji defaultni hodnotu");
  }
}

void OvladaniGyroToggle::OnEnable() {
  eng::Toggle* t = toggle.Get();
  if (t == nullptr) return;
  // Both branches set the switch silently, so merely showing the stored choice does not run
  // Proved.
  if (!OvladaniGyroSystem::podporovano) t->SetIsOnWithoutNotify(false);
  else t->SetIsOnWithoutNotify(eng::Prefs(GetWorld()).GetInt(OvladaniGyro::kKlicOvladaniGyro, 0) == 1);
}

void OvladaniGyroToggle::Proved() {
  eng::Toggle* t = toggle.Get();
  if (t == nullptr) return;
  eng::PrefStore& prefs = eng::Prefs(GetWorld());
  OvladaniGyro* gyro = ovladaniGyro.Get();
  if (!OvladaniGyroSystem::podporovano) {
    const auto& hlaska = UIProVstup::zobrazHlasku.Get();
    GUILokalizaceManager* lokalizace = GUILokalizaceManager::instance.Get();
    // The message needs both a handler and the localisation; the switch goes back off even when
    // one is missing.
    if (hlaska && lokalizace != nullptr) hlaska(lokalizace->LokalizacePotrebujesGyroscope(), kDelkaHlasky);
    t->SetIsOnWithoutNotify(false);
    return;
  }
  if (t->IsOn()) {
    if (gyro != nullptr) {
      gyro->SetAktivni(true);
      eng::Log::Info("Gyro: Zapinam okamzite");
    } else {
      eng::Log::Info("Gyro: Zapinam");
    }
    prefs.SetInt(OvladaniGyro::kKlicOvladaniGyro, 1);
  } else {
    if (gyro != nullptr) {
      gyro->SetAktivni(false);
      eng::Log::Info("Gyro: Vypinam okamzite");
    } else {
      eng::Log::Info("Gyro: Vypinam");
    }
    prefs.SetInt(OvladaniGyro::kKlicOvladaniGyro, 0);
  }
}

}  // namespace tabletop
