#pragma once
// A little build for the advert tests: "Init" holds "SYSTEM" with the advert managers and the
// video wrapper (created once, they survive), "Menu" and "Sandbox" are empty scenes. The SDK
// is the simulated one with short, fixed delays.
#include <functional>
#include <string>

#include "TestWorld.h"
#include "ar/AR_System.h"
#include "input/PlatformyManager.h"
#include "localisation/GUILokalizaceManager.h"
#include "outreach/ReklamaManager.h"
#include "outreach/ReklamaRewardManager.h"
#include "outreach/VideoAds_moje.h"
#include "platform/services/AdvertSdk.h"

namespace tabletop::test {

struct OutreachScene {
  eng::test::TestWorld t;
  ReklamaManager* reklama = nullptr;
  VideoAds_moje* video = nullptr;
  ReklamaRewardManager* reward = nullptr;
  // Settings applied to the managers as the scene builds them.
  std::function<void(ReklamaManager&, ReklamaRewardManager&)> nastav;

  OutreachScene() {
    eng::AdvertNetworkProfile& n = Sdk().network;
    n.initialiseDelaySeconds = 0.1f;
    n.loadDelaySeconds = 0.2f;
    n.showSeconds = 1.0f;
    n.fillRate = 1.0f;
    n.outcome = eng::AdvertOutcome::Completed;
    t.world.Scenes().Register("Init", [this](eng::World& w) {
      if (reklama != nullptr) return;
      eng::SceneObject& system = w.CreateObject("SYSTEM");
      reklama = &system.AddComponent<ReklamaManager>();
      reklama->reklama = {ReklamaManager::ReklamaTyp::VideoAds};
      video = &system.AddComponent<VideoAds_moje>();
      reward = &system.AddComponent<ReklamaRewardManager>();
      reward->rewardReklama = {ReklamaRewardManager::RewardReklama::VideoAds};
      if (nastav) nastav(*reklama, *reward);
    });
    t.world.Scenes().Register("Menu", nullptr);
    t.world.Scenes().Register("Sandbox", nullptr);
  }

  eng::AdvertSdk& Sdk() { return t.world.Service<eng::AdvertSdk>(); }

  // Loads Init and lets the SDK initialise and load its placements.
  void Spust() {
    t.world.Scenes().LoadScene("Init");
    t.StepSeconds(1.0f);
  }
  void Nacti(const std::string& scene) {
    t.world.Scenes().LoadScene(scene);
    t.Step();
  }
  // Steps until the advert on screen has ended (at most `limit` seconds).
  void DokoncitReklamu(float limit = 5) {
    for (float s = 0; s < limit && Sdk().IsShowing(); s += 1.0f / 60) t.Step();
    t.Step();
  }
};

}  // namespace tabletop::test
