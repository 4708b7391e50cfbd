#pragma once
// VideoAds_moje: the wrapper around the video network's SDK (eng::AdvertSdk). On its first
// frame it initialises the SDK (when the SDK runs on this platform) and then loads the "video"
// and "rewardedVideo" placements once; it shows them for the advert managers and shows and
// hides the "banner" placement for the panels.
//
// Outcomes go back to the managers: a shown interstitial is reported to ReklamaManager; a
// rewarded advert grants its reward only when it ends Completed (a skipped or unknown end, and
// every interstitial, grant nothing); during an exit advert any failure or end quits.
//
// Survives scene loads when its object has no parent (it lives on "SYSTEM").
#include <string>

#include "gui/PanelManager.h"
#include "platform/core/Component.h"
#include "platform/core/Instance.h"
#include "platform/core/Ref.h"

namespace eng {
class AdvertSdk;
enum class AdvertError;
enum class ShowCompletion;
}  // namespace eng

namespace tabletop {

class VideoAds_moje : public eng::Component, public BannerProPanely {
 public:
  struct Platforma {
    std::string ID = "0000000";
  };
  struct ExterniNastaveni {
    bool testMode = false;
    Platforma android;
    Platforma IOS;
  };

  static constexpr const char* kVideo = "video";
  static constexpr const char* kRewardedVideo = "rewardedVideo";
  static constexpr const char* kBanner = "banner";

  ExterniNastaveni externiNastaveni;

  static eng::Instance<VideoAds_moje> instance;

  void Awake() override;
  void Start() override;

  // Reports the network as ready to the advert manager (the real readiness is tested when
  // showing).
  void CacheReklamy();
  // Shows the "video" placement, or goes on with the manager's walk when it has not loaded.
  void ZobrazReklamu();
  // Shows the "rewardedVideo" placement, or hands back to the rewarded-advert manager.
  void ZobrazRewardReklamu();

  void NastavPoziciBanneru(int pozice) override;
  // Shows the banner unless adverts are switched off. Asked before the SDK has initialised
  // (the first panel of a run), it shows once the initialisation completes.
  void ZobrazBanner() override;
  // Hides the banner without destroying it.
  void SchovejBanner() override;

  bool VideoDostupne() const { return videoDostupne_; }
  bool VideoRewardDostupne() const { return videoRewardDostupne_; }

 private:
  eng::AdvertSdk& Sdk() const;
  void Zobraz(const std::string& placement);
  void InitHotova();
  void NacteniHotovo(const std::string& placement);
  void NacteniSelhalo(const std::string& placement, eng::AdvertError error, const std::string& zprava);
  void ZobrazeniSelhalo(const std::string& placement, eng::AdvertError error, const std::string& zprava);
  void ZobrazeniDokonceno(const std::string& placement, eng::ShowCompletion stav);
  // True when an exit advert is under way (and then quits with the given reason).
  bool VypniKdyzVypinaciReklama(const std::string& proc);

  bool videoDostupne_ = false;
  bool videoRewardDostupne_ = false;
  bool bannerChtene_ = false;  // the last banner request was a show
};

}  // namespace tabletop
