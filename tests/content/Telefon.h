#pragma once
// The phone a run of the game stands on in these tests.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/services/Device.h"
#include "platform/services/DeviceProfile.h"
#include "platform/ui/UiSystem.h"

namespace tabletop::test {

// Gives the world the device of the named profile and lays the UI out on the phone's portrait
// screen (540 x 960, eng::Screen's own default). A profile that does not load fails the test.
inline void NastavTelefon(eng::World& w, const char* profil = "phone") {
  eng::DeviceProfileResult p = eng::LoadDeviceProfile(profil);
  EXPECT_TRUE(p) << p.error;
  if (p) w.Service<eng::Device>().SetProfile(*p.profile);
  w.Service<eng::UiSystem>().SetScreenSize({540, 960});
}

}  // namespace tabletop::test
