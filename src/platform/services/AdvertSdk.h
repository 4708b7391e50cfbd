#pragma once
// The advertising network's SDK, simulated. The calls and callbacks are the SDK's: initialise
// (game id, test mode, listener), load and show placements ("video", "rewardedVideo",
// "banner"), banner position / show / hide, is-showing. What the network does (initialisation
// outcome, fill rate, delays, how a shown advert ends) comes from the device profile's
// AdvertNetworkProfile, or from a test that sets `network` itself.
//
// Every callback runs on the main thread at the start of a frame (OnBeginFrame), never inside
// the call that caused it, so a listener may call the SDK again. A listener bound to an owner
// (listener.owner = component.Token()) is dropped once that owner is destroyed. Delays are real
// seconds: adverts run while the game's time is stopped.
//
// While an advert shows, the window runner draws it as a full-screen overlay from Showing()
// and calls Skip(), Click() or WatchToEnd() for the player's input; headless, the advert ends
// by itself after network.showSeconds with network.outcome.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/math/Random.h"
#include "platform/services/DeviceProfile.h"

namespace eng {

enum class AdvertError {
  InternalError,
  InvalidArgument,
  NotInitialised,
  InitialisationFailed,
  NoFill,
  NotReady,
  AlreadyShowing,
  VideoPlayerError,
};
const char* ToString(AdvertError error);

enum class ShowCompletion { Completed, Skipped, Unknown };
const char* ToString(ShowCompletion state);

// The seven banner anchors, numbered as the panels store them.
enum class BannerPosition {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  BottomLeft = 3,
  BottomCenter = 4,
  BottomRight = 5,
  Center = 6,
};

struct AdvertInitListener {
  std::shared_ptr<LifeToken> owner;  // optional: callbacks stop once it is dead
  std::function<void()> onComplete;
  std::function<void(AdvertError, const std::string& message)> onFailed;
};

struct AdvertLoadListener {
  std::shared_ptr<LifeToken> owner;
  std::function<void(const std::string& placement)> onLoaded;
  std::function<void(const std::string& placement, AdvertError, const std::string& message)> onFailed;
};

struct AdvertShowListener {
  std::shared_ptr<LifeToken> owner;
  std::function<void(const std::string& placement, AdvertError, const std::string& message)> onFailure;
  std::function<void(const std::string& placement)> onStart;
  std::function<void(const std::string& placement)> onClick;
  std::function<void(const std::string& placement, ShowCompletion)> onComplete;
};

class AdvertSdk : public WorldService {
 public:
  explicit AdvertSdk(World& world);

  // How the simulated network behaves (from the device profile by default).
  AdvertNetworkProfile network;
  // A shown advert leaves its placement loaded (the game loads each placement once); set
  // to require a new Load after every show.
  bool showConsumesLoad = false;

  // The SDK runs on phone platforms (Android, IPhonePlayer).
  bool IsSupported() const;
  bool IsInitialised() const { return state_ == InitState::Done; }
  bool IsTestMode() const { return testMode_; }
  const std::string& GameId() const { return gameId_; }

  void Initialize(const std::string& gameId, bool testMode, AdvertInitListener listener);
  void Load(const std::string& placement, AdvertLoadListener listener);
  void Show(const std::string& placement, AdvertShowListener listener);
  bool IsLoaded(const std::string& placement) const;

  // An advert is on screen.
  bool IsShowing() const { return showing_.has_value(); }
  struct ShowingAdvert {
    std::string placement;
    double startedAt = 0;  // real seconds since start
    float lengthSeconds = 0;
    bool started = false;  // onStart delivered
  };
  const std::optional<ShowingAdvert>& Showing() const { return showing_; }
  // The player's input on the overlay; each ends (or marks) the advert showing now.
  void Skip();
  void WatchToEnd();
  void Click();

  void SetBannerPosition(BannerPosition position) { bannerPosition_ = position; }
  BannerPosition GetBannerPosition() const { return bannerPosition_; }
  // Shows the banner placement once the network has loaded it; failures are logged.
  void ShowBanner(const std::string& placement);
  // Hides the banner without destroying it (a later ShowBanner shows it again at once).
  void HideBanner();
  bool IsBannerShowing() const { return bannerVisible_; }

  void OnBeginFrame() override;

 private:
  enum class InitState { None, Pending, Done, Failed };
  struct Pending {
    double due = 0;
    uint64_t order = 0;
    std::shared_ptr<LifeToken> owner;
    std::function<void()> run;
  };
  void Schedule(double delaySeconds, std::shared_ptr<LifeToken> owner, std::function<void()> run);
  double Now() const;
  void EndShow(std::optional<ShowCompletion> completion, AdvertError error, const std::string& message);

  World& world_;
  Random random_;
  InitState state_ = InitState::None;
  std::string gameId_;
  bool testMode_ = false;
  std::vector<std::string> loaded_;
  std::vector<Pending> pending_;
  uint64_t nextOrder_ = 0;
  std::optional<ShowingAdvert> showing_;
  AdvertShowListener showListener_;
  BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
  bool bannerLoaded_ = false;
  bool bannerRequested_ = false;
  bool bannerVisible_ = false;
};

}  // namespace eng
