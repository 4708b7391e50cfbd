#include "app/Setup.h"

#include "app/PhoneSensors.h"

#include "content/Content.h"
#include "platform/ar/ArPlatform.h"
#include "platform/core/Paths.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Screen.h"
#include "platform/services/Analytics.h"
#include "platform/services/Device.h"
#include "platform/services/UrlOpener.h"
#include "platform/services/WebClient.h"
#include "platform/ui/UiSystem.h"

namespace tabletop {

bool SetUpWorld(eng::World& world, const Options& options, std::string& error) {
  eng::DeviceProfileResult loaded = eng::LoadDeviceProfile(options.profile);
  if (!loaded) {
    error = "device profile '" + options.profile + "': " + loaded.error;
    return false;
  }
  // The phone's system language, as set in the phone's own settings; the game reads it at its
  // first scene when the player has not picked a language.
  if (!options.language.empty()) loaded.profile->systemLanguage = options.language;
  eng::Device& deviceService = world.Service<eng::Device>();
  deviceService.SetProfile(*loaded.profile);
  const eng::DeviceProfile& device = deviceService.Profile();

  eng::ArPlatform& ar = eng::ArPlatform::Get(world);
  ar.SetProfile(device);
  ar.SetSeed(options.seed);
  // The room is there before the first frame, so a scenario's first phone pose is its own.
  const std::string roomName = options.room.empty() ? std::string(eng::kDefaultRoomName) : options.room;
  eng::ArRoomResult room = eng::LoadRoom(roomName, eng::ShippedDataDir());
  if (!room) {
    error = "room '" + roomName + "': " + room.error;
    return false;
  }
  ar.SetRoom(std::move(*room.room));
  // The phone's attitude sensor follows the simulated phone (profiles without one have none).
  PhoneSensors::InstallFor(world);

  eng::Screen& screen = world.Service<eng::Screen>();
  // A television stands landscape and never turns; a phone starts upright unless asked.
  const bool landscape = options.landscape || device.IsTelevision();
  if (landscape) screen.StartIn(eng::ScreenOrientation::LandscapeLeft, 960, 540);
  else screen.StartIn(eng::ScreenOrientation::Portrait, 540, 960);
  if (device.IsTelevision()) screen.SetOrientation(eng::ScreenOrientation::LandscapeLeft);
  screen.dpi = device.screen.dpi;
  // The UI lays out on the screen's size, whoever changes it (the window follows its size).
  world.Service<eng::UiSystem>().SetScreenSizeSource([&world] {
    const eng::Screen& s = world.Service<eng::Screen>();
    return eng::Vec2(static_cast<float>(s.width), static_cast<float>(s.height));
  });

  std::filesystem::path dir =
      options.dataDir.empty() ? eng::DefaultDataDirectory() : std::filesystem::path(options.dataDir);
  world.Service<eng::Preferences>().UseDirectory(dir);
  world.Service<eng::Analytics>().dataDirectory = dir.string();
  eng::WebSettings& web = world.Service<eng::WebClient>().settings;
  // Headless runs stay off the network (deterministic, and nothing leaves the machine) unless
  // they are given a server of their own; the window runner goes online.
  if (!options.webBase.empty()) {
    web.baseUrl = options.webBase;
    web.offline = false;
  }
  if (!options.webCa.empty()) web.caFile = options.webCa;
  // Web pages are only recorded here; the window runner switches the opener to launching.
  world.Service<eng::UrlOpener>();

  content::RegisterScenes(world);
  std::string first = options.scene.empty() ? world.Scenes().NameOfBuildIndex(0) : options.scene;
  if (!world.Scenes().LoadScene(first)) {
    error = "unknown scene '" + first + "'";
    return false;
  }
  return true;
}

}  // namespace tabletop
