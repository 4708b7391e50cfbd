#pragma once
// A little world for the device-dependent UI components: a device profile of the test's
// choosing (phone by default), the platform detection and the AR switch run on it, and an
// optional control configuration.
#include "TestWorld.h"
#include "ar/AR_System.h"
#include "input/KonfigurujJoystickyNastaveni.h"
#include "input/PlatformyManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/Device.h"

namespace tabletop::test {

inline eng::DeviceProfile TelevizeProfil() {
  eng::DeviceProfile p;
  p.profileName = "tv";
  p.type = eng::DeviceType::Console;
  p.uiModeType = eng::UiModeType::Television;
  p.gyroscope = false;
  return p;
}

struct PlatformaScena {
  eng::test::TestWorld tw;

  // Runs the detection for this device (every flag comes from it) and the AR switch.
  void Zarizeni(const eng::DeviceProfile& profil, bool ar = false) {
    tw.world.Service<eng::Device>().SetProfile(profil);
    eng::Prefs(tw.world).SetInt(AR_System::kKlicARSystem, ar ? 1 : 0);
    eng::SceneObject& system = tw.Create("System");
    system.AddComponent<PlatformyManager>().Init();
    system.AddComponent<AR_System>().Init();
  }
  KonfigurujJoystickyNastaveni& Konfigurace(KonfigurujJoystickyNastaveni::TypOvladani typ, bool gamepad = false) {
    KonfigurujJoystickyNastaveni& k = tw.Create("Konfigurace").AddComponent<KonfigurujJoystickyNastaveni>();
    k.SetOvladani(typ);
    k.SetPouzivamGamepad(gamepad);
    return k;
  }
};

}  // namespace tabletop::test
