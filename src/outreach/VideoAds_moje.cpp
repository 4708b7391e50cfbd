/*
 * Connects the game's advert managers to the advert SDK. Start initialises the SDK, its completion
 * leads to InitHotova, which loads the plain and the rewarded video, and the load callbacks set
 * the flags that the two display methods test. Results of a display come back through the listener
 * built in Zobraz. Several of these steps first ask whether the current advert is one that closes
 * the game, because then the game must be shut down even if the advert failed.
 */
#include "outreach/VideoAds_moje.h"

#include "outreach/ReklamaManager.h"
#include "outreach/ReklamaRewardManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/AdvertSdk.h"
#include "platform/services/Device.h"

namespace tabletop {

eng::Instance<VideoAds_moje> VideoAds_moje::instance;

void VideoAds_moje::Awake() {
  instance = this;
  if (Owner().Parent() == nullptr) GetWorld().Scenes().DontDestroyOnLoad(Owner());
}

// The wrapper is the SDK's user: it brings the SDK up when nothing has yet.
eng::AdvertSdk& VideoAds_moje::Sdk() const { return GetWorld().Service<eng::AdvertSdk>(); }

void VideoAds_moje::Start() {
  eng::AdvertSdk& sdk = Sdk();
  if (!sdk.IsSupported()) return;
  const eng::Device* device = GetWorld().FindService<eng::Device>();
  // A missing device service counts as not iOS, so the Android ID is used.
  const bool ios = device != nullptr && device->Profile().platform == "IPhonePlayer";
  eng::AdvertInitListener listener;
  listener.owner = Token();
  // The callbacks arrive later, when this component may be gone, so they go through a checked
  // reference instead of this.
  eng::Ref<VideoAds_moje> self(this);
  listener.onComplete = [self] {
    if (VideoAds_moje* v = self.Get()) v->InitHotova();
  };
  listener.onFailed = [](eng::AdvertError error, const std::string& zprava) {
    eng::Log::Warning(std::string("Init Failed: [") + eng::ToString(error) + "]: " + zprava);
  };
  sdk.Initialize(ios ? externiNastaveni.IOS.ID : externiNastaveni.android.ID, externiNastaveni.testMode, listener);
}

void VideoAds_moje::InitHotova() {
  eng::Log::Info("VideoAds: Init Complete");
  eng::AdvertSdk& sdk = Sdk();
  eng::AdvertLoadListener listener;
  listener.owner = Token();
  eng::Ref<VideoAds_moje> self(this);
  listener.onLoaded = [self](const std::string& placement) {
    if (VideoAds_moje* v = self.Get()) v->NacteniHotovo(placement);
  };
  listener.onFailed = [self](const std::string& placement, eng::AdvertError error, const std::string& zprava) {
    if (VideoAds_moje* v = self.Get()) v->NacteniSelhalo(placement, error, zprava);
  };
  // Loading starts only here, after initialisation has completed. The two placements report
  // separately, so one can be available while the other is not.
  sdk.Load(kVideo, listener);
  sdk.Load(kRewardedVideo, listener);
  // The SDK drops a banner asked for before it was ready.
  if (bannerChtene_ && !ReklamaManager::JeDeaktivovana(GetWorld())) sdk.ShowBanner(kBanner);
}

void VideoAds_moje::NacteniHotovo(const std::string& placement) {
  if (placement == kVideo) videoDostupne_ = true;
  if (placement == kRewardedVideo) videoRewardDostupne_ = true;
  eng::Log::Info("VideoAds: Loaded | " + placement);
}

// Either placement failing to load shuts the game down if a closing advert is set, since there
// would be no end of display to trigger it.
void VideoAds_moje::NacteniSelhalo(const std::string& placement, eng::AdvertError error, const std::string& zprava) {
  eng::Log::Warning(std::string("Load Failed: [") + eng::ToString(error) + ":" + placement + "] " + zprava);
  VypniKdyzVypinaciReklama("VideoAds: Nacteni selhalo | Vypinam hru");
}

// Returns true when the shutdown was handed over; callers then stop, so no reward or fallback
// advert follows. Without a manager, or without a closing advert, it returns false and the normal
// path continues.
bool VideoAds_moje::VypniKdyzVypinaciReklama(const std::string& proc) {
  ReklamaManager* manager = ReklamaManager::instance.Get();
  if (manager == nullptr || !manager->MamVypinaciReklamu()) return false;
  manager->VypniPoReklame(proc);
  return true;
}

// Reports the advert as available without checking the load flags; ZobrazReklamu deals with a
// video that has not loaded.
void VideoAds_moje::CacheReklamy() {
  if (ReklamaManager* manager = ReklamaManager::instance.Get())
    manager->NastavDostupnostReklamy(ReklamaManager::ReklamaTyp::VideoAds, ReklamaManager::DostupnostReklamy::Dostupna);
}

void VideoAds_moje::ZobrazReklamu() {
  ReklamaManager* manager = ReklamaManager::instance.Get();
  // The manager is told before the display starts. When no video has loaded, a closing advert ends
  // the game, and otherwise the request goes back to the manager.
  if (videoDostupne_) {
    if (manager) manager->ReklamaZobrazena(ReklamaManager::ReklamaTyp::VideoAds);
    Zobraz(kVideo);
    return;
  }
  if (VypniKdyzVypinaciReklama("VideoAds: Video neni nacteno | Vypinam hru")) return;
  if (manager) manager->ZobrazReklamu();
}

void VideoAds_moje::ZobrazRewardReklamu() {
  if (videoRewardDostupne_) {
    // Both calls come before Zobraz, so the reward manager is prepared before any callback of the
    // display can reach PoRewardu.
    if (ReklamaRewardManager* reward = ReklamaRewardManager::instance.Get()) {
      reward->RewardReklamaZobrazena();
      reward->PredRewardem();
    }
    Zobraz(kRewardedVideo);
    return;
  }
  eng::Log::Info("VideoAds: Reward video neni dostupne");
  if (ReklamaRewardManager* reward = ReklamaRewardManager::instance.Get()) reward->ZobrazRewardReklamu();
}

// Shared by both placements; the callbacks receive the placement name, and the handlers use it to
// tell a rewarded video from a plain one.
void VideoAds_moje::Zobraz(const std::string& placement) {
  eng::AdvertShowListener listener;
  listener.owner = Token();
  eng::Ref<VideoAds_moje> self(this);
  listener.onFailure = [self](const std::string& p, eng::AdvertError error, const std::string& zprava) {
    if (VideoAds_moje* v = self.Get()) v->ZobrazeniSelhalo(p, error, zprava);
  };
  listener.onStart = [](const std::string& p) { eng::Log::Info("VideoAds: Show Start | " + p); };
  listener.onClick = [](const std::string& p) { eng::Log::Info("VideoAds: Show Click | " + p); };
  listener.onComplete = [self](const std::string& p, eng::ShowCompletion stav) {
    if (VideoAds_moje* v = self.Get()) v->ZobrazeniDokonceno(p, stav);
  };
  Sdk().Show(placement, listener);
}

void VideoAds_moje::ZobrazeniSelhalo(const std::string& placement, eng::AdvertError error, const std::string& zprava) {
  eng::Log::Warning(std::string("Show Failed: [") + eng::ToString(error) + ":" + placement + "] " + zprava);
  if (VypniKdyzVypinaciReklama("VideoAds: Zobrazeni selhalo | Vypinam hru")) return;
  // The player asked for this one: say that there is none now rather than nothing at all.
  if (placement == kRewardedVideo)
    if (ReklamaRewardManager* reward = ReklamaRewardManager::instance.Get()) {
      // Counterpart of PredRewardem for a display that failed; it runs before the player is told
      // that no reward is available.
      reward->PoRewardu();
      reward->RewardNeniDostupny();
    }
}

void VideoAds_moje::ZobrazeniDokonceno(const std::string& placement, eng::ShowCompletion stav) {
  eng::Log::Info(std::string("VideoAds: Show Complete | ") + eng::ToString(stav) + " | " + placement);
  if (VypniKdyzVypinaciReklama("VideoAds: Reklama skoncila | Vypinam hru")) return;
  if (placement != kRewardedVideo) return;
  ReklamaRewardManager* reward = ReklamaRewardManager::instance.Get();
  // Called for a skipped video as well, because the state set up before the display has to be
  // closed whether or not a reward follows.
  if (reward != nullptr) reward->PoRewardu();
  // Only a rewarded advert watched to its end earns the reward.
  if (stav != eng::ShowCompletion::Completed) {
    eng::Log::Info("VideoAds: Reward neudelen | " + std::string(eng::ToString(stav)));
    return;
  }
  if (reward != nullptr) reward->ProvedReward();
}

// The number is cast without a range check, so the caller must pass a value that
// eng::BannerPosition defines.
void VideoAds_moje::NastavPoziciBanneru(int pozice) {
  Sdk().SetBannerPosition(static_cast<eng::BannerPosition>(pozice));
}

void VideoAds_moje::ZobrazBanner() {
  eng::Log::Info("VideoAds: Zobraz banner");
  // Remembered before the checks, so a request made too early is fulfilled by InitHotova once the
  // SDK is ready.
  bannerChtene_ = true;
  if (ReklamaManager::JeDeaktivovana(GetWorld())) return;
  if (Sdk().IsInitialised()) Sdk().ShowBanner(kBanner);
}

void VideoAds_moje::SchovejBanner() {
  eng::Log::Info("VideoAds: Schovej banner");
  // Withdraws a request that is still waiting; otherwise InitHotova would show the banner after it
  // had been hidden.
  bannerChtene_ = false;
  Sdk().HideBanner();
}

}  // namespace tabletop
